// The Change command through the whole program: amounts of the Common File
// and of a form read from drive A, the refusals, and lines shown without
// labels after a printed listing in IRS layout.
#include <gtest/gtest.h>

#include <string>

#include "calc/cross_form.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kToProcessMenu;
using testing::Lines;
using testing::ProgramHarness;

// Schedule G, which changes every line on the generic screen, on drive A:
// a title, line 2 with a changeable amount, line 3 with a changeable
// description, line 4 that cannot be changed.
void WriteScheduleG(ProgramHarness& h) {
  std::string title = "SCHEDULE G";
  title.resize(67, ' ');
  std::string data = TextRecordBytes(title) + LineRecordBytes(Desc("1.  Wages of you"), 100) +
                     LineRecordBytes(Desc("2.  Other text"), 5) + LineRecordBytes(Desc("3.  Fixed"), 9) +
                     LineRecordBytes(Desc("END"), 0);
  std::string flags = EncodeWord(0) + EncodeWord(AmountChangeable) + EncodeWord(DescriptionChangeable) + EncodeWord(0);
  while (flags.size() < 2 * 141) flags += EncodeWord(0);
  h.WriteDriveFile('A', "MTXSCHG.M84", data);
  h.WriteDriveFile('A', "DTXSCHG.T84", flags);
}

constexpr const char* kToScheduleG =
    "my"
    "g"
    "{Enter}{Enter}";

TEST(ChangeProgram, CommonFileAmountThroughTheGenericScreen) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "c"
      "12{Enter}"
      "2{S-Enter}"
      "x"
      "{Esc}"
      "xy");
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(CommonAmount(kCommonFilingStatus), 2);
  EXPECT_TRUE(h.Saw(" A 12" + Desc("Filing status 1-5 (Form 1040 lines 3 to 7)") + "       2.00"));
}

TEST(ChangeProgram, RefusalsAtTheLinePrompt) {
  ProgramHarness h;
  WriteScheduleG(h);
  h.Type(kToProcessMenu);
  h.Type(kToScheduleG);
  h.Type(
      "c"
      "{Enter}"
      "5{Enter}"
      "0{Enter}"
      "{Esc}"
      "xyy");
  ASSERT_TRUE(h.Run());
  EXPECT_TRUE(h.Saw("N LINE - CAN NOT BE CHANGED"));
  EXPECT_TRUE(h.Saw("OUT OF RANGE"));
}

TEST(ChangeProgram, FormLinesChangeInMemory) {
  ProgramHarness h;
  WriteScheduleG(h);
  h.Type(kToProcessMenu);
  h.Type(kToScheduleG);
  h.Type(
      "c"
      "2{Enter}"
      "77{S-Enter}"
      "x"
      "{Enter}"
      "Words{S-Enter}"
      "x"
      "{Esc}"
      "xyy");
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(FormSheet.Lines[2].Amount, 77);
  EXPECT_EQ(FormSheet.Lines[3].Description, Desc("2.  Words"));
  EXPECT_EQ(FormSheet.Lines[3].Amount, 0);
  EXPECT_TRUE(h.Saw(" A  2" + Desc("1.  Wages of you") + "      77.00"));
}

TEST(ChangeProgram, NoLabelsAfterAPrintedListingInIrsLayout) {
  ProgramHarness h;
  WriteScheduleG(h);
  h.Type(kToProcessMenu);
  h.Type(kToScheduleG);
  // The listing asks whether to bypass the tax calculations: "n".
  h.Type(
      "p"
      "p2i"
      "n"
      "x"
      "c"
      "2{Enter}"
      "{Esc}"
      "{Esc}"
      "xyy");
  ASSERT_TRUE(h.Run());
  EXPECT_TRUE(h.Saw("  " + Desc("1.  Wages of you") + "     100.00"));
  EXPECT_FALSE(h.Saw(" A  2"));
}

}  // namespace
}  // namespace qb
