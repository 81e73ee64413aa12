// Form 1040's calculation: filing status, exemptions, income, adjustments,
// deductions, tax, credits, payments, and the refund or amount owed.
#include "forms/form1040.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "calc/cross_form.h"
#include "forms/return_checks.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "calc/tax_table.h"
#include "console/amount.h"
#include "core/state.h"
#include "forms/form1040_screens.h"
#include "forms/worksheet_17b.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_21b.h"
#include "output/output_settings.h"
#include "store/form_store.h"

namespace qb {

using namespace form1040;

namespace {

double Positive(double value) { return value > 0 ? value : 0; }

// A line of Form 1040 and the Common File amount its worksheet posts.
struct WorksheetFigure {
  int Line;
  int Posted;
};

// The figures a worksheet posts replace what the user typed on Form 1040
// only when they are not 0, so that a figure typed without the worksheet
// stays. A return computed as a whole with the worksheet among its forms
// takes them whatever they are: a 0 the worksheet now computes replaces
// the figure of an earlier round.
void TakeWorksheetFigures(FormIndex worksheet, std::initializer_list<WorksheetFigure> figures) {
  const std::vector<FormIndex>& whole = UnattendedListing.WholeReturnForms;
  const bool inWholeReturn = std::find(whole.begin(), whole.end(), worksheet) != whole.end();
  for (const WorksheetFigure& f : figures)
    if (inWholeReturn || CommonAmount(f.Posted) != 0) LineAmount(f.Line) = CommonAmount(f.Posted);
}

// Above this taxable income the tax counts as coming from the rate
// schedules instead of the tax table (the figure is the same lookup).
constexpr double kTaxTableLimit = 50000;
constexpr double kExemptionAmount = 1000;

}  // namespace

void ComputeForm1040StatusAndExemptions() {
  // Filing status from the five boxes: within a group the first box, and
  // the higher group wins.
  FilingStatus status = FilingStatus::None;
  if (LineAmount(kSingleBoxLine1) != 0)
    status = FilingStatus::Single;
  else if (LineAmount(kJointReturnBoxLine2) != 0)
    status = FilingStatus::JointReturn;
  if (LineAmount(kSeparateReturnBoxLine3) != 0)
    status = FilingStatus::SeparateReturn;
  else if (LineAmount(kHeadOfHouseholdBoxLine4) != 0)
    status = FilingStatus::HeadOfHousehold;
  if (LineAmount(kWidowBoxLine5) != 0) status = FilingStatus::Widow;
  CommonAmount(kCommonFilingStatus) = FigureOf(status);
  CheckFilingStatus();

  // Line 6e: the boxes and the two counts of 6a to 6d, as a whole number.
  LineAmount(kExemptionsLine6e) =
      std::trunc(SumLines(kExemptionsLine6e, kYourselfBoxLine6a, kSecondDependentsTextLine6d));
  if (LineAmount(kExemptionsLine6e) <= 0) ReportMissingEntry("EXEMPTIONS (1040)");
}

void ComputeForm1040Amounts() {
  const FilingStatusAmounts& byStatus = AmountsOf(FilingStatusOf(CommonAmount(kCommonFilingStatus)));

  // Results posted by the other forms.
  LineAmount(kInterestLine8) = Positive(CommonAmount(kCommonInterestIncome));
  LineAmount(kDividendsLine9a) = Positive(CommonAmount(kCommonDividendIncome));
  LineAmount(kBusinessIncomeLine12) = CommonAmount(kCommonBusinessIncome);
  LineAmount(kCapitalGainLine13) = CommonAmount(kCommonCapitalGain);
  LineAmount(kSupplementalIncomeLine18) = CommonAmount(kCommonSupplementalIncome);
  LineAmount(kSelfEmploymentTaxLine51) = CommonAmount(kCommonSelfEmploymentTax);
  LineAmount(kMarriedCoupleDeductionLine30) = CommonAmount(kCommonMarriedCoupleDeduction);
  LineAmount(kScheduleGTaxLine38) = CommonAmount(kCommonScheduleGTax);
  LineAmount(kChildCareCreditLine41) = CommonAmount(kCommonChildCareCredit);
  LineAmount(kFarmIncomeLine19) = CommonAmount(kCommonFarmIncome);
  // The worksheets' figures of lines 17a to 21b.
  TakeWorksheetFigures(kWorksheet17bSlot, {{kOtherPensionsReceivedLine17a, kCommonOtherPensionsReceived},
                                           {kOtherPensionsTaxableLine17b, kCommonOtherPensionsTaxable}});
  TakeWorksheetFigures(kWorksheet20bSlot, {{kUnemploymentReceivedLine20a, kCommonUnemploymentReceived},
                                           {kUnemploymentTaxableLine20b, kCommonUnemploymentTaxable}});
  TakeWorksheetFigures(kWorksheet21bSlot, {{kSocialSecurityReceivedLine21a, kCommonSocialSecurityReceived},
                                           {kSocialSecurityTaxableLine21b, kCommonSocialSecurityTaxable}});

  LineAmount(kCapitalGainDistributionsLine14) = 0;
  LineAmount(kItemizedDeductionsLine34a) = Positive(CommonAmount(kCommonItemizedDeductions));

  // Line 14: 40 percent of the capital gain distributions of Schedule B when
  // Schedule D has none and no result; otherwise the two schedules must
  // agree. The factor is 0.4 in single precision, as every decimal factor
  // of the tax rules.
  const double distributionsB = CommonAmount(kCommonScheduleBDistributions);
  const double distributionsD = CommonAmount(kCommonScheduleDDistributions);
  if (distributionsB > 0 && distributionsD == 0 && CommonAmount(kCommonCapitalGain) == 0) {
    LineAmount(kCapitalGainDistributionsLine14) = distributionsB * static_cast<double>(0.4f);
  } else if (distributionsD != distributionsB) {
    NoticeCapitalGainCheck();
  }

  // Line 9b, the dividend exclusion, and line 9c.
  LineAmount(kDividendExclusionStorage) = byStatus.DividendExclusion;
  LineAmount(kTaxableDividendsLine9c) = Positive(LineAmount(kDividendsLine9a) - LineAmount(kDividendExclusionStorage));

  // Line 23, total income: lines 9c to 22 hold the totals received of lines
  // 17a, 20a and 21a too, which only their taxable amounts may count.
  LineAmount(kTotalIncomeLine23) = SumLines(kTotalIncomeLine23, kTaxableDividendsLine9c, kOtherIncomeLine22);
  LineAmount(kTotalIncomeLine23) =
      LineAmount(kWagesLine7) + LineAmount(kTotalIncomeLine23) - LineAmount(kSocialSecurityReceivedLine21a) -
      LineAmount(kUnemploymentReceivedLine20a) - LineAmount(kOtherPensionsReceivedLine17a) + LineAmount(kInterestLine8);
  // The income sums the worksheets for lines 20b and 21b start from: lines
  // 7 to 16, 17b to 19 and 22, with line 20b for the worksheet of 21b.
  const double incomeSum = LineAmount(kWagesLine7) + LineAmount(kInterestLine8) +
                           SumLines(kScratchLine, kTaxableDividendsLine9c, kFullyTaxablePensionsLine16) +
                           SumLines(kScratchLine, kOtherPensionsTaxableLine17b, kFarmIncomeLine19);
  CommonAmount(kCommonIncomeBeforeBenefits) = incomeSum + LineAmount(kOtherIncomeLine22);
  CommonAmount(kCommonIncomeWithUnemployment) =
      incomeSum + LineAmount(kUnemploymentTaxableLine20b) + LineAmount(kOtherIncomeLine22);

  // Line 31, the adjustments (the 1985 IRA payments are an inner figure of
  // line 26, not an adjustment of their own), and line 32, adjusted gross
  // income. The worksheets take lines 24 to 29 without the 1985 payments.
  LineAmount(kTotalAdjustmentsLine31) =
      SumLines(kTotalAdjustmentsLine31, kMovingExpenseLine24, kMarriedCoupleDeductionLine30) -
      LineAmount(kIraPayments1985Line26);
  CommonAmount(kCommonOtherAdjustments) = SumLines(kScratchLine, kMovingExpenseLine24, kIraDeductionLine26) +
                                          SumLines(kScratchLine, kKeoghPaymentsLine27, kAlimonyPaidLine29);
  LineAmount(kAdjustedGrossIncomeLine32) =
      Positive(LineAmount(kTotalIncomeLine23) - LineAmount(kTotalAdjustmentsLine31));

  LineAmount(kAdjustedGrossIncomeLine33) = LineAmount(kAdjustedGrossIncomeLine32);
  if (LineAmount(kItemizedDeductionsLine34a) != 0 && LineAmount(kCharitableContributionsLine34b) != 0)
    NoticeDeductionConflict();
  CommonAmount(kCommonAdjustedGrossIncome) = LineAmount(kAdjustedGrossIncomeLine32);

  // Lines 35 to 37: less line 34a or 34b, less the exemptions.
  const double deductionTaken = LineAmount(kItemizedDeductionsLine34a) > 0
                                    ? LineAmount(kItemizedDeductionsLine34a)
                                    : LineAmount(kCharitableContributionsLine34b);
  LineAmount(kIncomeLessDeductionsLine35) = Positive(LineAmount(kAdjustedGrossIncomeLine33) - deductionTaken);
  LineAmount(kExemptionAmountLine36) = LineAmount(kExemptionsLine6e) * kExemptionAmount;
  LineAmount(kTaxableIncomeLine37) =
      Positive(LineAmount(kIncomeLessDeductionsLine35) - LineAmount(kExemptionAmountLine36));
  CommonAmount(kCommonTaxableIncome) = LineAmount(kTaxableIncomeLine37);
  // The same figure with none of lines 32, 35 and 37 limited to 0, in the
  // same order of operations, so that it equals line 37 whenever line 37
  // is above 0. Schedule D takes the capital result back out of it: from
  // line 37 itself that is wrong once the loss has brought line 37 to 0.
  CommonAmount(kCommonTaxableIncomeUnlimited) = LineAmount(kTotalIncomeLine23) - LineAmount(kTotalAdjustmentsLine31) -
                                                deductionTaken - LineAmount(kExemptionAmountLine36);

  // Line 38, the tax: shown as from the table up to 50,000, from the rate
  // schedules above, both for line 37 as it is shown (to the cent); a
  // return without a filing status is taxed as single. Schedule G's tax
  // replaces both and the adjustment.
  const std::array<double, kTaxColumns + 1> taxes = ComputeTaxFromTable(LineAmount(kTaxableIncomeLine37));
  LineAmount(kTableTaxLine38) = taxes[static_cast<size_t>(byStatus.TaxColumn)];
  LineAmount(kRateScheduleTaxLine38) = 0;
  if (ShownCents(LineAmount(kTaxableIncomeLine37)) > kTaxTableLimit) {
    LineAmount(kRateScheduleTaxLine38) = LineAmount(kTableTaxLine38);
    LineAmount(kTableTaxLine38) = 0;
  }
  LineAmount(kTaxLine38) =
      LineAmount(kRateScheduleTaxLine38) != 0 ? LineAmount(kRateScheduleTaxLine38) : LineAmount(kTableTaxLine38);
  if (LineAmount(kTaxAdjustmentStorage) != 0)
    LineAmount(kTaxLine38) = LineAmount(kTaxLine38) + LineAmount(kTaxAdjustmentStorage);
  if (LineAmount(kScheduleGTaxLine38) != 0) {
    LineAmount(kTaxLine38) = LineAmount(kScheduleGTaxLine38);
    LineAmount(kTableTaxLine38) = 0;
    LineAmount(kRateScheduleTaxLine38) = 0;
  }

  // Additional taxes (line 39) and credits (lines 41 to 49).
  LineAmount(kAdditionalTaxesLine39) = SumLines(kAdditionalTaxesLine39, kForm4970TaxLine39, kForm5544TaxLine39);
  LineAmount(kTaxAndAdditionalTaxesLine40) = LineAmount(kTaxLine38) + LineAmount(kAdditionalTaxesLine39);
  LineAmount(kTotalCreditsLine45) =
      SumLines(kTotalCreditsLine45, kChildCareCreditLine41, kPoliticalContributionsCreditLine44);
  LineAmount(kTaxLessCreditsLine46) = LineAmount(kTaxAndAdditionalTaxesLine40) - LineAmount(kTotalCreditsLine45);
  LineAmount(kGeneralBusinessCreditLine48) =
      SumLines(kGeneralBusinessCreditLine48, kForm3800CreditLine48, kForm6478CreditLine48);
  LineAmount(kForeignAndBusinessCreditsLine49) =
      LineAmount(kForeignTaxCreditLine47) + LineAmount(kGeneralBusinessCreditLine48);
  LineAmount(kTaxAfterCreditsLine50) =
      Positive(LineAmount(kTaxLessCreditsLine46) - LineAmount(kForeignAndBusinessCreditsLine49));

  // Line 56, the total tax (lines 50 to 55; the heading between lines 50
  // and 51 is inside the range), and line 64, the payments.
  LineAmount(kTotalTaxLine56) = SumLines(kTotalTaxLine56, kTaxAfterCreditsLine50, kIraTaxLine55);
  LineAmount(kTotalPaymentsLine64) = SumLines(kTotalPaymentsLine64, kTaxWithheldLine57, kInvestmentCompanyCreditLine63);

  // Refund or amount owed. What is applied to next year (line 67) cannot
  // exceed the overpayment.
  if (LineAmount(kTotalPaymentsLine64) > LineAmount(kTotalTaxLine56)) {
    LineAmount(kOverpaidLine65) = LineAmount(kTotalPaymentsLine64) - LineAmount(kTotalTaxLine56);
    LineAmount(kAmountOwedLine68) = 0;
    LineAmount(kRefundLine66) = LineAmount(kOverpaidLine65) - LineAmount(kAppliedToEstimatedTaxLine67);
    if (LineAmount(kRefundLine66) < 0) {
      LineAmount(kAppliedToEstimatedTaxLine67) = LineAmount(kOverpaidLine65);
      LineAmount(kRefundLine66) = 0;
    }
  } else {
    LineAmount(kAmountOwedLine68) = LineAmount(kTotalTaxLine56) - LineAmount(kTotalPaymentsLine64);
    LineAmount(kOverpaidLine65) = 0;
    LineAmount(kRefundLine66) = 0;
    LineAmount(kAppliedToEstimatedTaxLine67) = 0;
  }
  // The penalty is added to the amount owed, or taken from the refund; a
  // penalty larger than the refund leaves the rest owed.
  if (LineAmount(kPenaltyLine68) > 0 && LineAmount(kRefundLine66) == 0) {
    LineAmount(kAmountOwedLine68) = LineAmount(kAmountOwedLine68) + LineAmount(kPenaltyLine68);
    return;
  }
  if (LineAmount(kPenaltyLine68) > 0 && LineAmount(kRefundLine66) > 0)
    LineAmount(kRefundLine66) = LineAmount(kRefundLine66) - LineAmount(kPenaltyLine68);
  if (LineAmount(kRefundLine66) < 0) {
    LineAmount(kAmountOwedLine68) = -LineAmount(kRefundLine66);
    LineAmount(kRefundLine66) = 0;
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
  if (AskTaxAdjustment(kTaxAdjustmentStorage)) return HeaderAnswer::StartOver;
  return OutputSettings.UsePrintedForm ? HeaderAnswer::NoHeader : HeaderAnswer::GoOn;
}

// On the printer: the IRS layout ends after the last preparer text and
// breaks after line 32; the work copy breaks after lines 29 and 64 with the
// page counted as full.
const ForcedBreak kForm1040Breaks[] = {
    {.Line = kLastPreparerText, .Layout = InLayout::Irs, .StopListing = true},
    {.Line = kAdjustedGrossIncomeLine32, .Layout = InLayout::Irs},
    {.Line = kAlimonyPaidLine29, .Layout = InLayout::Work, .PageLinesBefore = 60},
    {.Line = kTotalPaymentsLine64, .Layout = InLayout::Work, .PageLinesBefore = 59},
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
const int kForm1040Posts[] = {kCommonAdjustedGrossIncome,   kCommonTaxableIncome,    kCommonFilingStatus,
                              kCommonIncomeBeforeBenefits,  kCommonOtherAdjustments, kCommonIncomeWithUnemployment,
                              kCommonTaxableIncomeUnlimited};

// Line 22 states the nature and source of the other income.
const NamedAmountLines kForm1040NamedAmounts[] = {
    {{kOtherIncomeLine22, kOtherIncomeLine22}, "the nature and source of the income", "them"},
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
    .FirstTextRecord = kFirstTextRecord,
    // The boxes of filing status 2 to 5 carry a name or a year.
    .CheckBoxesWithText = {kJointReturnBoxLine2, kWidowBoxLine5},
    .NamedAmounts = kForm1040NamedAmounts,
    .InReturn = true,
    .ReadsCommon = kForm1040Reads,
    .PostsCommon = kForm1040Posts,
    .WarningsWhenListed = WarningsOfListedForm,
};

}  // namespace qb
