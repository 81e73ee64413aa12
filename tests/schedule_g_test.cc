// Schedule G through the whole program: filled in, listed in both layouts with
// and without the bypass, not qualifying, and written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "store/form_store.h"
#include "tests/schedule_fixture.h"

namespace qb {
namespace {

using testing::Desc;

class ScheduleGProgram : public ScheduleProgram {
 protected:
  void SetUp() override {
    ScheduleProgram::SetUp();
    SetCommonAmount(kCommonTaxableIncome, 40000);
    SetCommonAmount(kCommonFilingStatus, 1);
    StartWith("g");
  }
  // Base-period incomes of 12,000 for each of the three years.
  void TypeBaseIncomes() {
    Type(
        "c"
        "3{S-Enter}12000{S-Enter}x"
        "4{S-Enter}12000{S-Enter}x"
        "5{S-Enter}12000{S-Enter}x"
        "{Esc}");
  }
};

TEST_F(ScheduleGProgram, WorkCopyOnThePrinter) {
  TypeBaseIncomes();
  Type(
      "p"
      "p2"
      "w"
      "n"  // no bypass
      "x");
  Run();
  EXPECT_TRUE(Saw("                         Bypass tax calculations? y/N n"));
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_GT(lines.size(), 42u);
  EXPECT_EQ(lines[0], "  01-15-1985 10:30:00 TXSCHG  M84 TXCOMN  M84 WORK COPY");
  EXPECT_EQ(lines[1], "  SCHEDULE G                Income Averaging                  1984 * 16");
  EXPECT_EQ(lines[2], "  (Form 1040)" + std::string(39, ' ') + "OMB 1545-0074 Page 1 ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "  JOHN Q AND MARY R PUBLIC                  SSN 123-45-6789");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "   N  2" + Desc("    Part I   Base Period Income and Adjustments"));
  EXPECT_EQ(lines[7], "  " + Listed(" A  3", "1a  Taxable income for 1981 (see instructions)", 12000));
  EXPECT_EQ(lines[11], "  " + Listed(" N  7", "3   Add lines 1a through 2", 36000));
  EXPECT_EQ(lines[12], "");
  EXPECT_TRUE(Printed(Listed(" N 10", "5   Multiply line 4 by 140% (1.40)", 16799.999713897705)));
  EXPECT_TRUE(Printed(Listed(" N 17", "12  Averageable income. Subtract line 11 from line 10", 23200.000286102295)));
  // Line 14 is printed as 16,800.00 and taxed at that step.
  EXPECT_TRUE(Printed(Listed(" A 27", "20  Tax on the amount on line 14", 2415)));
  EXPECT_TRUE(Printed(Listed(" N 34", "26  Tax. Add lines 18, 22 and 25 (Form 1040, line 38)", 8279)));
  EXPECT_EQ(lines[lines.size() - 3], "         For Paperwork Reduction Act Notice, see Form 1040 Instructions");
  EXPECT_EQ(lines[lines.size() - 2], "  QBX84.8");
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(CommonAmount(kCommonScheduleGTax), 8279);
  EXPECT_EQ(CommonDescription(37).substr(0, 32), "MTXSCHG .M84 01-15-1985 10:30:00");
}

TEST_F(ScheduleGProgram, BypassOnTheDisplayInIrsLayout) {
  // The tax lines given by hand, and an amount on line 12 whose tax lines
  // would otherwise be looked up.
  Type(
      "c"
      "12{S-Enter}50{S-Enter}x"
      "25{S-Enter}1000{S-Enter}x"
      "26{S-Enter}800{S-Enter}x"
      "27{S-Enter}500{S-Enter}x"
      "31{S-Enter}300{S-Enter}x"
      "32{S-Enter}100{S-Enter}x"
      "{Esc}");
  Type(
      "p"
      "{Enter}{Enter}"
      "i"
      "y"  // bypass
      "x");
  Run();
  EXPECT_TRUE(Saw("                         Bypass tax calculations? y/N y"));
  EXPECT_TRUE(Saw("   SCHEDULE G                Income Averaging                  1984 * 16"));
  EXPECT_TRUE(Saw("   " + Shown(" A 25", "18  Tax on the amount on line 17", 1000)));
  EXPECT_TRUE(Saw("   " + Shown(" N 29", "22  Multiply the amount on line 21 by 3", 900)));
  EXPECT_TRUE(Saw("   " + Shown(" N 33", "25  Subtract line 24 from line 23", 200)));
  EXPECT_TRUE(Saw("   " + Shown(" N 34", "26  Tax. Add lines 18, 22 and 25 (Form 1040, line 38)", 2100)));
  EXPECT_FALSE(Saw("WORK COPY"));
  EXPECT_EQ(Harness.Printer.Text(), "");
  EXPECT_EQ(CommonAmount(kCommonScheduleGTax), 2100);
}

TEST_F(ScheduleGProgram, NotQualifyingOnThePrinterInIrsLayout) {
  // No base-period income; taxable income 40,000 less 37,000 on line 14
  // leaves 3,000, which does not qualify.
  Type("c14{S-Enter}37000{S-Enter}x{Esc}");
  Type(
      "p"
      "p0"
      "i"
      "n"
      "x");
  Run();
  EXPECT_TRUE(Saw("You DO NOT QUALIFY for Income Averaging"));
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_GT(lines.size(), 4u);
  // The IRS layout has no stamp line at the top, so the heading and the name each stand one index
  // lower than in the work copy.
  EXPECT_EQ(lines[0], "SCHEDULE G                Income Averaging                  1984 * 16");
  EXPECT_EQ(lines[3], "JOHN Q AND MARY R PUBLIC                  SSN 123-45-6789");
  // No labels on the printer in IRS layout.
  EXPECT_TRUE(Printed("\n" + Desc("12  Averageable income. Subtract line 11 from line 10") + MaskAmount(3000) + " \n"));
  EXPECT_TRUE(Printed("\n" + Desc("26  Tax. Add lines 18, 22 and 25 (Form 1040, line 38)") + MaskAmount(0) + " \n"));
  EXPECT_EQ(CommonAmount(kCommonScheduleGTax), 0);
}

TEST_F(ScheduleGProgram, EscAtTheBypassQuestionEndsTheListing) {
  TypeBaseIncomes();
  Type(
      "p"
      "p2"
      "w"
      "{Esc}");
  Run();
  EXPECT_EQ(Harness.Printer.Text(), "");
  EXPECT_EQ(Harness.Row(1), std::string(35, ' ') + "PROCESS MENU");
  // A finished listing of these incomes stores 8,263 here and stamps record 37, so the zero and
  // the blanks show that Esc stopped it before either step.
  EXPECT_EQ(CommonAmount(kCommonScheduleGTax), 0);
  EXPECT_EQ(CommonDescription(37).substr(0, 4), "    ");
}

TEST_F(ScheduleGProgram, WrittenAndReadBack) {
  TypeBaseIncomes();
  Type("pp2wnx");
  // Written onto drive B as a new file, then the supplied file read again
  // and the written one read back.
  Type("wb{Enter}");
  Type("ra{Enter}");
  Type("rb{Enter}");
  Run();
  EXPECT_TRUE(Saw("NEW FILE WILL BE CREATED"));
  EXPECT_TRUE(Saw("Writing B:MTXSCHG .M84 file"));
  EXPECT_TRUE(Saw("Reading B:MTXSCHG .M84 file"));
  const std::string bytes = Harness.ReadDriveFile('B', "MTXSCHG.M84");
  ASSERT_EQ(bytes.size(), 35u * 67u);
  EXPECT_EQ(bytes.substr(0, 67), Harness.ReadDriveFile('A', "MTXSCHG.M84").substr(0, 67));
  EXPECT_EQ(bytes.substr(34 * 67, 3), "END");
  EXPECT_EQ(FormSheet.LineCount, 34);
  EXPECT_EQ(FormSheet.Lines[3].Amount, 12000);
  EXPECT_EQ(FormSheet.Lines[34].Amount, 8279);
  EXPECT_EQ(FormSheet.Lines[10].Amount, 16799.999713897705);
}

}  // namespace
}  // namespace qb
