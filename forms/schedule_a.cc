// Schedule A, itemized deductions: calculation, listing handler and entry.
#include "forms/schedule_a.h"

#include <algorithm>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "editor/listing.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_a;

namespace {

double NotBelowZero(double value) { return value < 0 ? 0 : value; }

// The medical floor: 5 percent, as the single-precision factor widened to
// double precision, as every decimal factor of the tax rules.
constexpr double kMedicalFloorRate = static_cast<double>(0.05f);

// Without a filing status (0, before Form 1040 was ever listed, or a
// figure no box gives) Schedule A takes no zero bracket amount. (Schedule D
// takes the joint return's in that case, by its own rule.)
constexpr double kZeroBracketWithoutStatus = 0;

}  // namespace

void ComputeScheduleA() {
  LineAmount(kMedicalFloorLine4) = CommonAmount(kCommonAdjustedGrossIncome) * kMedicalFloorRate;

  // The subtotals of the itemised lines (2c, 9, 13, 15b and 22), in the
  // right-hand column. They are sums like the section totals, which leave
  // empty lines out and take the subtotal out again: an item on an empty
  // line is counted nowhere, and never taken out of a total it was not
  // added to.
  SumLines(kOtherMedicalLine2c, kFirstOtherMedicalItemLine2c, kLastOtherMedicalItemLine2c);
  SumLines(kOtherTaxesLine9, kOtherTaxesItemLine9, kOtherTaxesItemLine9);
  SumLines(kOtherInterestLine13, kFirstOtherInterestItemLine13, kLastOtherInterestItemLine13);
  SumLines(kLargeCashContributionsLine15b, kFirstLargeContributionItemLine15b, kLastLargeContributionItemLine15b);
  SumLines(kOtherMiscellaneousLine22, kFirstOtherMiscellaneousItemLine22, kLastOtherMiscellaneousItemLine22);

  // Medical and dental, line 3: lines 1 through 2c less the subtotal of
  // 2c, so that each item counts once; line 5 after the floor of line 4.
  SumLines(kMedicalTotalLine3, kPrescriptionMedicinesLine1, kLastOtherMedicalItemLine2c);
  LineAmount(kMedicalTotalLine3) = LineAmount(kMedicalTotalLine3) - LineAmount(kOtherMedicalLine2c);
  LineAmount(kMedicalDeductionLine5) = NotBelowZero(LineAmount(kMedicalTotalLine3) - LineAmount(kMedicalFloorLine4));

  // The other section totals (lines 10, 14, 18 and 23). Taxes end before
  // the item of line 9; the others add their whole range and take the
  // subtotal out again.
  SumLines(kTotalTaxesLine10, kStateAndLocalIncomeTaxLine6, kOtherTaxesLine9);
  SumLines(kTotalInterestLine14, kInstitutionMortgageInterestLine11a, kLastOtherInterestItemLine13);
  SumLines(kTotalContributionsLine18, kCashContributionsLine15a, kContributionCarryoverLine17);
  SumLines(kTotalMiscellaneousLine23, kUnionDuesLine20, kLastOtherMiscellaneousItemLine22);
  LineAmount(kTotalInterestLine14) = LineAmount(kTotalInterestLine14) - LineAmount(kOtherInterestLine13);
  LineAmount(kTotalContributionsLine18) =
      LineAmount(kTotalContributionsLine18) - LineAmount(kLargeCashContributionsLine15b);
  LineAmount(kTotalMiscellaneousLine23) = LineAmount(kTotalMiscellaneousLine23) - LineAmount(kOtherMiscellaneousLine22);

  LineAmount(kAllDeductionsLine24) = LineAmount(kMedicalDeductionLine5) + LineAmount(kTotalTaxesLine10) +
                                     LineAmount(kTotalInterestLine14) + LineAmount(kTotalContributionsLine18) +
                                     LineAmount(kCasualtyAndTheftLossLine19) + LineAmount(kTotalMiscellaneousLine23);

  // Without a filing status the notice is shown and the itemized deductions
  // are the whole of line 24.
  CheckFilingStatus();
  LineAmount(kZeroBracketAmountLine25) =
      ZeroBracketAmountOf(FilingStatusOf(CommonAmount(kCommonFilingStatus)), kZeroBracketWithoutStatus);
  LineAmount(kItemizedDeductionsLine26) =
      NotBelowZero(LineAmount(kAllDeductionsLine24) - LineAmount(kZeroBracketAmountLine25));
  CommonAmount(kCommonItemizedDeductions) = LineAmount(kItemizedDeductionsLine26);
}

ListingStep ScheduleAListing(int& line) {
  if (line == 1) {
    ComputeScheduleA();
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (std::find(InnerColumnLines.begin(), InnerColumnLines.end(), line) != InnerColumnLines.end()) {
    PrintLineText(line, kInnerColumnTextWidth);
    PrintAmount(line);
    return ListingStep::AlreadyShown;
  }
  return ListingStep::ShowByFlags;
}

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleAReads[] = {kCommonAdjustedGrossIncome, kCommonFilingStatus};
const int kScheduleAPosts[] = {kCommonItemizedDeductions};

// The itemised lines of the subtotals name their items.
const NamedAmountLines kScheduleANamedAmounts[] = {
    {{kFirstOtherMedicalItemLine2c, kLastOtherMedicalItemLine2c}, "the kind of expense", "the kind"},
    {{kOtherTaxesItemLine9, kOtherTaxesItemLine9}, "the kind of tax", "the kind"},
    {{kFirstOtherInterestItemLine13, kLastOtherInterestItemLine13}, "whom the interest was paid to", "the name"},
    {{kFirstLargeContributionItemLine15b, kLastLargeContributionItemLine15b}, "the organization's name", "the name"},
    {{kFirstOtherMiscellaneousItemLine22, kLastOtherMiscellaneousItemLine22}, "the type of deduction", "the type"},
};

}  // namespace

const FormEntry kScheduleAEntry{
    .Slot = kScheduleASlot,
    .Stem = "TXSCHA",
    .Title = "A  Schedule A",
    .SequenceNumber = 7,
    .Listing = ScheduleAListing,
    // Every line is changed on the generic screen.
    .Change = GenericChange,
    .PageLength = 59,
    .WorkHeaderLines = 3,
    .NamedAmounts = kScheduleANamedAmounts,
    .InReturn = true,
    .ReadsCommon = kScheduleAReads,
    .PostsCommon = kScheduleAPosts,
};

}  // namespace qb
