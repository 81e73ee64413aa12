// Tests of the Form 1040 calculation on the supplied form: filing status,
// exemptions, the other forms' results, the line-14 rule, the dividend
// exclusion, income sums, the tax and its sources, credits, and the refund
// or amount owed with the penalty.
#include "forms/form1040.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/tax_questions.h"
#include "forms/form1040_test_fixture.h"

namespace qb {
namespace {

constexpr const char* kStatusNotice = "NO entry for FILING STATUS (1040)";
constexpr const char* kExemptionsNotice = "NO entry for EXEMPTIONS (1040)";
constexpr const char* kCapitalGainNotice = "CHECK 1040 line 14, Sch B line 6, Sch D line 15";
constexpr const char* kDeductionNotice = "EITHER line 34a or 34b - NOT both";

class Form1040Calc : public Form1040Fixture {
 protected:
  // A single return with the box for yourself: one exemption.
  void Single() {
    Line(3) = 1;
    Line(9) = 1;
  }
  // Wages that make the taxable income of a return with one exemption.
  void TaxableIncome(double income) { Line(23) = income + 1000; }
};

TEST_F(Form1040Calc, FilingStatusFromTheBoxes) {
  struct Case {
    std::vector<int> Boxes;
    double Status;
  };
  const Case cases[] = {
      {{3}, 1},
      {{4}, 2},
      {{5}, 3},
      {{6}, 4},
      {{7}, 5},
      // Within a group the first box; the higher group wins.
      {{3, 4}, 1},
      {{5, 6}, 3},
      {{4, 5}, 3},
      {{3, 6}, 4},
      {{7, 3}, 5},
      {{7, 4, 6}, 5},
  };
  for (const Case& c : cases) {
    // The sheet is not reloaded between these cases, so the boxes of the case before must be
    // cleared by hand or they would take part in the choice.
    for (int line = 3; line <= 7; ++line) Line(line) = 0;
    for (int box : c.Boxes) Line(box) = 1;
    Line(9) = 1;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(Common(kCommonFilingStatus), c.Status) << "boxes starting with " << c.Boxes[0];
  }
  // The transcript has been collecting since SetUp, so this one check covers all the cases above.
  EXPECT_FALSE(SawOnScreen(kStatusNotice));
}

TEST_F(Form1040Calc, NoStatusBoxGivesTheNoticeAndIsTaxedAsSingle) {
  Line(9) = 1;
  TaxableIncome(20000);
  ComputeForm1040(WorkInMemory());
  // The posted status stays 0; the single rates are used for the tax without a status of 1 being
  // recorded.
  EXPECT_EQ(Common(kCommonFilingStatus), 0);
  EXPECT_TRUE(SawOnScreen(kStatusNotice));
  // Schedule X: 2,737 + 26% of 1,800.
  EXPECT_EQ(Line(66), 3205);
  EXPECT_EQ(Line(65), 3205);
  // The exclusion, too, falls back to the 100 of a single filer, and it is set even though there
  // are no dividends.
  EXPECT_EQ(Line(130), 100);
}

TEST_F(Form1040Calc, ExemptionsCountBoxesAndDependents) {
  Single();
  Line(12) = 1;
  Line(15) = 2;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(21), 4);
  EXPECT_EQ(Line(63), 4000);
  EXPECT_FALSE(SawOnScreen(kExemptionsNotice));

  // A fraction is dropped.
  Line(12) = 0;
  // The sum is 1 + 0 + 1.5 = 2.5, which counts as 2 exemptions, so the deduction is 2,000 and not
  // 2,500.
  Line(15) = 1.5;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(21), 2);
  EXPECT_EQ(Line(63), 2000);
}

TEST_F(Form1040Calc, NoExemptionsGiveTheNoticeAndNoDeduction) {
  Line(3) = 1;
  Line(23) = 5000;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(21), 0);
  EXPECT_EQ(Line(63), 0);
  EXPECT_EQ(Line(64), 5000);
  EXPECT_TRUE(SawOnScreen(kExemptionsNotice));
}

