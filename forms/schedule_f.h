// Schedule F, farm income and expenses: the cash method (the resale table,
// the income lines, the deductions) and the accrual method (the inventory
// table in property columns, the income lines, the same deductions); its
// calculation, which posts the farm's net profit or loss into the Common
// File, and its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleFSlot = 6;
extern const FormEntry kScheduleFEntry;

// Sheet lines that the calculation and the screens both name.
namespace schedule_f {
constexpr int kCashBox = 2;
constexpr int kAccrualBox = 3;
constexpr int kBoxText = 4;
constexpr int kAfterBoxes = 5;
constexpr int kFirstResaleRow = 7;
constexpr int kLastResaleRow = 12;
constexpr int kResaleTotals = 13;
constexpr int kResaleProfit = 14;
constexpr int kFirstRaisedSale = 16;
constexpr int kLastRaisedSale = 31;
constexpr int kDistributions = 32;
constexpr int kNonincomeItems = 33;
constexpr int kNetDistributions = 34;
constexpr int kLastCashIncome = 45;
constexpr int kCashIncome = 46;
constexpr int kCashGrossIncome = 47;
constexpr int kLaborHired = 49;
constexpr int kJobsCredit = 50;
constexpr int kLaborBalance = 51;
constexpr int kLastDeduction = 81;
constexpr int kTotalDeductions = 82;
constexpr int kCashNetProfit = 83;
constexpr int kAtRiskQuestion = 84;
constexpr int kFirstInventoryRow = 86;
constexpr int kSalesOnlyRow = 101;
constexpr int kLastInventoryRow = 110;
constexpr int kInventoryTotals = 111;
constexpr int kEndInventory = 113;
constexpr int kInventorySales = 114;
constexpr int kLastAccrualIncome = 129;
constexpr int kAccrualIncome = 130;
constexpr int kBeginningInventory = 131;
constexpr int kInventoryCost = 132;
constexpr int kInventoryAndCost = 133;
constexpr int kAccrualGrossIncome = 134;
constexpr int kAccrualDeductions = 135;
constexpr int kAccrualNetProfit = 136;
constexpr int kValuationQuestion = 137;
}  // namespace schedule_f

// The Common File's method of accounting for Schedule F.
constexpr double kCashMethod = 1;
constexpr double kAccrualMethod = 2;

// The whole calculation on the form sheet, as the listing runs it at line
// 1; reads the method and posts the net profit or loss into the Common
// File.
void ComputeScheduleF();

}  // namespace qb
