// Schedules A and B through the whole program: filled in, listed in both
// layouts on the display and the printer, written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "console/amount.h"
#include "core/fixed_text.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kToProcessMenu;
using testing::ProgramHarness;
using testing::SplitLines;

class SchedulesAbProgram : public ::testing::Test {
 protected:
  void Type(const std::string& keys) { Harness.Type(keys); }
  bool Printed(const std::string& line) const {
    const std::vector<std::string> lines = SplitLines(Harness.Printer.Text());
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int FormFeeds() const {
    const std::string text = Harness.Printer.Text();
    return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
  }
  // Every record of the data file on drive A against the sheet in memory.
  void ExpectFileHoldsTheSheet(const std::string& name, int records) {
    const std::string bytes = Harness.ReadDriveFile('A', name);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(records) * 67u);
    for (int n = 2; n <= records; ++n) {
      EXPECT_EQ(bytes.substr((n - 1) * 67, 59), FormSheet.Lines[n].Description) << "record " << n;
      EXPECT_EQ(DecodeNumber(bytes.substr((n - 1) * 67 + 59, 8)), FormSheet.Lines[n].Amount) << "record " << n;
    }
  }
  static std::string Amount(double value) { return MaskAmount(value) + " "; }
  // Whether the screen showed the row; its trailing blanks are not kept.
  bool Shown(std::string row) const {
    row.erase(row.find_last_not_of(' ') + 1);
    return Harness.Saw(row);
  }

  ProgramHarness Harness;
};

TEST_F(SchedulesAbProgram, ScheduleAFilledInListedWrittenAndReadBack) {
  // The supplied files are on drive A as start-up writes them.
  EXPECT_EQ(Harness.ReadDriveFile('A', "MTXSCHA.M84").size(), 56u * 67u);
  EXPECT_EQ(Harness.ReadDriveFile('A', "DTXSCHA.T84").size(), 141u * 2u);

  Type(kToProcessMenu);
  // Filing status 2 and adjusted gross income 20,000 as a Form 1040 listing
  // would have left them.
  Type(
      "c12{Enter}2{S-Enter}x"
      "10{S-Enter}20000{S-Enter}x"
      "{Esc}");
  Type(
      "my"
      "a"
      "{Enter}{Enter}");
  Type(
      "c"
      "3{S-Enter}1500{S-Enter}x");                     // medicines
  Type("7{S-Enter}EYEGLASSES{S-Enter}250{S-Enter}x");  // an item of line 2c
  Type("{Enter}{S-Enter}75.5{S-Enter}x");              // line 8, its text left blank
  Type("13{S-Enter}2500{S-Enter}x");                   // state income tax
  Type("21{S-Enter}4200{S-Enter}x");                   // mortgage interest
  Type("23{S-Enter}JANE DOE{S-Enter}x");               // the person paid on 11b
  Type("42{S-Enter}{Esc}");                            // Esc at the amount: nothing changed
  Type("{Esc}");
  // The work copy on the printer, then the IRS layout on the display.
  Type(
      "p"
      "p0w"
      "x");
  Type(
      "p"
      "{Enter}{Enter}i"
      "x");
  Type("w{Enter}{Enter}yy");
  // A changed figure, then the file read back.
  Type("c3{S-Enter}1{S-Enter}x{Esc}");
  Type("r{Enter}{Enter}");
  Type("xyy");
  ASSERT_TRUE(Harness.Run());

  // 1,825.50 of medical expenses less 1,000.00 and a little; 8,525.50 in
  // all less the zero bracket amount of a joint return.
  const double floor = 20000 * static_cast<double>(0.05f);
  EXPECT_TRUE(Printed(" A  3" + FixedWidth("1   Prescription medicines and drugs, insulin", 48) + Amount(1500)));
  EXPECT_TRUE(Printed(" B  7" + FixedWidth("2c  EYEGLASSES", 34) + Amount(250)));
  EXPECT_TRUE(Printed(" B  8" + FixedWidth("2c", 34) + Amount(75.5)));
  EXPECT_TRUE(Printed(" N  6" + FixedWidth("2c  Other (list: hearing aids, glasses, etc.)", 48) + Amount(325.5)));
  EXPECT_TRUE(Printed(" D 23" + Desc("11b JANE DOE")));
  EXPECT_TRUE(Printed(" A 42" + Desc("19  Total casualty or theft loss(es) (attach Form 4684)") + Amount(0)));
  EXPECT_TRUE(Printed(" N 55" + Desc("26  Subtract line 25 from line 24 (Form 1040 line 34a)") +
                      Amount(1825.5 - floor + 2500 + 4200 - 3400)));
  EXPECT_EQ(FormFeeds(), 1);
  // The IRS layout on the display shows the labels too.
  EXPECT_TRUE(Shown(" B  7" + FixedWidth("2c  EYEGLASSES", 34) + MaskAmount(250)));
  EXPECT_TRUE(Shown(" N 55" + Desc("26  Subtract line 25 from line 24 (Form 1040 line 34a)") +
                    MaskAmount(1825.5 - floor + 2500 + 4200 - 3400)));

  // Read back: every figure as listed and written.
  EXPECT_EQ(FormSheet.Lines[3].Amount, 1500);
  EXPECT_EQ(FormSheet.Lines[8].Amount, 75.5);
  EXPECT_EQ(FormSheet.Lines[10].Amount, floor);
  EXPECT_EQ(FormSheet.Lines[54].Amount, 3400);
  EXPECT_EQ(FormSheet.Lines[55].Amount, 1825.5 - floor + 2500 + 4200 - 3400);
  EXPECT_EQ(FormSheet.LineCount, 55);
  ExpectFileHoldsTheSheet("MTXSCHA.M84", 56);
  EXPECT_EQ(CommonAmount(kCommonItemizedDeductions), FormSheet.Lines[55].Amount);
}

