// Schedules E and F through the whole program: chosen in the menu, read
// from drive A as supplied, filled in on their entry screens, listed on the
// display and the printer in both layouts, written and read back; and the
// packed property columns of a line entered on its screen, byte for byte
// through the data file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/property_columns.h"
#include "console/amount.h"
#include "platform/headless_console.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"
#include "core/fixed_text.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

class SchedulesProgram : public ::testing::Test {
 protected:
  // From the Process menu of the Common File: the schedule chosen with its
  // key and read from drive A with extension M84.
  void ChooseForm(char key) {
    Harness.Type(kToProcessMenu);
    Harness.Type(std::string("my") + key + "{Enter}{Enter}");
  }
  void Type(const std::string& keys) { Harness.Type(keys); }
  bool Printed(const std::string& text) const { return Harness.Printer.Text().find(text) != std::string::npos; }
  std::string Record(const std::string& bytes, int n) const { return bytes.substr((n - 1) * kRecordSize, kRecordSize); }

  ProgramHarness Harness;
};

TEST_F(SchedulesProgram, SuppliedFilesAreOnDriveA) {
  struct Case {
    const char* data;
    const char* flags;
    int endRecord;
  };
  for (const Case c : {Case{"MTXSCHE.M84", "DTXSCHE.T84", 98}, Case{"MTXSCHF.M84", "DTXSCHF.T84", 138}}) {
    const std::string bytes = Harness.ReadDriveFile('A', c.data);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(c.endRecord * kRecordSize)) << c.data;
    EXPECT_EQ(Record(bytes, c.endRecord).substr(0, 3), "END") << c.data;
    EXPECT_EQ(Harness.ReadDriveFile('A', c.flags).size(), static_cast<size_t>(kTemplateRecords * 2)) << c.flags;
  }
}

TEST_F(SchedulesProgram, ScheduleEFilledListedWrittenAndReadBack) {
  ChooseForm('e');
  Type(
      "c"
      "10{S-Enter}6000{S-Enter}1000{S-Enter}.5{S-Enter}x"
      "13{S-Enter}1000{S-Enter}3000{S-Enter}{Enter}x"
      "48{S-Enter}SMITH AND JONES{Enter}{Enter}12-345678{Enter}250{S-Enter}1200{S-Enter}x"
      "81{S-Enter}BARN{Enter}06-01-8420000{Enter}{Enter}ACRS{Enter}15{Enter}1400{S-Enter}x"
      "{Esc}");
  // The sheet as entered, before any listing computes it.
  Type(
      "w{Enter}{Enter}yy"
      "p{Enter}{Enter}wx"
      "pp0ix"
      "r{Enter}{Enter}");
  Harness.Run();

  // Rents: the columns entered, the amount their sum; expenses and the
  // income or loss by column; the partnership row.
  EXPECT_TRUE(Harness.Saw(WithoutTrailingBlanks("   A 103a  Rents received        " + MaskAmountNarrow(6000) +
                                                MaskAmountNarrow(1000) + MaskAmountNarrow(0.5) + MaskAmount(7000.5))));
  EXPECT_TRUE(Harness.Saw(WithoutTrailingBlanks("   N 3920  Income or (loss)      " + MaskAmountNarrow(5000) +
                                                MaskAmountNarrow(-2000) + MaskAmountNarrow(0.5))));
  const std::string row = testing::Desc("26A SMITH AND JONES                 12-345678").substr(0, 48);
  EXPECT_TRUE(Harness.Saw(WithoutTrailingBlanks("   B 48" + row + MaskAmount(250) + MaskAmount(1200))));
  EXPECT_TRUE(Printed("\n3a  Rents received        " + MaskAmountNarrow(6000) + MaskAmountNarrow(1000) +
                      MaskAmountNarrow(0.5) + MaskAmount(7000.5) + " \n"));
  const std::string barn = testing::Desc("BARN               |06-01-84|20000   |        |ACRS  |15");
  EXPECT_TRUE(Printed(barn + MaskAmount(1400) + " \n"));
  EXPECT_FALSE(Printed("WORK COPY"));
  // Line 76: 5,000.50 of profits less 2,000 of loss, and 950 from the
  // partnership.
  EXPECT_EQ(CommonAmount(kCommonSupplementalIncome), 3000.5 + 950);

  // The file holds the sheet as entered; the read back gives the same
  // packed columns, byte for byte.
  const std::string bytes = Harness.ReadDriveFile('A', "MTXSCHE.M84");
  ASSERT_EQ(bytes.size(), 98u * kRecordSize);
  const std::string columns = EncodeNumber(6000) + EncodeNumber(1000) + EncodeNumber(0.5);
  EXPECT_EQ(Record(bytes, 10).substr(35, 24), columns);
  EXPECT_EQ(FormSheet.Lines[10].Description.substr(35, 24), columns);
  EXPECT_EQ(Record(bytes, 48).substr(0, 59), FormSheet.Lines[48].Description);
  EXPECT_EQ(DecodeNumber(Record(bytes, 48).substr(59, 8)), 1200);
  EXPECT_EQ(DecodeNumber(Record(bytes, 48).substr(51, 8)), 250);
  // Written before the listing: the amount of line 10 is not yet computed.
  EXPECT_EQ(FormSheet.Lines[10].Amount, 0);
  EXPECT_EQ(FormSheet.LineCount, 97);
}