TEST_F(Form1040Calc, ResultsOfTheOtherForms) {
  struct Case {
    int CommonLine;
    double Posted;
    int SheetLine;
    double Expected;
  };
  // The negative rows show which figures have a floor. Interest, dividends and itemized deductions
  // come in as 0 when the posted figure is below 0, while business, capital, supplemental and farm
  // losses keep their sign.
  const Case cases[] = {
      {kCommonInterestIncome, -10, 24, 0},         {kCommonInterestIncome, 310, 24, 310},
      {kCommonDividendIncome, -10, 25, 0},         {kCommonBusinessIncome, -10, 29, -10},
      {kCommonCapitalGain, -300, 30, -300},        {kCommonSupplementalIncome, -40, 36, -40},
      {kCommonFarmIncome, -50, 37, -50},           {kCommonMarriedCoupleDeduction, 60, 53, 60},
      {kCommonScheduleGTax, 70, 68, 70},           {kCommonChildCareCredit, 80, 75, 80},
      {kCommonSelfEmploymentTax, 90, 90, 90},      {kCommonItemizedDeductions, -100, 59, 0},
      {kCommonItemizedDeductions, 3000, 59, 3000},
  };
  for (const Case& c : cases) {
    Fresh();
    Single();
    // A figure no case expects, so a line the calculation failed to write would show up.
    Line(c.SheetLine) = 12345;  // whatever the sheet held before
    Common(c.CommonLine) = c.Posted;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(Line(c.SheetLine), c.Expected) << "line " << c.SheetLine << " from common " << c.CommonLine;
  }
}

TEST_F(Form1040Calc, WorksheetFiguresReplaceTypedAmountsOnlyWhenThereAreAny) {
  // Pairs of a sheet line and the Common File line whose worksheet figure may replace it.
  const int pairs[][2] = {{34, kCommonOtherPensionsReceived},  {35, kCommonOtherPensionsTaxable},
                          {38, kCommonUnemploymentReceived},   {39, kCommonUnemploymentTaxable},
                          {40, kCommonSocialSecurityReceived}, {41, kCommonSocialSecurityTaxable}};
  for (const auto& pair : pairs) {
    Fresh();
    Single();
    // The Common File still holds no figure here, so the typed 300 must survive the first
    // calculation. Posting 500 and calculating again must then overwrite it.
    Line(pair[0]) = 300;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(Line(pair[0]), 300) << "line " << pair[0];
    Common(pair[1]) = 500;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(Line(pair[0]), 500) << "line " << pair[0];
  }
}

TEST_F(Form1040Calc, CapitalGainDistributionsOnLine14) {
  struct Case {
    double ScheduleB;    // common 26
    double ScheduleD;    // common 24
    double CapitalGain;  // common 18
    double Line31;
    bool Notice;
  };
  // 40 percent as the single-precision 0.4: 1000 gives 400.0000059604645.
  const double fortyPercentOf1000 = 1000 * static_cast<double>(0.4f);
  const Case cases[] = {
      {1000, 0, 0, fortyPercentOf1000, false},
      {1000, 1000, 0, 0, false},
      {1000, 1000, 700, 0, false},
      {1000, 900, 0, 0, true},
      {1000, 0, 500, 0, true},
      {0, 0, 0, 0, false},
  };
  // Makes sure the expected value can be told from a plain 400; if the two were equal, the first
  // case would not show which precision was used.
  EXPECT_NE(fortyPercentOf1000, 400.0);
  for (const Case& c : cases) {
    Fresh();
    Single();
    Common(kCommonScheduleBDistributions) = c.ScheduleB;
    Common(kCommonScheduleDDistributions) = c.ScheduleD;
    Common(kCommonCapitalGain) = c.CapitalGain;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(Line(31), c.Line31) << c.ScheduleB << " " << c.ScheduleD << " " << c.CapitalGain;
    EXPECT_EQ(SawOnScreen(kCapitalGainNotice), c.Notice) << c.ScheduleB << " " << c.ScheduleD;
  }
}

TEST_F(Form1040Calc, DividendExclusionByFilingStatus) {
  struct Case {
    int Box;  // 0: none
    double Exclusion;
    double Line26;
  };
  const Case cases[] = {{3, 100, 50}, {4, 200, 0}, {5, 100, 50}, {7, 100, 50}, {0, 100, 50}};
  for (const Case& c : cases) {
    Fresh();
    if (c.Box != 0) Line(c.Box) = 1;
    Line(9) = 1;
    Common(kCommonDividendIncome) = 150;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(Line(25), 150);
    EXPECT_EQ(Line(130), c.Exclusion) << "box " << c.Box;
    EXPECT_EQ(Line(26), c.Line26) << "box " << c.Box;
  }
}

