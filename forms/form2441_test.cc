// Tests of the Form 2441 calculation on the supplied form: the caps on the
// expenses, the smaller amounts, the percentage table with its bounds and
// what lies above them, the stored table, the missing-count notice, and the
// form's handlers.
#include "forms/form2441.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/amount.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

constexpr const char* kNoPersonsNotice = "NO entry for LINE 1";

class Form2441Test : public SuppliedFormFixture {
 protected:
  Form2441Test() : SuppliedFormFixture(kForm2441Slot, "TX2441") {}
};

TEST_F(Form2441Test, CreditFromCapsIncomesAndPercentage) {
  struct Case {
    double Persons, Expenses, Yours, Spouses, Income, Added;
    double CappedExpenses, Smaller, Percent, Credit;
  };
  const Case cases[] = {
      // The caps: one person 2,400, more than one 4,800.
      {1, 3000, 9000, 9000, 5000, 0, 2400, 2400, 30, 720},
      {2, 3000, 9000, 9000, 5000, 0, 3000, 3000, 30, 900},
      {2, 6000, 9000, 9000, 5000, 0, 4800, 4800, 30, 1440},
      {3, 4800, 9000, 9000, 5000, 0, 4800, 4800, 30, 1440},
      {1, 2400, 9000, 9000, 5000, 0, 2400, 2400, 30, 720},
      {1, 2000, 9000, 9000, 5000, 0, 2000, 2000, 30, 600},
      // The smaller earned income limits the expenses; none leaves the added
      // credit alone.
      {1, 2400, 5000, 0, 5000, 35, 2400, 0, 30, 35},
      {1, 2400, 1000, 1500, 5000, 0, 2400, 1000, 30, 300},
      // The first bound not below the income decides.
      {1, 2400, 9000, 9000, 0, 0, 2400, 2400, 30, 720},
      {1, 2400, 9000, 9000, -4000, 0, 2400, 2400, 30, 720},
      {1, 2400, 9000, 9000, 10000, 0, 2400, 2400, 30, 720},
      {1, 2400, 9000, 9000, 10000.01, 0, 2400, 2400, 29, 696},
      {1, 2400, 9000, 9000, 15000, 0, 2400, 2400, 27, 648},
      {1, 2400, 9000, 9000, 28000, 0, 2400, 2400, 21, 504},
      {1, 2400, 9000, 9000, 28000.01, 0, 2400, 2400, 20, 480},
      {1, 2400, 9000, 9000, 999999, 0, 2400, 2400, 20, 480},
      // Above the last bound: the last bracket, never beyond the table.
      {1, 2400, 9000, 9000, 999999.01, 0, 2400, 2400, 20, 480},
      {1, 2400, 9000, 9000, 5e7, 0, 2400, 2400, 20, 480},
  };
  for (const Case& c : cases) {
    FreshForm();
    Line(2) = c.Persons;
    Line(6) = c.Expenses;
    Line(7) = c.Yours;
    Line(8) = c.Spouses;
    Line(13) = c.Added;
    Common(kCommonAdjustedGrossIncome) = c.Income;
    ComputeForm2441(WorkInMemory());
    EXPECT_EQ(Line(6), c.CappedExpenses) << c.Income << " " << c.Expenses;
    EXPECT_EQ(Line(10), c.Smaller) << c.Income << " " << c.Expenses;
    EXPECT_EQ(Line(11), c.Percent) << c.Income << " " << c.Expenses;
    EXPECT_EQ(Line(14), c.Credit) << c.Income << " " << c.Expenses;
    EXPECT_EQ(Common(kCommonChildCareCredit), c.Credit) << c.Income << " " << c.Expenses;
  }
}

