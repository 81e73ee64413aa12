// The notice after a listing that changed Common File amounts: it names the
// first form that reads one of them and was listed before in the run or
// carries a processing stamp, and says nothing when there is no such form.
#include <gtest/gtest.h>

#include <string>

#include "store/supplied_files.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

// Form 1040 read from drive A with a single filer's wages; Schedule A read
// with medical bills, taxes and interest that make itemized deductions.
const char* const kForm1040Entries = "my1{Enter}{Enter}c3{S-Enter}yx9{S-Enter}yx23{S-Enter}30000{S-Enter}x{Esc}";
const char* const kScheduleAEntries =
    "mya{Enter}{Enter}c4{S-Enter}3000{S-Enter}x13{S-Enter}2000{S-Enter}x21{S-Enter}4000{S-Enter}x{Esc}";
const char* const kList1040 = "pd0wn{Enter}x";
const char* const kListSchedule = "pd0wx";

TEST(OutOfDateNotice, ScheduleAListedAfterForm1040NamesForm1040) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(std::string(kForm1040Entries) + kList1040);
  h.Type(std::string(kScheduleAEntries) + kListSchedule);
  EXPECT_FALSE(h.Run());
  // The transcript keeps rows without their trailing blanks.
  EXPECT_TRUE(h.Saw(" FORM 1040 USES CHANGED FIGURES - LIST IT AGAIN")) << h.ScreenText();
}

TEST(OutOfDateNotice, NoNoticeBeforeTheReaderWasListedThenTheReaderIsNamed) {
  ProgramHarness first;
  first.Type(kToProcessMenu);
  first.Type(std::string("my1{Enter}{Enter}c3{S-Enter}yx{Esc}mya{Enter}{Enter}") + "c4{S-Enter}3000{S-Enter}x{Esc}" +
             kListSchedule);
  EXPECT_FALSE(first.Run());
  EXPECT_FALSE(first.Saw("USES CHANGED FIGURES")) << first.ScreenText();

  // Schedule A listed first, then Form 1040: the adjusted gross income and
  // the filing status that Schedule A reads have changed.
  ProgramHarness second;
  second.Type(kToProcessMenu);
  second.Type(std::string(kScheduleAEntries) + kListSchedule + kForm1040Entries + kList1040);
  EXPECT_FALSE(second.Run());
  EXPECT_TRUE(second.Saw(" SCHEDULE A USES CHANGED FIGURES - LIST IT AGAIN")) << second.ScreenText();
  EXPECT_FALSE(second.Saw("FORM 1040 USES")) << second.ScreenText();
}

// Form 1040 listed and the Common File, with Form 1040's stamp, written back
// to drive A in one run; in the next, which never lists Form 1040, the stamp
// alone makes the listing of Schedule A name it. Without the earlier run the
// same keys raise no notice.
TEST(OutOfDateNotice, AFormStampedInAnEarlierRunIsNamedThoughNotListedInThisOne) {
  for (const bool stamped : {true, false}) {
    SCOPED_TRACE(stamped ? "stamped" : "not stamped");
    ProgramHarness h;
    if (stamped) {
      h.Type(kToProcessMenu);
      // Form 1040 listed; the Forms and Schedules menu; the Common File
      // made current and written over the one on drive A; the end.
      h.Type(std::string(kForm1040Entries) + kList1040 + "mym" + "wa{Enter}yy" + "xy");
      ASSERT_TRUE(h.Run()) << h.ScreenText();
      ASSERT_FALSE(h.Saw("USES CHANGED FIGURES")) << h.ScreenText();
      ASSERT_NE(h.ReadDriveFile('A', "MTXCOMN.M84"), SuppliedFileBytes("MTXCOMN.M84"));
    }
    h.Type(kToProcessMenu);
    h.Type(std::string(kScheduleAEntries) + kListSchedule);
    EXPECT_FALSE(h.Run());
    EXPECT_EQ(h.Saw(" FORM 1040 USES CHANGED FIGURES - LIST IT AGAIN"), stamped) << h.ScreenText();
  }
}

}  // namespace
}  // namespace qb
