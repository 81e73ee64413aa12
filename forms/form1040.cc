// Form 1040's calculation: filing status, exemptions, income, adjustments,
// deductions, tax, credits, payments, and the refund or amount owed.
#include "forms/form1040.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "calc/tax_table.h"
#include "console/amount.h"
#include "forms/form1040_screens.h"
#include "forms/return_checks.h"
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
void TakeWorksheetFigures(const FormWork& work, FormIndex worksheet, std::initializer_list<WorksheetFigure> figures) {
  const bool inWholeReturn =
      std::find(work.WholeReturn.begin(), work.WholeReturn.end(), worksheet) != work.WholeReturn.end();
  for (const WorksheetFigure& f : figures)
    if (inWholeReturn || work.CommonAmount(f.Posted) != 0) work[f.Line] = work.CommonAmount(f.Posted);
}

// Above this taxable income the tax counts as coming from the rate
// schedules instead of the tax table (the figure is the same lookup).
constexpr double kTaxTableLimit = 50000;
constexpr double kExemptionAmount = 1000;

// The filing status from the five boxes (posted into the Common File), its
// check, and the number of exemptions on line 6e.
void ComputeStatusAndExemptions(const FormWork& work) {
  // Within a group the first box, and the higher group wins.
  FilingStatus status = FilingStatus::None;
  if (work[kSingleBoxLine1] != 0)
    status = FilingStatus::Single;
  else if (work[kJointReturnBoxLine2] != 0)
    status = FilingStatus::JointReturn;
  if (work[kSeparateReturnBoxLine3] != 0)
    status = FilingStatus::SeparateReturn;
  else if (work[kHeadOfHouseholdBoxLine4] != 0)
    status = FilingStatus::HeadOfHousehold;
  if (work[kWidowBoxLine5] != 0) status = FilingStatus::Widow;
  work.CommonAmount(kCommonFilingStatus) = FigureOf(status);
  CheckFilingStatus(work);

  // Line 6e: the boxes and the two counts of 6a to 6d, as a whole number.
  work[kExemptionsLine6e] =
      std::trunc(SumLines(work, kExemptionsLine6e, kYourselfBoxLine6a, kSecondDependentsTextLine6d));
  if (work[kExemptionsLine6e] <= 0) ReportMissingEntry(work, "EXEMPTIONS (1040)");
}

// The results the other forms posted, the worksheets' figures of lines 17a
// to 21b, and line 14 from the capital gain distributions.
void TakeResultsOfOtherForms(const FormWork& work) {
  work[kInterestLine8] = Positive(work.CommonAmount(kCommonInterestIncome));
  work[kDividendsLine9a] = Positive(work.CommonAmount(kCommonDividendIncome));
  work[kBusinessIncomeLine12] = work.CommonAmount(kCommonBusinessIncome);
  work[kCapitalGainLine13] = work.CommonAmount(kCommonCapitalGain);
  work[kSupplementalIncomeLine18] = work.CommonAmount(kCommonSupplementalIncome);
  work[kSelfEmploymentTaxLine51] = work.CommonAmount(kCommonSelfEmploymentTax);
  work[kMarriedCoupleDeductionLine30] = work.CommonAmount(kCommonMarriedCoupleDeduction);
  work[kScheduleGTaxLine38] = work.CommonAmount(kCommonScheduleGTax);
  work[kChildCareCreditLine41] = work.CommonAmount(kCommonChildCareCredit);
  work[kFarmIncomeLine19] = work.CommonAmount(kCommonFarmIncome);
  TakeWorksheetFigures(work, kWorksheet17bSlot,
                       {{kOtherPensionsReceivedLine17a, kCommonOtherPensionsReceived},
                        {kOtherPensionsTaxableLine17b, kCommonOtherPensionsTaxable}});
  TakeWorksheetFigures(work, kWorksheet20bSlot,
                       {{kUnemploymentReceivedLine20a, kCommonUnemploymentReceived},
                        {kUnemploymentTaxableLine20b, kCommonUnemploymentTaxable}});
  TakeWorksheetFigures(work, kWorksheet21bSlot,
                       {{kSocialSecurityReceivedLine21a, kCommonSocialSecurityReceived},
                        {kSocialSecurityTaxableLine21b, kCommonSocialSecurityTaxable}});

  work[kCapitalGainDistributionsLine14] = 0;
  work[kItemizedDeductionsLine34a] = Positive(work.CommonAmount(kCommonItemizedDeductions));

  // Line 14: 40 percent of the capital gain distributions of Schedule B when
  // Schedule D has none and no result; otherwise the two schedules must
  // agree. The factor is 0.4 in single precision, as every decimal factor
  // of the tax rules.
  const double distributionsB = work.CommonAmount(kCommonScheduleBDistributions);
  const double distributionsD = work.CommonAmount(kCommonScheduleDDistributions);
  if (distributionsB > 0 && distributionsD == 0 && work.CommonAmount(kCommonCapitalGain) == 0) {
    work[kCapitalGainDistributionsLine14] = distributionsB * static_cast<double>(0.4f);
  } else if (distributionsD != distributionsB) {
    NoticeCapitalGainCheck(work);
  }
}