TEST_F(Form1040Calc, IncomeAdjustmentsAndTheSumsPosted) {
  // The amounts are chosen so that a line left out or counted twice changes the totals checked
  // below.
  Single();
  Line(23) = 20000;
  Common(kCommonInterestIncome) = 300;
  Common(kCommonDividendIncome) = 500;
  Line(27) = 100;
  Line(28) = 200;
  Common(kCommonBusinessIncome) = 1000;
  Common(kCommonCapitalGain) = -500;
  Line(32) = 50;
  Line(33) = 60;
  Line(34) = 700;  // totals received: not income themselves
  Line(38) = 1000;
  Line(40) = 2000;
  Line(35) = 70;
  Common(kCommonSupplementalIncome) = 80;
  Common(kCommonFarmIncome) = 90;
  Line(39) = 110;
  Line(41) = 120;
  Line(43) = 130;
  Line(46) = 10;
  Line(47) = 20;
  Line(48) = 30;
  Line(49) = 5;  // inside line 26, not an adjustment of its own
  Line(50) = 40;
  Line(51) = 50;
  Line(52) = 60;
  Common(kCommonMarriedCoupleDeduction) = 70;
  ComputeForm1040(WorkInMemory());

  // Dividends of 500 less the exclusion of 100; the interest of 300 is not part of this line.
  EXPECT_EQ(Line(26), 400);
  EXPECT_EQ(Line(44), 22210);
  // Total income of 22,210 without the unemployment of 110 and the social security of 120. The
  // next sum puts the 110 back, giving 22,090.
  EXPECT_EQ(Common(kCommonIncomeBeforeBenefits), 21980);
  EXPECT_EQ(Common(kCommonIncomeWithUnemployment), 22090);
  EXPECT_EQ(Line(54), 280);
  // The adjustments of 280 without the married couple's deduction of 70.
  EXPECT_EQ(Common(kCommonOtherAdjustments), 210);
  EXPECT_EQ(Line(56), 21930);
  EXPECT_EQ(Line(58), 21930);
  EXPECT_EQ(Common(kCommonAdjustedGrossIncome), 21930);
  EXPECT_EQ(Line(62), 21930);
  EXPECT_EQ(Line(64), 20930);
  EXPECT_EQ(Common(kCommonTaxableIncome), 20930);
  // The status and exemption notices both begin with these words, so one search rules out both.
  EXPECT_FALSE(SawOnScreen("NO entry"));
  EXPECT_FALSE(SawOnScreen(kCapitalGainNotice));
}

TEST_F(Form1040Calc, AdjustedGrossIncomeBelowZeroIsZero) {
  Single();
  Line(23) = 1000;
  Line(46) = 5000;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(44), 1000);
  EXPECT_EQ(Line(56), 0);
  EXPECT_EQ(Common(kCommonAdjustedGrossIncome), 0);
  EXPECT_EQ(Line(64), 0);
  EXPECT_EQ(Line(65), 0);
}

TEST_F(Form1040Calc, ItemizedAndCharitableDeductions) {
  // Wages 11,000; Schedule A's itemized deductions (line 34a) and the
  // charitable deduction of a filer who does not itemize (line 34b).
  struct Case {
    const char* Name;
    double Itemized, Charitable;
    bool Notice;
    double Line35, Taxable;
  };
  const Case cases[] = {
      {"neither: no notice", 0, 0, false, 11000, 10000},
      {"charitable only: no notice", 0, 300, false, 10700, 9700},
      {"itemized deductions only: no notice", 2000, 0, false, 9000, 8000},
      {"both: the notice, and line 34a is used", 2000, 300, true, 9000, 8000},
  };
  for (const Case& c : cases) {
    Fresh();
    Single();
    Line(23) = 11000;
    Common(kCommonItemizedDeductions) = c.Itemized;
    Line(61) = c.Charitable;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(SawOnScreen(kDeductionNotice), c.Notice) << c.Name;
    EXPECT_EQ(Line(62), c.Line35) << c.Name;
    EXPECT_EQ(Line(64), c.Taxable) << c.Name;
  }
}

