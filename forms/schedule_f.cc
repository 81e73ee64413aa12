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
  LineAmount(kCashNetProfit) = 0;
  LineAmount(kAccrualNetProfit) = 0;

  // The cash part runs unless the method is accrual.
  if (method != kAccrualMethod) {
    SumLines(kResaleTotals, kFirstResaleRow, kLastResaleRow, true);
    LineAmount(kResaleProfit) = SecondColumnOf(FormSheet.Lines[kResaleTotals].Description) - LineAmount(kResaleTotals);
    LineAmount(kNetDistributions) = LineAmount(kDistributions) - LineAmount(kNonincomeItems);
    SumLines(kScratchLine, kFirstRaisedSale, kLastRaisedSale);
    SumLines(kCashIncome, kNetDistributions, kLastCashIncome);
    LineAmount(kCashIncome) = LineAmount(kCashIncome) + LineAmount(kScratchLine);
    LineAmount(kCashGrossIncome) = LineAmount(kCashIncome) + LineAmount(kResaleProfit);
  }

  LineAmount(kLaborBalance) = LineAmount(kLaborHired) - LineAmount(kJobsCredit);
  SumLines(kTotalDeductions, kLaborBalance, kLastDeduction);

  if (method == kCashMethod) {
    LineAmount(kCashNetProfit) = LineAmount(kCashGrossIncome) - LineAmount(kTotalDeductions);
    CommonAmount(kCommonFarmIncome) = LineAmount(kCashNetProfit);
    return;
  }

  // The accrual part, whose result counts for any method but cash.
  LineAmount(kAccrualDeductions) = LineAmount(kTotalDeductions);
  PropertyAmounts totals{};
  for (int line = kFirstInventoryRow; line <= kLastInventoryRow; ++line) UnpackPropertyColumns(line, totals);
  PackPropertyColumns(kInventoryTotals, totals);
  LineAmount(kBeginningInventory) = totals[0];
  LineAmount(kInventoryCost) = totals[1];
  LineAmount(kInventorySales) = totals[2];
  SumLines(kInventoryTotals, kFirstInventoryRow, kLastInventoryRow);
  LineAmount(kEndInventory) = LineAmount(kInventoryTotals);
  SumLines(kAccrualIncome, kEndInventory, kLastAccrualIncome);
  LineAmount(kInventoryAndCost) = LineAmount(kBeginningInventory) + LineAmount(kInventoryCost);
  LineAmount(kAccrualGrossIncome) = LineAmount(kAccrualIncome) - LineAmount(kInventoryAndCost);
  LineAmount(kAccrualNetProfit) = LineAmount(kAccrualGrossIncome) - LineAmount(kAccrualDeductions);
  CommonAmount(kCommonFarmIncome) = LineAmount(kAccrualNetProfit);
}

namespace {

// The printer starts a new page after the cash part's gross income and
// after the eighth row of the inventory table.
constexpr int kInventoryPageEnd = kFirstInventoryRow + 7;
const ForcedBreak kScheduleFBreaks[] = {{.Line = kCashGrossIncome}, {.Line = kInventoryPageEnd}};

// The resale rows keep the sales amount packed, the inventory rows three
// columns.
// Under their headings: sales (b) and cost (c, the amount) of the resale
// rows; beginning inventory (b), cost (c), sales (d) and end inventory (e,
// the amount) of the inventory rows.
const PackedLines kScheduleFPackedLines[] = {
    {{kFirstResaleRow, kResaleTotals}, 1, {"sales"}, "cost"},
    {{kFirstInventoryRow, kInventoryTotals}, 3, {"beginning_inventory", "cost", "sales"}, "end_inventory"}};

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
