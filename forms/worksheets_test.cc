// Tests of the calculations of the worksheets for Form 1040 lines 17b, 20b
// and 21b on their supplied forms: the line sums, the taxable amounts, the
// filing-status boxes with their check and base amounts (halves rounded to
// even), and the Common File amounts posted for Form 1040.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"
#include "forms/worksheet_17b.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_21b.h"
#include "forms/worksheets_shared.h"

namespace qb {
namespace {

constexpr const char* kBoxNotice = "Check Box Error";

class WorksheetCalc : public Form1040Fixture {
 protected:
  // The worksheet's supplied data file and template as the current form.
  void Use(FormIndex slot, const std::string& stem) {
    Fresh();
    Shell.CurrentForm = slot;
    const std::string data = SuppliedFileBytes("M" + stem + ".M84");
    const std::string flags = SuppliedFileBytes("D" + stem + ".T84");
    ASSERT_FALSE(data.empty());
    LoadSheetRecords(slot, data, FormSheet);
    LoadTemplateRecords(flags);
    FilesInUse.FormFileStem = stem;
  }
  void Boxes(double b2, double b3, double b4, double b5) {
    Line(2) = b2;
    Line(3) = b3;
    Line(4) = b4;
    Line(5) = b5;
  }
};

TEST_F(WorksheetCalc, Worksheet17bSubtractsAndPosts) {
  struct Case {
    double L2, L3, L5, L6;
    double L4, L7;
  };
  const Case cases[] = {
      {12000, 4000, 6000, 1500.5, 8000, 4499.5},
      {0, 0, 2500, 0, 0, 2500},
      // More recovered than was received: a negative taxable amount is
      // posted as it is.
      {1000, 1200, 300, 400, -200, -100},
  };
  for (const Case& c : cases) {
    Use(kWorksheet17bSlot, "TXWS17B");
    Line(2) = c.L2;
    Line(3) = c.L3;
    Line(5) = c.L5;
    Line(6) = c.L6;
    ComputeWorksheet17b(WorkInMemory());
    EXPECT_EQ(Line(4), c.L4) << c.L2;
    EXPECT_EQ(Line(7), c.L7) << c.L2;
    EXPECT_EQ(Common(kCommonOtherPensionsReceived), c.L5) << c.L2;
    EXPECT_EQ(Common(kCommonOtherPensionsTaxable), c.L7) << c.L2;
  }
}

// The boxes of either worksheet: which base amount they give and whether the
// check complains. Halves of boxes 2 and 5 round to even; box 3 counts
// whenever it is not 0.
struct BoxCase {
  double B2, B3, B4, B5;
  int Base;  // 1 the first base amount, 2 the second, 0 none
  bool Notice;
};
const BoxCase kBoxCases[] = {
    {1, 0, 0, 0, 1, false},
    {0, 1, 0, 0, 2, false},
    {0, 0, 1, 0, 0, false},
    {0, 0, 0, 1, 1, false},
    {0, 0, 0, 0, 0, true},
    // Two boxes: the notice, and box 2 (or 5) before box 3.
    {1, 1, 0, 0, 1, true},
    {0, 1, 0, 1, 1, true},
    {0, 1, 1, 0, 2, true},
    // Halves: 0.5 rounds to 0, 1.5 and 2.5 to 2.
    {0.5, 0, 0, 0, 0, true},
    {0, 0, 0, 0.5, 0, true},
    {0.5, 0, 0, 0.5, 0, false},
    {0.5, 0.5, 0, 0, 2, false},
    {1.5, 0, -0.5, 0, 1, false},
    {2.5, 0, 0, 0, 1, true},
    {0.51, 0, 0, 0, 1, true},
    {-1, 0, 0, 0, 1, false},
    {0, 0.25, 0, 0, 2, true},
};

TEST_F(WorksheetCalc, BoxesGiveTheBaseAmountOfWorksheet20b) {
  const double bases[] = {0, 12000, 18000};
  for (const BoxCase& c : kBoxCases) {
    Use(kWorksheet20bSlot, "TXWS20B");
    Boxes(c.B2, c.B3, c.B4, c.B5);
    ComputeWorksheet20b(WorkInMemory());
    const std::string which =
        std::to_string(c.B2) + " " + std::to_string(c.B3) + " " + std::to_string(c.B4) + " " + std::to_string(c.B5);
    EXPECT_EQ(Line(13), bases[c.Base]) << which;
    EXPECT_EQ(SawOnScreen(kBoxNotice), c.Notice) << which;
  }
}

TEST_F(WorksheetCalc, BoxesGiveTheBaseAmountOfWorksheet21b) {
  const double bases[] = {0, 25000, 32000};
  for (const BoxCase& c : kBoxCases) {
    Use(kWorksheet21bSlot, "TXWS21B");
    Boxes(c.B2, c.B3, c.B4, c.B5);
    ComputeWorksheet21b(WorkInMemory());
    const std::string which =
        std::to_string(c.B2) + " " + std::to_string(c.B3) + " " + std::to_string(c.B4) + " " + std::to_string(c.B5);
    EXPECT_EQ(Line(14), bases[c.Base]) << which;
    EXPECT_EQ(SawOnScreen(kBoxNotice), c.Notice) << which;
  }
}

TEST_F(WorksheetCalc, Worksheet20bTaxableUnemploymentCompensation) {
  struct Case {
    int Box;
    double Received, Repaid, Income, Adjustments;
    double L8, L10, L12, L13, L14, L16, L17;
  };
  const Case cases[] = {
      // Joint return: 5,000 + 20,000 is 7,000 above 18,000; half is taxable.
      {3, 5000, 0, 20000, 0, 5000, 25000, 25000, 18000, 7000, 3500, 3500},
      // Single: 13,000 above 12,000; half is more than the compensation.
      {2, 5000, 0, 20000, 0, 5000, 25000, 25000, 12000, 13000, 6500, 5000},
      // Half equal to the compensation.
      {5, 4000, 0, 16000, 0, 4000, 20000, 20000, 12000, 8000, 4000, 4000},
      // The repayment and the adjustments lower the sums.
      {2, 9000, 1000, 10000, 2000, 8000, 18000, 16000, 12000, 4000, 2000, 2000},
      // Married filing separately and living together: no base amount.
      {4, 3000, 0, 1000, 0, 3000, 4000, 4000, 0, 4000, 2000, 2000},
  };
  for (const Case& c : cases) {
    Use(kWorksheet20bSlot, "TXWS20B");
    Line(c.Box) = 1;
    Line(6) = c.Received;
    Line(7) = c.Repaid;
    Common(kCommonIncomeBeforeBenefits) = c.Income;
    Common(kCommonOtherAdjustments) = c.Adjustments;
    ComputeWorksheet20b(WorkInMemory());
    const std::string which = "box " + std::to_string(c.Box) + " received " + std::to_string(c.Received);
    EXPECT_EQ(Line(8), c.L8) << which;
    EXPECT_EQ(Line(9), c.Income) << which;
    EXPECT_EQ(Line(10), c.L10) << which;
    EXPECT_EQ(Line(11), c.Adjustments) << which;
    EXPECT_EQ(Line(12), c.L12) << which;
    EXPECT_EQ(Line(13), c.L13) << which;
    EXPECT_EQ(Line(14), c.L14) << which;
    EXPECT_EQ(Line(16), c.L16) << which;
    EXPECT_EQ(Line(17), c.L17) << which;
    EXPECT_EQ(Common(kCommonUnemploymentReceived), c.Received) << which;
    EXPECT_EQ(Common(kCommonUnemploymentTaxable), c.L17) << which;
    EXPECT_EQ(Common(kCommonUnemploymentRepaid), c.Repaid) << which;
    EXPECT_FALSE(SawOnScreen(kBoxNotice)) << which;
  }
}

TEST_F(WorksheetCalc, Worksheet20bWithNothingTaxablePostsNoFigures) {
  for (double income : {18000.0, 5000.0}) {
    Use(kWorksheet20bSlot, "TXWS20B");
    // Figures left by an earlier listing, and amounts in the lines that the
    // calculation zeroes.
    Common(kCommonUnemploymentReceived) = 111;
    Common(kCommonUnemploymentTaxable) = 222;
    Common(kCommonUnemploymentRepaid) = 333;
    Line(16) = 9;
    Line(17) = 9;
    Line(3) = 1;
    Line(6) = 2000;
    Line(7) = 500;
    Common(kCommonIncomeBeforeBenefits) = income - 1500;
    ComputeWorksheet20b(WorkInMemory());
    // Line 12 is at most the joint base amount of 18,000.
    EXPECT_EQ(Line(12), income) << income;
    EXPECT_EQ(Line(14), 0) << income;
    EXPECT_EQ(Line(16), 0) << income;
    EXPECT_EQ(Line(17), 0) << income;
    EXPECT_EQ(Common(kCommonUnemploymentReceived), 0) << income;
    EXPECT_EQ(Common(kCommonUnemploymentTaxable), 0) << income;
    // No repayment from an earlier listing is left for Form 1040 to show.
    EXPECT_EQ(Common(kCommonUnemploymentRepaid), 0) << income;
  }
}

TEST_F(WorksheetCalc, Worksheet21bTaxableSocialSecurityBenefits) {
  struct Case {
    int Box;
    double Benefits, Income, Interest, Adjustments;
    double L8, L11, L13, L14, L15, L17, L18;
  };
  const Case cases[] = {
      // 15,000 + 16,000 is 6,000 above 25,000: half of that is taxable.
      {5, 30000, 0, 16000, 0, 15000, 31000, 31000, 25000, 6000, 3000, 3000},
      // Far above the base amount: half the benefits is the smaller.
      {3, 8000, 60000, 0, 1000, 4000, 64000, 63000, 32000, 31000, 15500, 4000},
      // Below the base amount: nothing taxable.
      {2, 10000, 12000, 500, 0, 5000, 17500, 17500, 25000, -7500, 0, 0},
      // Line 15 negative and benefits repaid beyond those received: line
      // 18 is the negative half of the benefits.
      {2, -600, 1000, 0, 0, -300, 700, 700, 25000, -24300, 0, -300},
      // Line 15 exactly 0 is not positive.
      {4, 2000, -1000, 0, 0, 1000, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Use(kWorksheet21bSlot, "TXWS21B");
    Line(c.Box) = 1;
    Line(6) = c.Benefits;
    Line(10) = c.Interest;
    Line(17) = 99;
    Line(18) = 99;
    Common(kCommonIncomeWithUnemployment) = c.Income;
    Common(kCommonOtherAdjustments) = c.Adjustments;
    ComputeWorksheet21b(WorkInMemory());
    const std::string which = "box " + std::to_string(c.Box) + " benefits " + std::to_string(c.Benefits);
    EXPECT_EQ(Line(8), c.L8) << which;
    EXPECT_EQ(Line(9), c.Income) << which;
    EXPECT_EQ(Line(11), c.L11) << which;
    EXPECT_EQ(Line(12), c.Adjustments) << which;
    EXPECT_EQ(Line(13), c.L13) << which;
    EXPECT_EQ(Line(14), c.L14) << which;
    EXPECT_EQ(Line(15), c.L15) << which;
    EXPECT_EQ(Line(17), c.L17) << which;
    EXPECT_EQ(Line(18), c.L18) << which;
    EXPECT_EQ(Common(kCommonSocialSecurityReceived), c.Benefits) << which;
    EXPECT_EQ(Common(kCommonSocialSecurityTaxable), c.L18) << which;
    EXPECT_EQ(Common(kCommonTaxExemptInterest), c.Interest) << which;
  }
}

TEST_F(WorksheetCalc, Worksheet21bSumLeavesOutALineWithoutText) {
  Use(kWorksheet21bSlot, "TXWS21B");
  Line(2) = 1;
  Line(6) = 1000;
  Line(10) = 700;
  Text(10) = std::string(59, ' ');
  Common(kCommonIncomeWithUnemployment) = 40000;
  ComputeWorksheet21b(WorkInMemory());
  EXPECT_EQ(Line(11), 40500);
  // The interest is posted as it stands in the line.
  EXPECT_EQ(Common(kCommonTaxExemptInterest), 700);
}

TEST_F(WorksheetCalc, BoxLinesShowTheirMarkInTheText) {
  Use(kWorksheet21bSlot, "TXWS21B");
  Boxes(0, 1, 0, 2);
  const std::string line6 = Text(6);
  for (int line = 2; line <= 6; ++line) EXPECT_EQ(ShowWorksheetBoxLine(line), ListingStep::ShowByFlags);
  EXPECT_EQ(Chars(2, 5, 5), "[   ]");
  EXPECT_EQ(Chars(3, 5, 5), "[CHK]");
  EXPECT_EQ(Chars(4, 5, 5), "[   ]");
  EXPECT_EQ(Chars(5, 5, 5), "[CHK]");
  // Unchecked again: the mark goes.
  Line(3) = 0;
  ShowWorksheetBoxLine(3);
  EXPECT_EQ(Chars(3, 5, 5), "[   ]");
  EXPECT_EQ(Text(6), line6);
  EXPECT_EQ(Text(3).size(), 59u);
}

TEST_F(WorksheetCalc, BoxLinesChangeAsCheckBoxes) {
  for (int line = 1; line <= 8; ++line) {
    const bool box = line >= 2 && line <= 5;
    EXPECT_EQ(WorksheetBoxesChange(line), box ? ChangeStep::ChangeCheckBox : ChangeStep::ChangeByFlags) << line;
  }
  EXPECT_EQ(FormCatalogue[kWorksheet20bSlot].Change, &WorksheetBoxesChange);
  EXPECT_EQ(FormCatalogue[kWorksheet21bSlot].Change, &WorksheetBoxesChange);
}

}  // namespace
}  // namespace qb
