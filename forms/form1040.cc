// Form 1040's calculation: filing status, exemptions, income, adjustments,
// deductions, tax, credits, payments, and the refund or amount owed.
#include "forms/form1040.h"

#include <array>
#include <cmath>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "calc/tax_table.h"
#include "forms/form1040_screens.h"
#include "output/output_settings.h"
#include "store/form_store.h"

namespace qb {

namespace {

double& Line(int n) { return FormSheet.Lines[n].Amount; }
double& Common(int n) { return CommonAmount(n); }

double Positive(double value) { return value > 0 ? value : 0; }

// Above this taxable income the tax counts as coming from the rate
// schedules instead of the tax table (the figure is the same lookup).
constexpr double kTaxTableLimit = 50000;
constexpr double kExemptionAmount = 1000;
constexpr double kDividendExclusion = 100;
constexpr double kJointDividendExclusion = 200;
constexpr int kJointReturn = 2;

}  // namespace

void ComputeForm1040StatusAndExemptions() {
  // Filing status from the five boxes: within a group the first box, and
  // the higher group wins.
  double& status = Common(kCommonFilingStatus);
  status = 0;
  if (Line(3) != 0)
    status = 1;
  else if (Line(4) != 0)
    status = 2;
  if (Line(5) != 0)
    status = 3;
  else if (Line(6) != 0)
    status = 4;
  if (Line(7) != 0) status = 5;
  CheckFilingStatus();

  // Exemptions: the boxes and the two counts, as a whole number.
  Line(kForm1040Exemptions) = std::trunc(SumLines(kForm1040Exemptions, 9, 20));
  if (Line(kForm1040Exemptions) <= 0) ReportMissingEntry("EXEMPTIONS (1040)");
}

void ComputeForm1040Amounts() {
  const double status = Common(kCommonFilingStatus);

  // Results posted by the other forms.
  Line(24) = Positive(Common(kCommonInterestIncome));
  Line(kForm1040Dividends) = Positive(Common(kCommonDividendIncome));
  Line(29) = Common(kCommonBusinessIncome);
  Line(30) = Common(kCommonCapitalGain);
  Line(36) = Common(kCommonSupplementalIncome);
  Line(90) = Common(kCommonSelfEmploymentTax);
  Line(53) = Common(kCommonMarriedCoupleDeduction);
  Line(68) = Common(kCommonScheduleGTax);
  Line(75) = Common(kCommonChildCareCredit);
  Line(37) = Common(kCommonFarmIncome);
  // The worksheets' figures replace what the user typed only when there
  // are any.
  if (Common(kCommonOtherPensionsReceived) != 0) Line(34) = Common(kCommonOtherPensionsReceived);
  if (Common(kCommonOtherPensionsTaxable) != 0) Line(35) = Common(kCommonOtherPensionsTaxable);
  if (Common(kCommonUnemploymentReceived) != 0) Line(38) = Common(kCommonUnemploymentReceived);
  if (Common(kCommonUnemploymentTaxable) != 0) Line(39) = Common(kCommonUnemploymentTaxable);
  if (Common(kCommonSocialSecurityReceived) != 0) Line(40) = Common(kCommonSocialSecurityReceived);
  if (Common(kCommonSocialSecurityTaxable) != 0) Line(41) = Common(kCommonSocialSecurityTaxable);

  Line(31) = 0;
  Line(59) = Positive(Common(kCommonItemizedDeductions));

  // Line 14: 40 percent of the capital gain distributions of Schedule B when
  // Schedule D has none and no result; otherwise the two schedules must
  // agree. The factor is 0.4 in single precision, as every decimal factor
  // of the tax rules.
  const double distributionsB = Common(kCommonScheduleBDistributions);
  const double distributionsD = Common(kCommonScheduleDDistributions);
  if (distributionsB > 0 && distributionsD == 0 && Common(kCommonCapitalGain) == 0) {
    Line(31) = distributionsB * static_cast<double>(0.4f);
  } else if (distributionsD != distributionsB) {
    NoticeCapitalGainCheck();
  }

  // Dividend exclusion.
  Line(kForm1040DividendExclusion) = status == kJointReturn ? kJointDividendExclusion : kDividendExclusion;
  Line(26) = Positive(Line(kForm1040Dividends) - Line(kForm1040DividendExclusion));

  // Total income: lines 26 to 43 hold the totals received of lines 17a, 20a
  // and 21a too, which only their taxable amounts may count.
  Line(44) = SumLines(44, 26, 43);
  Line(44) = Line(23) + Line(44) - Line(40) - Line(38) - Line(34) + Line(24);
  // The income sums the worksheets for lines 20b and 21b start from.
  double& incomeSum = Common(kCommonIncomeBeforeBenefits);
  double& incomeWithUnemployment = Common(kCommonIncomeWithUnemployment);
  incomeSum = Line(23) + Line(24) + SumLines(0, 26, 33) + SumLines(0, 35, 37);
  incomeWithUnemployment = incomeSum;
  incomeSum = incomeSum + Line(43);
  incomeWithUnemployment = incomeWithUnemployment + Line(39) + Line(43);

  // Adjustments (line 49 is an inner figure, not an adjustment of its own)
  // and adjusted gross income.
  Line(54) = SumLines(54, 46, 53) - Line(49);
  Common(kCommonOtherAdjustments) = SumLines(0, 46, 48) + SumLines(0, 50, 52);
  Line(56) = Positive(Line(44) - Line(54));

  Line(58) = Line(56);
  if (Line(59) != 0 && Line(61) != 0) NoticeDeductionConflict();
  Common(kCommonAdjustedGrossIncome) = Line(56);

  Line(62) = Positive(Line(59) > 0 ? Line(58) - Line(59) : Line(58) - Line(61));
  Line(63) = Line(kForm1040Exemptions) * kExemptionAmount;
  Line(64) = Positive(Line(62) - Line(63));
  Common(kCommonTaxableIncome) = Line(64);

  // Tax: shown as from the table up to 50,000, from the rate schedules
  // above; a return without a filing status is taxed as single. Schedule
  // G's tax replaces both and the adjustment.
  const std::array<double, kTaxColumns + 1> taxes = ComputeTaxFromTable(Line(64));
  Line(66) = taxes[TaxColumnOfStatus(static_cast<int>(status))];
  Line(67) = 0;
  if (Line(64) > kTaxTableLimit) {
    Line(67) = Line(66);
    Line(66) = 0;
  }
  Line(kForm1040Tax) = Line(67) != 0 ? Line(67) : Line(66);
  if (Line(kTaxAdjustmentLine) != 0) Line(kForm1040Tax) = Line(kForm1040Tax) + Line(kTaxAdjustmentLine);
  if (Line(68) != 0) {
    Line(kForm1040Tax) = Line(68);
    Line(66) = 0;
    Line(67) = 0;
  }

  // Additional taxes and credits.
  Line(69) = SumLines(69, 70, 72);
  Line(73) = Line(kForm1040Tax) + Line(69);
  Line(79) = SumLines(79, 75, 78);
  Line(80) = Line(73) - Line(79);
  Line(82) = SumLines(82, 83, 86);
  Line(87) = Line(81) + Line(82);
  Line(88) = Positive(Line(80) - Line(87));

  // Total tax (line 89, a heading, is inside the range) and payments.
  Line(95) = SumLines(95, 88, 94);
  Line(104) = SumLines(104, 97, 103);

  // Refund or amount owed. What is applied to next year cannot exceed the
  // overpayment.
  if (Line(104) > Line(95)) {
    Line(106) = Line(104) - Line(95);
    Line(109) = 0;
    Line(107) = Line(106) - Line(108);
    if (Line(107) < 0) {
      Line(108) = Line(106);
      Line(107) = 0;
    }
  } else {
    Line(109) = Line(95) - Line(104);
    Line(106) = 0;
    Line(107) = 0;
    Line(108) = 0;
  }
  // The penalty is added to the amount owed, or taken from the refund; a
  // penalty larger than the refund leaves the rest owed.
  if (Line(110) > 0 && Line(107) == 0) {
    Line(109) = Line(109) + Line(110);
    return;
  }
  if (Line(110) > 0 && Line(107) > 0) Line(107) = Line(107) - Line(110);
  if (Line(107) < 0) {
    Line(109) = -Line(107);
    Line(107) = 0;
  }
}

void ComputeForm1040() {
  ComputeForm1040StatusAndExemptions();
  ComputeForm1040Amounts();
}

namespace {

// The first page asks for the tax adjustment; when it goes onto the
// pre-printed IRS form it has no header.
HeaderAnswer AskBeforeForm1040Page(int pageNumber) {
  if (pageNumber != 1) return HeaderAnswer::GoOn;
  if (AskTaxAdjustment(kTaxAdjustmentLine)) return HeaderAnswer::StartOver;
  return OutputSettings.UsePrintedForm ? HeaderAnswer::NoHeader : HeaderAnswer::GoOn;
}

// On the printer: the IRS layout ends after line 123 and breaks after line
// 56; the work copy breaks after lines 52 and 104 with the page counted as
// full.
const ForcedBreak kForm1040Breaks[] = {
    {.Line = 123, .Layout = InLayout::Irs, .StopListing = true},
    {.Line = 56, .Layout = InLayout::Irs},
    {.Line = 52, .Layout = InLayout::Work, .PageLinesBefore = 60},
    {.Line = 104, .Layout = InLayout::Work, .PageLinesBefore = 59},
};

}  // namespace

const FormEntry kForm1040Entry{
    .Slot = kForm1040Slot,
    .Stem = "TX1040",
    .Title = "1  Form 1040",
    .Listing = Form1040Listing,
    .Change = Form1040Change,
    .PageLength = 60,
    .ForcedBreaks = kForm1040Breaks,
    .EndsWithStamps = true,
    .AskBeforePage = AskBeforeForm1040Page,
    .HeaderTitle = TitleStyle::TitleLine,
    .WorkSecondPageHeaderLines = 1,
    .OffersPrintedForm = true,
    .FirstTextRecord = kForm1040FirstTextLine,
    // The boxes of filing status 2 to 5 carry a name or a year.
    .CheckBoxesWithText = {4, 7},
};

}  // namespace qb
