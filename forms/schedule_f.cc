// Schedule F's calculation: the cash part (resale profit, income, gross
// income), the deductions, and the accrual part (inventory totals, income,
// gross income) by the Common File's method; and the form's entry.
#include "forms/schedule_f.h"

#include "calc/cross_form.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "forms/schedule_f_screens.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_f;

void ComputeScheduleF() {
  const double method = CommonAmount(kCommonScheduleFMethod);
  LineAmount(kCashNetProfitLine39) = 0;
  LineAmount(kAccrualNetProfitLine61) = 0;

  // The cash part runs unless the method is accrual.
  if (method != kAccrualMethod) {
    SumLines(kResaleTotalsLine2, kFirstResaleRowLine1, kLastResaleRowLine1, true);
    LineAmount(kResaleProfitLine3) =
        SecondColumnOf(FormSheet.Lines[kResaleTotalsLine2].Description) - LineAmount(kResaleTotalsLine2);
    LineAmount(kNetDistributionsLine5c) = LineAmount(kDistributionsLine5a) - LineAmount(kNonincomeItemsLine5b);
    SumLines(kScratchLine, kFirstRaisedSaleLine4, kLastRaisedSaleLine4);
    SumLines(kCashIncomeLine13, kNetDistributionsLine5c, kLastOtherIncomeLine12);
    LineAmount(kCashIncomeLine13) = LineAmount(kCashIncomeLine13) + LineAmount(kScratchLine);
    LineAmount(kCashGrossIncomeLine14) = LineAmount(kCashIncomeLine13) + LineAmount(kResaleProfitLine3);
  }

  LineAmount(kLaborBalanceLine15c) = LineAmount(kLaborHiredLine15a) - LineAmount(kJobsCreditLine15b);
  SumLines(kTotalDeductionsLine38, kLaborBalanceLine15c, kLastOtherDeductionLine37);

  if (method == kCashMethod) {
    LineAmount(kCashNetProfitLine39) = LineAmount(kCashGrossIncomeLine14) - LineAmount(kTotalDeductionsLine38);
    CommonAmount(kCommonFarmIncome) = LineAmount(kCashNetProfitLine39);
    return;
  }

  // The accrual part, whose result counts for any method but cash.
  LineAmount(kAccrualDeductionsLine60) = LineAmount(kTotalDeductionsLine38);
  PropertyAmounts totals{};
  for (int line = kFirstInventoryRowLine41; line <= kLastInventoryRowLine43; ++line)
    UnpackPropertyColumns(line, totals);
  PackPropertyColumns(kInventoryTotalsLine44, totals);
  LineAmount(kBeginningInventoryLine56) = totals[0];
  LineAmount(kInventoryCostLine57) = totals[1];
  LineAmount(kInventorySalesLine46) = totals[2];
  SumLines(kInventoryTotalsLine44, kFirstInventoryRowLine41, kLastInventoryRowLine43);
  LineAmount(kEndInventoryLine45) = LineAmount(kInventoryTotalsLine44);
  SumLines(kAccrualIncomeLine55, kEndInventoryLine45, kLastOtherAccrualIncomeLine54);
  LineAmount(kInventoryAndCostLine58) = LineAmount(kBeginningInventoryLine56) + LineAmount(kInventoryCostLine57);
  LineAmount(kAccrualGrossIncomeLine59) = LineAmount(kAccrualIncomeLine55) - LineAmount(kInventoryAndCostLine58);
  LineAmount(kAccrualNetProfitLine61) = LineAmount(kAccrualGrossIncomeLine59) - LineAmount(kAccrualDeductionsLine60);
  CommonAmount(kCommonFarmIncome) = LineAmount(kAccrualNetProfitLine61);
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
    .ForcedBreaks = kScheduleFBreaks,
    .NameHeadingLine = kCommonScheduleFNameLine,
    .NameHeadingWithMethod = true,
    .PackedAmounts = kScheduleFPackedLines,
    .InReturn = true,
    .ReadsCommon = kScheduleFReads,
    .PostsCommon = kScheduleFPosts,
};

}  // namespace qb