TEST_F(Form1040Calc, UnlimitedTaxableIncomeIsLine37BeforeLines32To37AreLimitedTo0) {
  // Single, one exemption; each of lines 32, 35 and 37 in turn limited to
  // 0, with and without a capital loss taken in.
  struct Case {
    const char* Name;
    double Wages, Adjustment, Itemized, CapitalResult;
    double BeforeFloors;
  };
  // BeforeFloors is wages less adjustment, plus the capital result, less itemized deductions and
  // 1,000, with no limit on the way. For the last row: 1,500 - 1,000 - 3,000 - 0 - 1,000 = -3,500.
  const Case cases[] = {
      {"above 0: line 37 itself", 11000, 0, 300, 0, 9700},
      {"a gain taken in", 11000, 0, 300, 2000, 11700},
      {"line 37 below 0", 500, 0, 0, 0, -500},
      {"line 35 below 0", 1500, 0, 2000, 0, -1500},
      {"line 32 below 0", 1000, 5000, 0, 0, -5000},
      {"a loss takes line 37 to 0", 1500, 0, 0, -1200, -700},
      {"a loss takes line 32 below 0", 1500, 1000, 0, -3000, -3500},
  };
  for (const Case& c : cases) {
    Fresh();
    Single();
    Line(23) = c.Wages;
    Line(46) = c.Adjustment;
    Common(kCommonItemizedDeductions) = c.Itemized;
    ComputeForm1040(WorkInMemory());
    const double withoutResult = Line(64);
    Common(kCommonCapitalGain) = c.CapitalResult;
    ComputeForm1040(WorkInMemory());
    EXPECT_EQ(Common(kCommonTaxableIncomeUnlimited), c.BeforeFloors) << c.Name;
    if (Line(64) > 0) {
      EXPECT_EQ(Common(kCommonTaxableIncomeUnlimited), Line(64)) << c.Name;
    }
    // Less the capital result and not below 0, it is the taxable income
    // the return has without that result.
    EXPECT_EQ(std::max(0.0, Common(kCommonTaxableIncomeUnlimited) - Line(30)), withoutResult) << c.Name;
  }
}

TEST_F(Form1040Calc, TaxFromTheTableUpTo50000AndFromTheSchedulesAbove) {
  struct Case {
    int Box;
    double Taxable;
    double Table;
    double Schedules;
  };
  // For a single filer, 8,500 over 41,500 at 42% is 3,570, so 50,000 gives 13,889. Above that,
  // income counts in steps of 50 rounded down: 50,049.99 is taxed as 50,000, and 50,050 adds 21.
  const Case cases[] = {
      // Schedule X: 10,319 + 42% over 41,500; the 50-dollar step below.
      {3, 50000, 13889, 0},
      {3, 50000.01, 0, 13889},
      {3, 50049.99, 0, 13889},
      {3, 50050, 0, 13910},
      // Schedule Y joint (and qualifying widow(er)): 9,772 + 38% over 45,800.
      {4, 50000, 11368, 0},
      {7, 50000, 11368, 0},
      {3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    Line(c.Box) = 1;
    Line(9) = 1;
    TaxableIncome(c.Taxable);
    ComputeForm1040(WorkInMemory());
    // Exact equality holds even with cents: 50,000.01 and 51,000.01 lie in the same power-of-two
    // range of a double, so adding 1,000 and taking it off loses nothing.
    EXPECT_EQ(Line(64), c.Taxable);
    EXPECT_EQ(Line(66), c.Table) << c.Taxable;
    EXPECT_EQ(Line(67), c.Schedules) << c.Taxable;
    EXPECT_EQ(Line(65), c.Table + c.Schedules) << c.Taxable;
  }
}

TEST_F(Form1040Calc, TaxAdjustmentAndScheduleGTax) {
  Single();
  TaxableIncome(20000);
  Line(form1040::kTaxAdjustmentStorage) = -25;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(66), 3205);
  EXPECT_EQ(Line(65), 3180);
  EXPECT_EQ(Line(73), 3180);

  // Schedule G's tax replaces the tax; the adjustment has no effect.
  Common(kCommonScheduleGTax) = 2500;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(65), 2500);
  EXPECT_EQ(Line(66), 0);
  EXPECT_EQ(Line(67), 0);
  EXPECT_EQ(Line(68), 2500);

  // The same over 50,000: both box figures are cleared.
  TaxableIncome(60000);
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(65), 2500);
  EXPECT_EQ(Line(66), 0);
  EXPECT_EQ(Line(67), 0);
}