TEST_F(SchedulesProgram, ScheduleEWrittenAgainAfterAReadIsTheSameFile) {
  ChooseForm('e');
  Type(
      "c"
      "37{S-Enter}2000{S-Enter}{Enter}{Enter}x"
      "58{S-Enter}ESTATE OF A DOE{Enter}98-7654321300{S-Enter}{Enter}x"
      "{Esc}"
      "p{Enter}{Enter}wx"
      "w{Enter}{Enter}yy"
      "r{Enter}{Enter}"
      "w{Enter}M85");
  Harness.Run();
  EXPECT_TRUE(Harness.Saw("NEW FILE WILL BE CREATED"));
  const std::string first = Harness.ReadDriveFile('A', "MTXSCHE.M84");
  EXPECT_EQ(Harness.ReadDriveFile('A', "MTXSCHE.M85"), first);
  EXPECT_EQ(Record(first, 58).substr(0, 46), "31A ESTATE OF A DOE" + std::string(17, ' ') + "98-7654321");
  EXPECT_EQ(DecodeNumber(Record(first, 58).substr(51, 8)), 300);
  EXPECT_EQ(DecodeNumber(Record(first, 37).substr(59, 8)), 2000);
}

TEST_F(SchedulesProgram, ScheduleFFilledListedWrittenAndReadBack) {
  ChooseForm('f');
  Type(
      "c"
      "2{S-Enter}y"
      "x"
      "7{S-Enter}CATTLE{Enter}500{S-Enter}200{S-Enter}x"
      "16{S-Enter}CORN{S-Enter}2000{S-Enter}x"
      "86{S-Enter}STEERS{Enter}100{S-Enter}200{S-Enter}300{S-Enter}400{S-Enter}x"
      "{Esc}"
      "p{Enter}{Enter}ix"
      "pp0wx"
      "w{Enter}{Enter}yy"
      "r{Enter}{Enter}");
  Harness.Run();

  // The Common File as supplied says cash: the result is the cash one.
  EXPECT_TRUE(Harness.Saw("    " + testing::Desc("[CHK] Cash method").substr(0, 25) + "[   ] Accrual method"));
  EXPECT_TRUE(Printed(" Cash\n"));
  EXPECT_TRUE(Printed(" B  71   CATTLE" + std::string(38, ' ') + MaskAmount(500) + MaskAmount(200) + "\n"));
  EXPECT_TRUE(Printed(" B 8641  STEERS" + std::string(16, ' ') + MaskAmountNarrow(100) + MaskAmountNarrow(200) +
                      MaskAmountNarrow(300) + MaskAmount(400) + " \n"));
  EXPECT_EQ(CommonAmount(kCommonFarmIncome), 300 + 2000);

  const std::string bytes = Harness.ReadDriveFile('A', "MTXSCHF.M84");
  ASSERT_EQ(bytes.size(), 138u * kRecordSize);
  for (int line : {2, 7, 16, 86, 83})
    EXPECT_EQ(Record(bytes, line).substr(0, 59), FormSheet.Lines[line].Description) << line;
  EXPECT_EQ(Record(bytes, 2).substr(0, 5), "[CHK]");
  EXPECT_EQ(Record(bytes, 16).substr(0, 8), "4   CORN");
  EXPECT_EQ(FormSheet.Lines[16].Amount, 2000);
  EXPECT_EQ(FormSheet.Lines[83].Amount, 2300);
  EXPECT_EQ(PropertyColumnsOf(86), (PropertyAmounts{100, 200, 300}));
}

}  // namespace
}  // namespace qb
