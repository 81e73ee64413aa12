// Schedule W through the whole program: its two-column rows entered on their
// own screen, listed with the column heading, and written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "store/form_store.h"
#include "tests/schedule_fixture.h"
#include "core/fixed_text.h"

namespace qb {
namespace {

using testing::Desc;

// A two-amount row: the first 48 characters of the description, column
// (a) and column (b).
std::string Row(const std::string& label, const std::string& text, double yours, double spouse) {
  // Column (a) is kept in the tail of the stored description, after character 48, and column (b)
  // in the line's amount. The text is therefore cut at 48 before both amounts are added.
  return label + Desc(text).substr(0, 48) + MaskAmount(yours) + MaskAmount(spouse);
}

class ScheduleWProgram : public ScheduleProgram {
 protected:
  void SetUp() override {
    ScheduleProgram::SetUp();
    StartWith("w");
  }
  // Both spouses' wages; the taxpayer also has a profit and adjustments.
  void TypeBothSpouses(const std::string& yourWages, const std::string& spouseWages) {
    Type("c");
    // The row screen asks for column (a) first and then column (b), so both are typed even where
    // the spouse's amount is 0.
    Type("3{S-Enter}" + yourWages + "{S-Enter}" + spouseWages + "{S-Enter}x");
    Type("4{S-Enter}2000{S-Enter}0{S-Enter}x");
    Type("7{S-Enter}500{S-Enter}0{S-Enter}x");
    Type("{Esc}");
  }
};

TEST_F(ScheduleWProgram, WorkCopyOnThePrinter) {
  TypeBothSpouses("40000", "12000");
  Type(
      "p"
      "p2"
      "w"
      "x");
  Run();
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[1], "  SCHEDULE W    Married Couple Deduction When Both Work       1984 * 20");
  EXPECT_EQ(lines[4], "  JOHN Q AND MARY R PUBLIC                  SSN 123-45-6789");
  EXPECT_EQ(lines[7], "   A  3" + std::string(52, ' ') + "(a) You  (b) Spouse");
  EXPECT_EQ(lines[8], "  " + Row(" A  3", "1   Wages, salaries, tips (Form 1040, line 7)", 40000, 12000));
  EXPECT_EQ(lines[9], "  " + Row(" A  4", "2   Net profit or (loss) from self-employment", 2000, 0));
  EXPECT_EQ(lines[10], "  " + Row(" N  5", "3   Earned income. Add lines 1 and 2", 42000, 12000));
  EXPECT_EQ(lines[12], "  " + Row(" A  7", "4   Business expenses, IRA and Keogh payments", 500, 0));
  EXPECT_EQ(lines[13], "  " + Row(" N  8", "5   Qualified earned income. Line 3 less line 4", 41500, 12000));
  EXPECT_EQ(lines[14], "");
  EXPECT_TRUE(Printed(Listed(" N 10", "6   Smaller of line 5, (a) or (b), but not over $30,000", 12000)));
  EXPECT_TRUE(Printed(Listed(" N 11", "7   Percentage used to figure the deduction", 0.1)));
  EXPECT_TRUE(Printed(Listed(" N 12", "8   Deduction. Multiply line 6 by line 7 (1040, line 30)", 1200)));
  EXPECT_EQ(lines[lines.size() - 2], "  QBX84.8");
  // The 10% is a single-precision value, slightly over 0.1, so 12,000 times it is a little more
  // than 1,200. The comparison is exact, hence the long constant.
  EXPECT_EQ(CommonAmount(kCommonMarriedCoupleDeduction), 1200.0000178813934326171875);
  EXPECT_EQ(CommonDescription(39).substr(0, 32), "MTXSCHW .M84 01-15-1985 10:30:00");
}

TEST_F(ScheduleWProgram, CapOnTheDisplayInIrsLayout) {
  TypeBothSpouses("45000", "38000");
  Type(
      "p"
      "{Enter}{Enter}"
      "i"
      "x");
  Run();
  EXPECT_TRUE(Saw("    A  3" + std::string(52, ' ') + "(a) You  (b) Spouse"));
  EXPECT_TRUE(Saw(
      "   " + WithoutTrailingBlanks(Row(" N  8", "5   Qualified earned income. Line 3 less line 4", 46500, 38000))));
  EXPECT_TRUE(Saw("   " + Shown(" N 10", "6   Smaller of line 5, (a) or (b), but not over $30,000", 30000)));
  EXPECT_TRUE(Saw("   " + Shown(" N 12", "8   Deduction. Multiply line 6 by line 7 (1040, line 30)", 3000)));
  EXPECT_EQ(CommonAmount(kCommonMarriedCoupleDeduction), 3000.00004470348358154296875);
  EXPECT_EQ(Harness.Printer.Text(), "");
}

TEST_F(ScheduleWProgram, EscOnTheRowScreen) {
  Type("c3{S-Enter}40000{S-Enter}12000{S-Enter}x");
  // Esc at column (a) leaves the row as it was.
  Type("3{S-Enter}9{Esc}");
  // Esc at column (b) still stores the number shown in its field.
  Type("4{S-Enter}2000{S-Enter}13000{Esc}x");
  Type("{Esc}");
  Run();
  // The field opens with the stored 40,000.00 and typing overwrites it in place, so the 9 makes it
  // 90,000.00. Esc then drops the change, and the row still holds 40,000 and 12,000 below.
  EXPECT_TRUE(Saw("(a) You          90,000.00"));
  EXPECT_TRUE(Saw("(b) Your spouse  13000"));
  EXPECT_TRUE(Saw(WithoutTrailingBlanks(Row(" A  4", "2   Net profit or (loss) from self-employment", 2000, 13000))));
  EXPECT_EQ(SecondColumnOf(FormSheet.Lines[3].Description), 40000);
  EXPECT_EQ(FormSheet.Lines[3].Amount, 12000);
  EXPECT_EQ(SecondColumnOf(FormSheet.Lines[4].Description), 2000);
  // Esc at column (b) keeps the typed 13,000, and the row still takes its x afterwards, while Esc
  // at column (a) goes straight back to the line number.
  EXPECT_EQ(FormSheet.Lines[4].Amount, 13000);
  // Storing column (a) in the description must leave its first 48 characters as they were.
  EXPECT_EQ(FormSheet.Lines[4].Description.substr(0, 48),
            Desc("2   Net profit or (loss) from self-employment").substr(0, 48));
}

TEST_F(ScheduleWProgram, ComputedRowsCannotBeChanged) {
  Type(
      "c5{S-Enter}"
      "8{S-Enter}"
      "{Esc}");
  Run();
  EXPECT_TRUE(Saw("N LINE - CAN NOT BE CHANGED"));
  // The refusal comes before the row screen opens, so neither computed row asks for an amount.
  EXPECT_FALSE(Saw("(a) You"));
}

TEST_F(ScheduleWProgram, WrittenAndReadBack) {
  TypeBothSpouses("40000", "12000");
  Type("pp2wx");
  WriteToDriveBAndReadBack("TXSCHW", 12);
  EXPECT_EQ(SecondColumnOf(FormSheet.Lines[3].Description), 40000);
  EXPECT_EQ(FormSheet.Lines[3].Amount, 12000);
  // Column (a) of a computed row is written too, inside the record's description, and comes back
  // from there.
  EXPECT_EQ(SecondColumnOf(FormSheet.Lines[8].Description), 41500);
  EXPECT_EQ(FormSheet.Lines[12].Amount, 1200.0000178813934326171875);
  // The storage lines after the END record are not in the file.
  EXPECT_EQ(FormSheet.Lines[28].Amount, 0);
}

}  // namespace
}  // namespace qb