TEST_F(Form1040Calc, AdditionalTaxesCreditsAndOtherTaxes) {
  Single();
  TaxableIncome(20000);  // tax 3,205
  Line(70) = 10;
  Line(72) = 20;
  Common(kCommonChildCareCredit) = 2000;
  Line(76) = 1500;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(69), 30);
  EXPECT_EQ(Line(73), 3235);
  EXPECT_EQ(Line(79), 3500);
  EXPECT_EQ(Line(80), -265);
  EXPECT_EQ(Line(88), 0);

  Line(76) = 0;
  Line(81) = 100;
  Line(83) = 40;
  Line(86) = 60;
  Common(kCommonSelfEmploymentTax) = 500;
  Line(91) = 7;
  Line(94) = 3;
  ComputeForm1040(WorkInMemory());
  EXPECT_EQ(Line(80), 1235);
  EXPECT_EQ(Line(82), 100);
  EXPECT_EQ(Line(87), 200);
  EXPECT_EQ(Line(88), 1035);
  EXPECT_EQ(Line(95), 1035 + 500 + 7 + 3);
}

TEST_F(Form1040Calc, RefundAppliedOverpaymentAndPenalty) {
  struct Case {
    double Tax;
    double Paid;
    double Applied;
    double Penalty;
    double Overpaid, Refund, AppliedAfter, Owed;
  };
  // What is to be applied is first cut to the overpayment, the penalty then comes out of what is
  // left, and any shortfall is owed. In the fourth row 300 - 400 leaves 100 owed; when tax exceeds
  // payments, the penalty is added instead: 300 + 50 = 350.
  const Case cases[] = {
      {1000, 1300, 500, 0, 300, 0, 300, 0},
      {1000, 1300, 100, 0, 300, 200, 100, 0},
      {1000, 1300, 0, 50, 300, 250, 0, 0},
      {1000, 1300, 0, 400, 300, 0, 0, 100},
      {1000, 1300, 100, 50, 300, 150, 100, 0},
      // The whole overpayment applied: the penalty is owed.
      {1000, 1300, 300, 50, 300, 0, 300, 50},
      {1300, 1000, 0, 50, 0, 0, 0, 350},
      // Equal: nothing overpaid, what was to be applied is cleared.
      {1000, 1000, 100, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    Single();
    Line(91) = c.Tax;  // no income: the whole tax from line 52
    Line(97) = c.Paid;
    Line(108) = c.Applied;
    Line(110) = c.Penalty;
    ComputeForm1040(WorkInMemory());
    const std::string where = std::to_string(c.Tax) + " " + std::to_string(c.Paid) + " " + std::to_string(c.Applied) +
                              " " + std::to_string(c.Penalty);
    EXPECT_EQ(Line(95), c.Tax) << where;
    EXPECT_EQ(Line(104), c.Paid) << where;
    EXPECT_EQ(Line(106), c.Overpaid) << where;
    EXPECT_EQ(Line(107), c.Refund) << where;
    EXPECT_EQ(Line(108), c.AppliedAfter) << where;
    EXPECT_EQ(Line(109), c.Owed) << where;
  }
}

TEST_F(Form1040Calc, NoticesComeInTheOrderOfTheSteps) {
  // With no status box and no exemption already missing on a fresh form, unequal distributions and
  // both kinds of deduction bring out all four notices in a single calculation.
  Common(kCommonScheduleBDistributions) = 1000;
  Common(kCommonScheduleDDistributions) = 900;
  Common(kCommonItemizedDeductions) = 10;
  Line(61) = 10;
  ComputeForm1040(WorkInMemory());
  std::vector<std::string> seen;
  for (const std::string& row : Headless().Transcript()) {
    for (const char* notice : {kStatusNotice, kExemptionsNotice, kCapitalGainNotice, kDeductionNotice})
      if (row.find(notice) != std::string::npos) seen.push_back(notice);
  }
  // Comparing the whole list checks more than the order: a notice shown twice or left out fails as
  // well.
  EXPECT_EQ(seen, (std::vector<std::string>{kStatusNotice, kExemptionsNotice, kCapitalGainNotice, kDeductionNotice}));
}

TEST_F(Form1040Calc, AnUntouchedFormWithoutEarlierResultsComputesToZero) {
  ComputeForm1040(WorkInMemory());
  for (int line = 2; line <= 110; ++line) {
    if (line == 130) continue;
    EXPECT_EQ(Line(line), 0) << "line " << line;
  }
  EXPECT_EQ(Line(130), 100);
  for (int line : {10, 11, 12, 44, 45, 49}) EXPECT_EQ(Common(line), 0) << "common " << line;
}

// The supplied data file and template: which lines the user may change, the
// places the listing and the print write into, and no line the calculation
// needs left empty.
using Form1040SuppliedFile = Form1040Fixture;

TEST_F(Form1040SuppliedFile, FlagsOpenWhatTheUserGivesAndCloseComputedLines) {
  EXPECT_EQ(FormSheet.LineCount, 123);
  // The end marker sits in the record after the last counted line.
  EXPECT_EQ(Text(124).substr(0, 3), "END");
  const std::set<int> amounts = {3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 18,  23,  27,  28,  32,  33, 34, 35,
                                 38, 39, 40, 41, 43, 46, 47, 48, 49, 50, 51, 52, 60,  61,  70,  71,  72,  76, 77, 78,
                                 81, 83, 84, 85, 86, 91, 92, 93, 94, 97, 98, 99, 100, 101, 102, 103, 108, 110};
  const std::set<int> texts = {4, 5, 6, 7, 16, 19, 20, 43, 120, 121, 122, 123};
  // Every line is held against both sets, so a flag set where it should not be fails just like a
  // missing one.
  for (int line = 1; line <= 123; ++line) {
    EXPECT_EQ((Flags[line] & AmountChangeable) != 0, amounts.count(line) == 1) << "line " << line;
    EXPECT_EQ((Flags[line] & DescriptionChangeable) != 0, texts.count(line) == 1) << "line " << line;
  }
  // Text records are listed without an amount.
  for (int line = 112; line <= 123; ++line) EXPECT_NE(Flags[line] & TextOnly, 0) << "line " << line;
}

TEST_F(Form1040SuppliedFile, DescriptionsLeaveTheirWrittenPlacesBlank) {
  // Positions count from 1 and include both ends: 23 to 32 is ten characters.
  struct Place {
    int Line;
    size_t First, Last;
  };
  const Place places[] = {{3, 6, 8},     {4, 6, 8},     {5, 6, 8},     {6, 6, 8},    {7, 6, 8},   {4, 38, 53},
                          {5, 38, 53},   {6, 31, 58},   {7, 53, 54},   {16, 4, 56},  {19, 4, 56}, {20, 4, 56},
                          {25, 23, 32},  {25, 47, 52},  {39, 38, 55},  {41, 43, 55}, {43, 4, 53}, {109, 42, 44},
                          {109, 46, 55}, {117, 38, 47}, {120, 38, 47}, {120, 64, 66}};
  for (const Place& p : places) {
    const size_t count = p.Last - p.First + 1;
    // Chars() returns fewer characters when a description ends early, so one too short for its
    // place fails here too.
    EXPECT_EQ(Chars(p.Line, p.First, count), std::string(count, ' ')) << "line " << p.Line << " at " << p.First;
  }
  for (int line = 2; line <= 110; ++line) {
    EXPECT_EQ(Text(line).size(), 59u) << "line " << line;
    EXPECT_FALSE(IsBlankDescription(Text(line))) << "line " << line << " would list as an empty line";
  }
  for (int line = 112; line <= 123; ++line) EXPECT_EQ(Text(line).size(), 67u) << "line " << line;
  // Lines shown by their first 48 characters have nothing after them.
  for (int line = 2; line <= 110; ++line) {
    if (Flags[line] & ShortDescription) {
      // Characters 49 to 59, the rest of a 59-character description; text there would be lost when
      // the line is listed.
      EXPECT_EQ(Chars(line, 49, 11), std::string(11, ' ')) << "line " << line;
    }
  }
  // The inner-column line after line 26 is shown by its first 39.
  EXPECT_EQ(Chars(49, 40, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace qb
