// Schedule A, itemized deductions: calculation, listing handler and entry.
#include "forms/schedule_a.h"

#include <algorithm>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/form_work.h"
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

void ComputeScheduleA(const FormWork& work) {
  work[kMedicalFloorLine4] = work.CommonAmount(kCommonAdjustedGrossIncome) * kMedicalFloorRate;

  // The subtotals of the itemised lines (2c, 9, 13, 15b and 22), in the
  // right-hand column. They are sums like the section totals, which leave
  // empty lines out and take the subtotal out again: an item on an empty
  // line is counted nowhere, and never taken out of a total it was not
  // added to.
  SumLines(work, kOtherMedicalLine2c, kFirstOtherMedicalItemLine2c, kLastOtherMedicalItemLine2c);
  SumLines(work, kOtherTaxesLine9, kOtherTaxesItemLine9, kOtherTaxesItemLine9);
  SumLines(work, kOtherInterestLine13, kFirstOtherInterestItemLine13, kLastOtherInterestItemLine13);
  SumLines(work, kLargeCashContributionsLine15b, kFirstLargeContributionItemLine15b, kLastLargeContributionItemLine15b);
  SumLines(work, kOtherMiscellaneousLine22, kFirstOtherMiscellaneousItemLine22, kLastOtherMiscellaneousItemLine22);

  // Medical and dental, line 3: lines 1 through 2c less the subtotal of
  // 2c, so that each item counts once; line 5 after the floor of line 4.
  SumLines(work, kMedicalTotalLine3, kPrescriptionMedicinesLine1, kLastOtherMedicalItemLine2c);
  work[kMedicalTotalLine3] = work[kMedicalTotalLine3] - work[kOtherMedicalLine2c];
  work[kMedicalDeductionLine5] = NotBelowZero(work[kMedicalTotalLine3] - work[kMedicalFloorLine4]);

  // The other section totals (lines 10, 14, 18 and 23). Taxes end before
  // the item of line 9; the others add their whole range and take the
  // subtotal out again.
  SumLines(work, kTotalTaxesLine10, kStateAndLocalIncomeTaxLine6, kOtherTaxesLine9);
  SumLines(work, kTotalInterestLine14, kInstitutionMortgageInterestLine11a, kLastOtherInterestItemLine13);
  SumLines(work, kTotalContributionsLine18, kCashContributionsLine15a, kContributionCarryoverLine17);
  SumLines(work, kTotalMiscellaneousLine23, kUnionDuesLine20, kLastOtherMiscellaneousItemLine22);
  work[kTotalInterestLine14] = work[kTotalInterestLine14] - work[kOtherInterestLine13];
  work[kTotalContributionsLine18] = work[kTotalContributionsLine18] - work[kLargeCashContributionsLine15b];
  work[kTotalMiscellaneousLine23] = work[kTotalMiscellaneousLine23] - work[kOtherMiscellaneousLine22];

  work[kAllDeductionsLine24] = work[kMedicalDeductionLine5] + work[kTotalTaxesLine10] + work[kTotalInterestLine14] +
                               work[kTotalContributionsLine18] + work[kCasualtyAndTheftLossLine19] +
                               work[kTotalMiscellaneousLine23];

  // Without a filing status the notice is shown and the itemized deductions
  // are the whole of line 24.
  CheckFilingStatus(work);
  work[kZeroBracketAmountLine25] =
      ZeroBracketAmountOf(FilingStatusOf(work.CommonAmount(kCommonFilingStatus)), kZeroBracketWithoutStatus);
  work[kItemizedDeductionsLine26] = NotBelowZero(work[kAllDeductionsLine24] - work[kZeroBracketAmountLine25]);
  work.CommonAmount(kCommonItemizedDeductions) = work[kItemizedDeductionsLine26];
}

ListingStep ScheduleAListing(int& line) {
  if (line == 1) {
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
    .Calculate = ComputeScheduleA,
    .PageLength = 59,
    .WorkHeaderLines = 3,
    .NamedAmounts = kScheduleANamedAmounts,
    .InReturn = true,
    .ReadsCommon = kScheduleAReads,
    .PostsCommon = kScheduleAPosts,
};

}  // namespace qb