TEST_F(Form2441Test, BlankSpouseLineLimitsOnlyAMarriedFiler) {
  // One person, expenses 2,400, adjusted gross income 5,000 (30 percent).
  struct Case {
    double Status, Yours, Spouses;
    double Smaller, Credit;
  };
  const Case cases[] = {
      // Not married, spouse's line blank: the filer's own income alone.
      {1, 9000, 0, 9000, 720},
      {4, 9000, 0, 9000, 720},
      {5, 9000, 0, 9000, 720},
      {4, 1000, 0, 1000, 300},
      {1, 0, 0, 0, 0},
      // Not married but a spouse's income entered: the smaller still.
      {1, 9000, 1500, 1500, 450},
      {5, 1000, 1500, 1000, 300},
      // Married, or no status yet: the spouse's line counts, blank or not.
      {2, 9000, 0, 0, 0},
      {3, 9000, 0, 0, 0},
      {0, 9000, 0, 0, 0},
      {2, 9000, 2000, 2000, 600},
      {3, 1000, 3000, 1000, 300},
  };
  for (const Case& c : cases) {
    FreshForm();
    Common(kCommonFilingStatus) = c.Status;
    Common(kCommonAdjustedGrossIncome) = 5000;
    Line(2) = 1;
    Line(6) = 2400;
    Line(7) = c.Yours;
    Line(8) = c.Spouses;
    ComputeForm2441(WorkInMemory());
    const std::string which = "status " + std::to_string(static_cast<int>(c.Status)) + ", incomes " +
                              std::to_string(c.Yours) + " and " + std::to_string(c.Spouses);
    EXPECT_EQ(Line(9), c.Smaller) << which;
    EXPECT_EQ(Line(14), c.Credit) << which;
    EXPECT_EQ(Common(kCommonChildCareCredit), c.Credit) << which;
  }
  // The supplied form says when the spouse's line is left blank.
  EXPECT_EQ(WithoutTrailingBlanks(Text(8)), "3b  Spouse's earned income (leave blank if not married)");
}

TEST_F(Form2441Test, CreditKeepsItsCents) {
  Line(2) = 1;
  Line(6) = 1234.5;
  Line(7) = 9000;
  Line(8) = 9000;
  Line(13) = 0.1;
  Common(kCommonAdjustedGrossIncome) = 15000;
  ComputeForm2441(WorkInMemory());
  EXPECT_EQ(Line(12), 1234.5 * 27 / 100);
  EXPECT_EQ(Line(14), 1234.5 * 27 / 100 + 0.1);
  EXPECT_EQ(Common(kCommonChildCareCredit), Line(14));
}

TEST_F(Form2441Test, TableIsStoredWithTheEndPairInLines62And82) {
  Line(63) = 7;
  Line(83) = 8;
  ComputeForm2441(WorkInMemory());
  const double bounds[] = {10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000, 26000, 28000, 999999, 999};
  const double percents[] = {30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 999};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(Line(51 + k), bounds[k]) << k;
    EXPECT_EQ(Line(71 + k), percents[k]) << k;
  }
  EXPECT_EQ(Line(63), 7);
  EXPECT_EQ(Line(83), 8);
}

TEST_F(Form2441Test, NoQualifyingPersonGivesTheNoticeAndTheOnePersonCap) {
  struct Case {
    double Persons;
    bool Notice;
    double Capped;
  };
  for (const Case& c :
       {Case{0, true, 2400}, Case{-1, true, 2400}, Case{0.5, true, 2400}, Case{1, false, 2400}, Case{2, false, 4800}}) {
    FreshForm();
    Line(2) = c.Persons;
    Line(6) = 9000;
    ComputeForm2441(WorkInMemory());
    EXPECT_EQ(SawOnScreen(kNoPersonsNotice), c.Notice) << c.Persons;
    EXPECT_EQ(Line(6), c.Capped) << c.Persons;
  }
}

TEST_F(Form2441Test, ListingShowsTheBoxesAndTheComputedLines) {
  Line(2) = 2;
  Line(3) = 1;
  Line(6) = 6000;
  Line(7) = 20000;
  Line(8) = 3000;
  Common(kCommonAdjustedGrossIncome) = 23000;
  const std::vector<std::string> lines = ListOnPrinter(false);
  EXPECT_EQ(LineStarting(lines, " A  3"),
            " A  3" + Padded("    Were the care payments subject to social security tax?", 59) + "[YES][   ]");
  EXPECT_EQ(LineStarting(lines, " A  4"),
            " A  4" + Padded("    If yes, have you filed the employment tax returns due?", 59) + "[   ][NO ]");
  EXPECT_EQ(LineStarting(lines, " A  6"),
            " A  6" + Padded("2   Qualified expenses you incurred and paid in 1984", 59) + MaskAmount(4800) + " ");
  EXPECT_EQ(LineStarting(lines, " N 11"),
            " N 11" + Padded("5   Percentage from the table for adjusted gross income", 59) + MaskAmount(23) + " ");
  EXPECT_EQ(LineStarting(lines, " N 14"),
            " N 14" + Padded("8   Credit. Add lines 6 and 7. Enter on Form 1040, line 41", 59) + MaskAmount(690) + " ");
  // The stored table lies after the END record and is not listed.
  EXPECT_EQ(LineStarting(lines, " N 15"), "");
  EXPECT_EQ(LineStarting(lines, " N 51"), "");
  EXPECT_EQ(Common(kCommonChildCareCredit), 690);
}

}  // namespace
}  // namespace qb