TEST_F(SchedulesAbProgram, ScheduleBFilledInListedWrittenAndReadBack) {
  EXPECT_EQ(Harness.ReadDriveFile('A', "MTXSCHB.M84").size(), 47u * 67u);
  EXPECT_EQ(Harness.ReadDriveFile('A', "DTXSCHB.T84").size(), 141u * 2u);

  Type(kToProcessMenu);
  Type(
      "my"
      "b"
      "{Enter}{Enter}");
  Type(
      "c"
      "3{S-Enter}120{S-Enter}x");  // seller-financed mortgage
  Type("7{S-Enter}FIRST NATIONAL BANK{S-Enter}310.25{S-Enter}x");
  Type("23{S-Enter}ACME CORP{S-Enter}900{S-Enter}x");
  Type("38{S-Enter}150{S-Enter}x");  // capital gain distributions
  Type(
      "44{S-Enter}y"
      "x");  // foreign account: yes
  Type(
      "46{S-Enter}y"
      "x");  // foreign trust: yes, then
  Type(
      "46{S-Enter}{Enter}"
      "x");                  // Enter keeps the offered N
  Type("44{S-Enter}{Esc}");  // Esc: the yes stays
  Type("{Esc}");
  Type(
      "p"
      "p0i"
      "x");
  Type(
      "p"
      "{Enter}{Enter}w"
      "x");
  Type("w{Enter}{Enter}yy");
  Type("c7{S-Enter}{S-Enter}1{S-Enter}x{Esc}");
  Type("r{Enter}{Enter}");
  Type("xyy");
  ASSERT_TRUE(Harness.Run());

  EXPECT_TRUE(Harness.Saw("Yes or No"));
  // The IRS layout on the printer: no labels.
  EXPECT_TRUE(Printed(Desc("2   FIRST NATIONAL BANK") + Amount(310.25)));
  EXPECT_TRUE(Printed(Desc("3   Add lines 1 and 2. Total interest (Form 1040 line 8)") + Amount(430.25)));
  EXPECT_TRUE(Printed(Desc("10  Subtract line 9 from line 5 (Form 1040 line 9a)") + Amount(750)));
  EXPECT_TRUE(Printed(Desc("11  Interest in a foreign financial account?") + "[YES][   ]"));
  EXPECT_TRUE(Printed(Desc("12  Grantor of or transferor to a foreign trust?") + "[   ][NO ]"));
  EXPECT_EQ(FormFeeds(), 1);
  // The work layout on the display.
  EXPECT_TRUE(Shown(" B 23" + Desc("4   ACME CORP") + MaskAmount(900)));
  EXPECT_TRUE(Shown(" A 44" + Desc("11  Interest in a foreign financial account?") + "[YES][   ]"));

  EXPECT_EQ(FormSheet.Lines[7].Description, Desc("2   FIRST NATIONAL BANK"));
  EXPECT_EQ(FormSheet.Lines[7].Amount, 310.25);
  EXPECT_EQ(FormSheet.Lines[20].Amount, 430.25);
  EXPECT_EQ(FormSheet.Lines[42].Amount, 750);
  EXPECT_EQ(FormSheet.Lines[44].Amount, 1);
  EXPECT_EQ(FormSheet.Lines[46].Amount, 0);
  EXPECT_EQ(FormSheet.LineCount, 46);
  ExpectFileHoldsTheSheet("MTXSCHB.M84", 47);
  EXPECT_EQ(CommonAmount(kCommonInterestIncome), 430.25);
  EXPECT_EQ(CommonAmount(kCommonDividendIncome), 750);
  EXPECT_EQ(CommonAmount(kCommonScheduleBDistributions), 150);
}

}  // namespace
}  // namespace qb
