// Schedule F's calculation: the cash part (resale profit, income, gross
// income), the deductions, and the accrual part (inventory totals, income,
// gross income) by the Common File's method; and the form's entry.
#include "forms/schedule_f.h"

#include "calc/cross_form.h"
#include "calc/description_fields.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "forms/schedule_f_screens.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_f;

namespace {

// Where a check box of the method keeps its mark in its description.
constexpr int kBoxMarkStart = 2;
constexpr int kBoxMarkWidth = 3;

// "CHK" in characters 2 to 4 of a check box of the method whose amount is
// not 0, else blanks, so that the text never shows a mark the answer no
// longer has; the mark stays in the sheet and is written with the form. A
// box line without a description holds no amount and takes no mark.
void MarkMethodBoxes(const FormWork& work) {
  for (int box : {kCashMethodBox, kAccrualMethodBox}) {
    if (HoldsNoAmount(work.Sheet, box)) continue;
    PutDescriptionField(work.Line(box).Description, kBoxMarkStart, kBoxMarkWidth, work[box] != 0 ? "CHK" : "   ");
  }
}

}  // namespace

void ComputeScheduleF(const FormWork& work) {
  MarkMethodBoxes(work);
  const double method = work.CommonAmount(kCommonScheduleFMethod);
  work[kCashNetProfitLine39] = 0;
  work[kAccrualNetProfitLine61] = 0;

  // The cash part runs unless the method is accrual.
  if (method != kAccrualMethod) {
    SumLines(work, kResaleTotalsLine2, kFirstResaleRowLine1, kLastResaleRowLine1, true);
    work[kResaleProfitLine3] = SecondColumnOf(work.Line(kResaleTotalsLine2).Description) - work[kResaleTotalsLine2];
    work[kNetDistributionsLine5c] = work[kDistributionsLine5a] - work[kNonincomeItemsLine5b];
    SumLines(work, kScratchLine, kFirstRaisedSaleLine4, kLastRaisedSaleLine4);
    SumLines(work, kCashIncomeLine13, kNetDistributionsLine5c, kLastOtherIncomeLine12);
    work[kCashIncomeLine13] = work[kCashIncomeLine13] + work[kScratchLine];
    work[kCashGrossIncomeLine14] = work[kCashIncomeLine13] + work[kResaleProfitLine3];
  }

  work[kLaborBalanceLine15c] = work[kLaborHiredLine15a] - work[kJobsCreditLine15b];
  SumLines(work, kTotalDeductionsLine38, kLaborBalanceLine15c, kLastOtherDeductionLine37);

  if (method == kCashMethod) {
    work[kCashNetProfitLine39] = work[kCashGrossIncomeLine14] - work[kTotalDeductionsLine38];
    work.CommonAmount(kCommonFarmIncome) = work[kCashNetProfitLine39];
    return;
  }

  // The accrual part, whose result counts for any method but cash.
  work[kAccrualDeductionsLine60] = work[kTotalDeductionsLine38];
  PropertyAmounts totals{};
  for (int line = kFirstInventoryRowLine41; line <= kLastInventoryRowLine43; ++line)
    UnpackPropertyColumns(work, line, totals);
  PackPropertyColumns(work, kInventoryTotalsLine44, totals);
  work[kBeginningInventoryLine56] = totals[0];
  work[kInventoryCostLine57] = totals[1];
  work[kInventorySalesLine46] = totals[2];
  SumLines(work, kInventoryTotalsLine44, kFirstInventoryRowLine41, kLastInventoryRowLine43);
  work[kEndInventoryLine45] = work[kInventoryTotalsLine44];
  SumLines(work, kAccrualIncomeLine55, kEndInventoryLine45, kLastOtherAccrualIncomeLine54);
  work[kInventoryAndCostLine58] = work[kBeginningInventoryLine56] + work[kInventoryCostLine57];
  work[kAccrualGrossIncomeLine59] = work[kAccrualIncomeLine55] - work[kInventoryAndCostLine58];
  work[kAccrualNetProfitLine61] = work[kAccrualGrossIncomeLine59] - work[kAccrualDeductionsLine60];
  work.CommonAmount(kCommonFarmIncome) = work[kAccrualNetProfitLine61];
}

namespace {

// The printer starts a new page after the cash part's gross income and
// after the eighth row of the inventory table.
const ForcedBreak kScheduleFBreaks[] = {{.Line = kCashGrossIncomeLine14}, {.Line = kEighthInventoryRowLine41}};

// The resale rows keep the sales amount packed, the inventory rows three
// columns.
// Under their headings: sales (b) and cost (c, the amount) of the resale
// rows; beginning inventory (b), cost (c), sales (d) and end inventory (e,
// the amount) of the inventory rows.
const PackedLines kScheduleFPackedLines[] = {
    {{kFirstResaleRowLine1, kResaleTotalsLine2}, 1, {"sales"}, "cost"},
    {{kFirstInventoryRowLine41, kInventoryTotalsLine44}, 3, {"beginning_inventory", "cost", "sales"}, "end_inventory"}};

}  // namespace

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleFReads[] = {kCommonScheduleFMethod};
const int kScheduleFPosts[] = {kCommonFarmIncome};

}  // namespace

const FormEntry kScheduleFEntry{
    .Slot = kScheduleFSlot,
    .Stem = "TXSCHF",
    .Title = "F  Schedule F",
    .SequenceNumber = 14,
    .Listing = ScheduleFListing,
    .Change = ScheduleFChange,
    .Calculate = ComputeScheduleF,
    .ForcedBreaks = kScheduleFBreaks,
    .NameHeadingLine = kCommonScheduleFNameLine,
    .NameHeadingWithMethod = true,
    .PackedAmounts = kScheduleFPackedLines,
    .InReturn = true,
    .ReadsCommon = kScheduleFReads,
    .PostsCommon = kScheduleFPosts,
};

}  // namespace qb