// Lines 9b and 9c, the dividend exclusion, line 23, total income, and the
// income sums the worksheets for lines 20b and 21b start from.
void ComputeTotalIncome(const FormWork& work, const FilingStatusAmounts& byStatus) {
  work[kDividendExclusionStorage] = byStatus.DividendExclusion;
  work[kTaxableDividendsLine9c] = Positive(work[kDividendsLine9a] - work[kDividendExclusionStorage]);

  // Lines 9c to 22 hold the totals received of lines 17a, 20a and 21a too,
  // which only their taxable amounts may count.
  work[kTotalIncomeLine23] = SumLines(work, kTotalIncomeLine23, kTaxableDividendsLine9c, kOtherIncomeLine22);
  work[kTotalIncomeLine23] = work[kWagesLine7] + work[kTotalIncomeLine23] - work[kSocialSecurityReceivedLine21a] -
                             work[kUnemploymentReceivedLine20a] - work[kOtherPensionsReceivedLine17a] +
                             work[kInterestLine8];
  // Lines 7 to 16, 17b to 19 and 22, with line 20b for the worksheet of
  // 21b.
  const double incomeSum = work[kWagesLine7] + work[kInterestLine8] +
                           SumLines(work, kScratchLine, kTaxableDividendsLine9c, kFullyTaxablePensionsLine16) +
                           SumLines(work, kScratchLine, kOtherPensionsTaxableLine17b, kFarmIncomeLine19);
  work.CommonAmount(kCommonIncomeBeforeBenefits) = incomeSum + work[kOtherIncomeLine22];
  work.CommonAmount(kCommonIncomeWithUnemployment) =
      incomeSum + work[kUnemploymentTaxableLine20b] + work[kOtherIncomeLine22];
}

// Lines 24 to 37: the adjustments, adjusted gross income, the deductions,
// the exemptions and taxable income.
void ComputeTaxableIncome(const FormWork& work) {
  // Line 31, the adjustments (the 1985 IRA payments are an inner figure of
  // line 26, not an adjustment of their own), and line 32, adjusted gross
  // income. The worksheets take lines 24 to 29 without the 1985 payments.
  work[kTotalAdjustmentsLine31] =
      SumLines(work, kTotalAdjustmentsLine31, kMovingExpenseLine24, kMarriedCoupleDeductionLine30) -
      work[kIraPayments1985Line26];
  work.CommonAmount(kCommonOtherAdjustments) = SumLines(work, kScratchLine, kMovingExpenseLine24, kIraDeductionLine26) +
                                               SumLines(work, kScratchLine, kKeoghPaymentsLine27, kAlimonyPaidLine29);
  work[kAdjustedGrossIncomeLine32] = Positive(work[kTotalIncomeLine23] - work[kTotalAdjustmentsLine31]);

  work[kAdjustedGrossIncomeLine33] = work[kAdjustedGrossIncomeLine32];
  if (work[kItemizedDeductionsLine34a] != 0 && work[kCharitableContributionsLine34b] != 0)
    NoticeDeductionConflict(work);
  work.CommonAmount(kCommonAdjustedGrossIncome) = work[kAdjustedGrossIncomeLine32];

  // Lines 35 to 37: less line 34a or 34b, less the exemptions.
  const double deductionTaken =
      work[kItemizedDeductionsLine34a] > 0 ? work[kItemizedDeductionsLine34a] : work[kCharitableContributionsLine34b];
  work[kIncomeLessDeductionsLine35] = Positive(work[kAdjustedGrossIncomeLine33] - deductionTaken);
  work[kExemptionAmountLine36] = work[kExemptionsLine6e] * kExemptionAmount;
  work[kTaxableIncomeLine37] = Positive(work[kIncomeLessDeductionsLine35] - work[kExemptionAmountLine36]);
  work.CommonAmount(kCommonTaxableIncome) = work[kTaxableIncomeLine37];
  // The same figure with none of lines 32, 35 and 37 limited to 0, in the
  // same order of operations, so that it equals line 37 whenever line 37
  // is above 0. Schedule D takes the capital result back out of it: from
  // line 37 itself that is wrong once the loss has brought line 37 to 0.
  work.CommonAmount(kCommonTaxableIncomeUnlimited) =
      work[kTotalIncomeLine23] - work[kTotalAdjustmentsLine31] - deductionTaken - work[kExemptionAmountLine36];
}

