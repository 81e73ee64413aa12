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

namespace {

double& Line(int n) { return FormSheet.Lines[n].Amount; }

// The scratch line that takes a sum only its caller needs.
constexpr int kScratchLine = 0;

}  // namespace

void ComputeScheduleF() {
  const double method = CommonAmount(kCommonScheduleFMethod);
  Line(kCashNetProfit) = 0;
  Line(kAccrualNetProfit) = 0;

  // The cash part runs unless the method is accrual.
  if (method != kAccrualMethod) {
    SumLines(kResaleTotals, kFirstResaleRow, kLastResaleRow, true);
    Line(kResaleProfit) = SecondColumnOf(FormSheet.Lines[kResaleTotals].Description) - Line(kResaleTotals);
    Line(kNetDistributions) = Line(kDistributions) - Line(kNonincomeItems);
    SumLines(kScratchLine, kFirstRaisedSale, kLastRaisedSale);
    SumLines(kCashIncome, kNetDistributions, kLastCashIncome);
    Line(kCashIncome) = Line(kCashIncome) + Line(kScratchLine);
    Line(kCashGrossIncome) = Line(kCashIncome) + Line(kResaleProfit);
  }

  Line(kLaborBalance) = Line(kLaborHired) - Line(kJobsCredit);
  SumLines(kTotalDeductions, kLaborBalance, kLastDeduction);

  if (method == kCashMethod) {
    Line(kCashNetProfit) = Line(kCashGrossIncome) - Line(kTotalDeductions);
    CommonAmount(kCommonFarmIncome) = Line(kCashNetProfit);
    return;
  }

  // The accrual part, whose result counts for any method but cash.
  Line(kAccrualDeductions) = Line(kTotalDeductions);
  ClearPropertyTotals();
  for (int line = kFirstInventoryRow; line <= kLastInventoryRow; ++line) UnpackPropertyColumns(line);
  PackPropertyColumns(kInventoryTotals);
  Line(kBeginningInventory) = PropertyTotals[0];
  Line(kInventoryCost) = PropertyTotals[1];
  Line(kInventorySales) = PropertyTotals[2];
  SumLines(kInventoryTotals, kFirstInventoryRow, kLastInventoryRow);
  Line(kEndInventory) = Line(kInventoryTotals);
  SumLines(kAccrualIncome, kEndInventory, kLastAccrualIncome);
  Line(kInventoryAndCost) = Line(kBeginningInventory) + Line(kInventoryCost);
  Line(kAccrualGrossIncome) = Line(kAccrualIncome) - Line(kInventoryAndCost);
  Line(kAccrualNetProfit) = Line(kAccrualGrossIncome) - Line(kAccrualDeductions);
  CommonAmount(kCommonFarmIncome) = Line(kAccrualNetProfit);
}

namespace {

// The printer starts a new page after the cash part's gross income and
// after the eighth row of the inventory table.
constexpr int kInventoryPageEnd = kFirstInventoryRow + 7;
const ForcedBreak kScheduleFBreaks[] = {{.Line = kCashGrossIncome}, {.Line = kInventoryPageEnd}};

// The resale rows keep the sales amount packed, the inventory rows three
// columns.
const PackedLines kScheduleFPackedLines[] = {{{kFirstResaleRow, kResaleTotals}, 1},
                                             {{kFirstInventoryRow, kInventoryTotals}, 3}};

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
};

}  // namespace qb
