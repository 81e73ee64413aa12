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
  double status = 0;
  if (LineAmount(3) != 0)
    status = 1;
  else if (LineAmount(4) != 0)
    status = 2;
  if (LineAmount(5) != 0)
    status = 3;
  else if (LineAmount(6) != 0)
    status = 4;
  if (LineAmount(7) != 0) status = 5;
  CommonAmount(kCommonFilingStatus) = status;
  CheckFilingStatus();

  // Exemptions: the boxes and the two counts, as a whole number.
  LineAmount(kForm1040Exemptions) = std::trunc(SumLines(kForm1040Exemptions, 9, 20));
  if (LineAmount(kForm1040Exemptions) <= 0) ReportMissingEntry("EXEMPTIONS (1040)");
}

void ComputeForm1040Amounts() {
  const double status = CommonAmount(kCommonFilingStatus);

  // Results posted by the other forms.
  LineAmount(24) = Positive(CommonAmount(kCommonInterestIncome));
  LineAmount(kForm1040Dividends) = Positive(CommonAmount(kCommonDividendIncome));
  LineAmount(29) = CommonAmount(kCommonBusinessIncome);
  LineAmount(30) = CommonAmount(kCommonCapitalGain);
  LineAmount(36) = CommonAmount(kCommonSupplementalIncome);
  LineAmount(90) = CommonAmount(kCommonSelfEmploymentTax);
  LineAmount(53) = CommonAmount(kCommonMarriedCoupleDeduction);
  LineAmount(68) = CommonAmount(kCommonScheduleGTax);
  LineAmount(75) = CommonAmount(kCommonChildCareCredit);
  LineAmount(37) = CommonAmount(kCommonFarmIncome);
  // The worksheets' figures replace what the user typed only when there
  // are any.
  if (CommonAmount(kCommonOtherPensionsReceived) != 0) LineAmount(34) = CommonAmount(kCommonOtherPensionsReceived);
  if (CommonAmount(kCommonOtherPensionsTaxable) != 0) LineAmount(35) = CommonAmount(kCommonOtherPensionsTaxable);
  if (CommonAmount(kCommonUnemploymentReceived) != 0) LineAmount(38) = CommonAmount(kCommonUnemploymentReceived);
  if (CommonAmount(kCommonUnemploymentTaxable) != 0) LineAmount(39) = CommonAmount(kCommonUnemploymentTaxable);
  if (CommonAmount(kCommonSocialSecurityReceived) != 0) LineAmount(40) = CommonAmount(kCommonSocialSecurityReceived);
  if (CommonAmount(kCommonSocialSecurityTaxable) != 0) LineAmount(41) = CommonAmount(kCommonSocialSecurityTaxable);

  LineAmount(31) = 0;
  LineAmount(59) = Positive(CommonAmount(kCommonItemizedDeductions));

  // Line 14: 40 percent of the capital gain distributions of Schedule B when
  // Schedule D has none and no result; otherwise the two schedules must
  // agree. The factor is 0.4 in single precision, as every decimal factor
  // of the tax rules.
  const double distributionsB = CommonAmount(kCommonScheduleBDistributions);
  const double distributionsD = CommonAmount(kCommonScheduleDDistributions);
  if (distributionsB > 0 && distributionsD == 0 && CommonAmount(kCommonCapitalGain) == 0) {
    LineAmount(31) = distributionsB * static_cast<double>(0.4f);
  } else if (distributionsD != distributionsB) {
    NoticeCapitalGainCheck();
  }

  // Dividend exclusion.
  LineAmount(kForm1040DividendExclusion) = status == kJointReturn ? kJointDividendExclusion : kDividendExclusion;
  LineAmount(26) = Positive(LineAmount(kForm1040Dividends) - LineAmount(kForm1040DividendExclusion));

  // Total income: lines 26 to 43 hold the totals received of lines 17a, 20a
  // and 21a too, which only their taxable amounts may count.
  LineAmount(44) = SumLines(44, 26, 43);
  LineAmount(44) = LineAmount(23) + LineAmount(44) - LineAmount(40) - LineAmount(38) - LineAmount(34) + LineAmount(24);
  // The income sums the worksheets for lines 20b and 21b start from.
  const double incomeSum = LineAmount(23) + LineAmount(24) + SumLines(0, 26, 33) + SumLines(0, 35, 37);
  CommonAmount(kCommonIncomeBeforeBenefits) = incomeSum + LineAmount(43);
  CommonAmount(kCommonIncomeWithUnemployment) = incomeSum + LineAmount(39) + LineAmount(43);

  // Adjustments (line 49 is an inner figure, not an adjustment of its own)
  // and adjusted gross income.
  LineAmount(54) = SumLines(54, 46, 53) - LineAmount(49);
  CommonAmount(kCommonOtherAdjustments) = SumLines(0, 46, 48) + SumLines(0, 50, 52);
  LineAmount(56) = Positive(LineAmount(44) - LineAmount(54));

  LineAmount(58) = LineAmount(56);
  if (LineAmount(59) != 0 && LineAmount(61) != 0) NoticeDeductionConflict();
  CommonAmount(kCommonAdjustedGrossIncome) = LineAmount(56);

  LineAmount(62) = Positive(LineAmount(59) > 0 ? LineAmount(58) - LineAmount(59) : LineAmount(58) - LineAmount(61));
  LineAmount(63) = LineAmount(kForm1040Exemptions) * kExemptionAmount;
  LineAmount(64) = Positive(LineAmount(62) - LineAmount(63));
  CommonAmount(kCommonTaxableIncome) = LineAmount(64);

  // Tax: shown as from the table up to 50,000, from the rate schedules
  // above; a return without a filing status is taxed as single. Schedule
  // G's tax replaces both and the adjustment.
  const std::array<double, kTaxColumns + 1> taxes = ComputeTaxFromTable(LineAmount(64));
  LineAmount(66) = taxes[TaxColumnOfStatus(static_cast<int>(status))];
  LineAmount(67) = 0;
  if (LineAmount(64) > kTaxTableLimit) {
    LineAmount(67) = LineAmount(66);
    LineAmount(66) = 0;
  }
  LineAmount(kForm1040Tax) = LineAmount(67) != 0 ? LineAmount(67) : LineAmount(66);
  if (LineAmount(kTaxAdjustmentLine) != 0)
    LineAmount(kForm1040Tax) = LineAmount(kForm1040Tax) + LineAmount(kTaxAdjustmentLine);
  if (LineAmount(68) != 0) {
    LineAmount(kForm1040Tax) = LineAmount(68);
    LineAmount(66) = 0;
    LineAmount(67) = 0;
  }

  // Additional taxes and credits.
  LineAmount(69) = SumLines(69, 70, 72);
  LineAmount(73) = LineAmount(kForm1040Tax) + LineAmount(69);
  LineAmount(79) = SumLines(79, 75, 78);
  LineAmount(80) = LineAmount(73) - LineAmount(79);
  LineAmount(82) = SumLines(82, 83, 86);
  LineAmount(87) = LineAmount(81) + LineAmount(82);
  LineAmount(88) = Positive(LineAmount(80) - LineAmount(87));

  // Total tax (line 89, a heading, is inside the range) and payments.
  LineAmount(95) = SumLines(95, 88, 94);
  LineAmount(104) = SumLines(104, 97, 103);

  // Refund or amount owed. What is applied to next year cannot exceed the
  // overpayment.
  if (LineAmount(104) > LineAmount(95)) {
    LineAmount(106) = LineAmount(104) - LineAmount(95);
    LineAmount(109) = 0;
    LineAmount(107) = LineAmount(106) - LineAmount(108);
    if (LineAmount(107) < 0) {
      LineAmount(108) = LineAmount(106);
      LineAmount(107) = 0;
    }
  } else {
    LineAmount(109) = LineAmount(95) - LineAmount(104);
    LineAmount(106) = 0;
    LineAmount(107) = 0;
    LineAmount(108) = 0;
  }
  // The penalty is added to the amount owed, or taken from the refund; a
  // penalty larger than the refund leaves the rest owed.
  if (LineAmount(110) > 0 && LineAmount(107) == 0) {
    LineAmount(109) = LineAmount(109) + LineAmount(110);
    return;
  }
  if (LineAmount(110) > 0 && LineAmount(107) > 0) LineAmount(107) = LineAmount(107) - LineAmount(110);
  if (LineAmount(107) < 0) {
    LineAmount(109) = -LineAmount(107);
    LineAmount(107) = 0;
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

namespace {

// The Common File amounts the listing reads and posts.
const int kForm1040Reads[] = {kCommonCampaignFund,           kCommonSpouseCampaignFund,
                              kCommonChildCareCredit,        kCommonItemizedDeductions,
                              kCommonInterestIncome,         kCommonDividendIncome,
                              kCommonBusinessIncome,         kCommonCapitalGain,
                              kCommonSupplementalIncome,     kCommonFarmIncome,
                              kCommonSelfEmploymentTax,      kCommonMarriedCoupleDeduction,
                              kCommonScheduleDDistributions, kCommonScheduleGTax,
                              kCommonScheduleBDistributions, kCommonOtherPensionsReceived,
                              kCommonOtherPensionsTaxable,   kCommonUnemploymentReceived,
                              kCommonUnemploymentTaxable,    kCommonSocialSecurityReceived,
                              kCommonSocialSecurityTaxable,  kCommonTaxExemptInterest,
                              kCommonUnemploymentRepaid};
const int kForm1040Posts[] = {kCommonAdjustedGrossIncome,  kCommonTaxableIncome,    kCommonFilingStatus,
                              kCommonIncomeBeforeBenefits, kCommonOtherAdjustments, kCommonIncomeWithUnemployment};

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
    .InReturn = true,
    .ReadsCommon = kForm1040Reads,
    .PostsCommon = kForm1040Posts,
};

}  // namespace qb