// Line 38, the tax: shown as from the table up to 50,000, from the rate
// schedules above, both for line 37 as it is shown (to the cent); a return
// without a filing status is taxed as single. Schedule G's tax replaces
// both and the adjustment.
void ComputeTax(const FormWork& work, const FilingStatusAmounts& byStatus) {
  const std::array<double, kTaxColumns + 1> taxes = ComputeTaxFromTable(work[kTaxableIncomeLine37]);
  work[kTableTaxLine38] = taxes[static_cast<size_t>(byStatus.TaxColumn)];
  work[kRateScheduleTaxLine38] = 0;
  if (ShownCents(work[kTaxableIncomeLine37]) > kTaxTableLimit) {
    work[kRateScheduleTaxLine38] = work[kTableTaxLine38];
    work[kTableTaxLine38] = 0;
  }
  work[kTaxLine38] = work[kRateScheduleTaxLine38] != 0 ? work[kRateScheduleTaxLine38] : work[kTableTaxLine38];
  if (work[kTaxAdjustmentStorage] != 0) work[kTaxLine38] = work[kTaxLine38] + work[kTaxAdjustmentStorage];
  if (work[kScheduleGTaxLine38] != 0) {
    work[kTaxLine38] = work[kScheduleGTaxLine38];
    work[kTableTaxLine38] = 0;
    work[kRateScheduleTaxLine38] = 0;
  }
}

// Additional taxes (line 39), credits (lines 41 to 49), line 56, the total
// tax, and line 64, the payments.
void ComputeTotalTaxAndPayments(const FormWork& work) {
  work[kAdditionalTaxesLine39] = SumLines(work, kAdditionalTaxesLine39, kForm4970TaxLine39, kForm5544TaxLine39);
  work[kTaxAndAdditionalTaxesLine40] = work[kTaxLine38] + work[kAdditionalTaxesLine39];
  work[kTotalCreditsLine45] =
      SumLines(work, kTotalCreditsLine45, kChildCareCreditLine41, kPoliticalContributionsCreditLine44);
  work[kTaxLessCreditsLine46] = work[kTaxAndAdditionalTaxesLine40] - work[kTotalCreditsLine45];
  work[kGeneralBusinessCreditLine48] =
      SumLines(work, kGeneralBusinessCreditLine48, kForm3800CreditLine48, kForm6478CreditLine48);
  work[kForeignAndBusinessCreditsLine49] = work[kForeignTaxCreditLine47] + work[kGeneralBusinessCreditLine48];
  work[kTaxAfterCreditsLine50] = Positive(work[kTaxLessCreditsLine46] - work[kForeignAndBusinessCreditsLine49]);

  // Lines 50 to 55; the heading between lines 50 and 51 is inside the
  // range.
  work[kTotalTaxLine56] = SumLines(work, kTotalTaxLine56, kTaxAfterCreditsLine50, kIraTaxLine55);
  work[kTotalPaymentsLine64] = SumLines(work, kTotalPaymentsLine64, kTaxWithheldLine57, kInvestmentCompanyCreditLine63);
}

// Refund or amount owed. What is applied to next year (line 67) cannot
// exceed the overpayment.
void ComputeRefundOrAmountOwed(const FormWork& work) {
  if (work[kTotalPaymentsLine64] > work[kTotalTaxLine56]) {
    work[kOverpaidLine65] = work[kTotalPaymentsLine64] - work[kTotalTaxLine56];
    work[kAmountOwedLine68] = 0;
    work[kRefundLine66] = work[kOverpaidLine65] - work[kAppliedToEstimatedTaxLine67];
    if (work[kRefundLine66] < 0) {
      work[kAppliedToEstimatedTaxLine67] = work[kOverpaidLine65];
      work[kRefundLine66] = 0;
    }
  } else {
    work[kAmountOwedLine68] = work[kTotalTaxLine56] - work[kTotalPaymentsLine64];
    work[kOverpaidLine65] = 0;
    work[kRefundLine66] = 0;
    work[kAppliedToEstimatedTaxLine67] = 0;
  }
  // The penalty is added to the amount owed, or taken from the refund; a
  // penalty larger than the refund leaves the rest owed.
  if (work[kPenaltyLine68] > 0 && work[kRefundLine66] == 0) {
    work[kAmountOwedLine68] = work[kAmountOwedLine68] + work[kPenaltyLine68];
    return;
  }
  if (work[kPenaltyLine68] > 0 && work[kRefundLine66] > 0)
    work[kRefundLine66] = work[kRefundLine66] - work[kPenaltyLine68];
  if (work[kRefundLine66] < 0) {
    work[kAmountOwedLine68] = -work[kRefundLine66];
    work[kRefundLine66] = 0;
  }
}

}  // namespace

void ComputeForm1040(const FormWork& work) {
  ComputeStatusAndExemptions(work);
  // The listing's identity block comes here, between the notices of the
  // exemptions and those of the amounts.
  work.ShowListingPart();
  const FilingStatusAmounts& byStatus = AmountsOf(FilingStatusOf(work.CommonAmount(kCommonFilingStatus)));
  TakeResultsOfOtherForms(work);
  ComputeTotalIncome(work, byStatus);
  ComputeTaxableIncome(work);
  ComputeTax(work, byStatus);
  ComputeTotalTaxAndPayments(work);
  ComputeRefundOrAmountOwed(work);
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
    .Calculate = ComputeForm1040,
    .ListedWithinCalculation = ListForm1040Identity,
    .WritesWhenListed = WriteForm1040ListedTexts,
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
