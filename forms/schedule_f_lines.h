// The lines of Schedule F that its rules, screens and the checks across
// forms use, each named by the meaning and the label of the printed line it
// holds (a test holds every name against the label of its record in the
// supplied form). The rows of a table carry its line's label; the resale
// rows keep the sales packed in the description beside the cost, the
// inventory rows three columns beside the end inventory.
#pragma once

namespace qb::schedule_f {

// The method of accounting: a box each, and the text beside them.
constexpr int kCashMethodBox = 2;
constexpr int kAccrualMethodBox = 3;
constexpr int kMethodBoxesText = 4;
constexpr int kPartIHeading = 5;

// Part I, farm income, cash method.
constexpr int kFirstResaleRowLine1 = 7;
constexpr int kLastResaleRowLine1 = 12;
constexpr int kResaleTotalsLine2 = 13;
constexpr int kResaleProfitLine3 = 14;
constexpr int kFirstRaisedSaleLine4 = 16;
constexpr int kLastRaisedSaleLine4 = 31;
constexpr int kDistributionsLine5a = 32;
constexpr int kNonincomeItemsLine5b = 33;
constexpr int kNetDistributionsLine5c = 34;
constexpr int kLastOtherIncomeLine12 = 45;
constexpr int kCashIncomeLine13 = 46;
constexpr int kCashGrossIncomeLine14 = 47;

// Part II, farm deductions, both methods.
constexpr int kLaborHiredLine15a = 49;
constexpr int kJobsCreditLine15b = 50;
constexpr int kLaborBalanceLine15c = 51;
constexpr int kDepreciationLine36 = 72;
constexpr int kLastOtherDeductionLine37 = 81;
constexpr int kTotalDeductionsLine38 = 82;
constexpr int kCashNetProfitLine39 = 83;
constexpr int kAtRiskQuestionLine40 = 84;

// Part III, farm income, accrual method: the inventory table of lines 41
// to 43 (line 42 takes the sales alone) and its totals, then the income.
constexpr int kFirstInventoryRowLine41 = 86;
constexpr int kEighthInventoryRowLine41 = 93;
constexpr int kSalesOnlyRowLine42 = 101;
constexpr int kLastInventoryRowLine43 = 110;
constexpr int kInventoryTotalsLine44 = 111;
constexpr int kEndInventoryLine45 = 113;
constexpr int kInventorySalesLine46 = 114;
constexpr int kLastOtherAccrualIncomeLine54 = 129;
constexpr int kAccrualIncomeLine55 = 130;
constexpr int kBeginningInventoryLine56 = 131;
constexpr int kInventoryCostLine57 = 132;
constexpr int kInventoryAndCostLine58 = 133;
constexpr int kAccrualGrossIncomeLine59 = 134;
constexpr int kAccrualDeductionsLine60 = 135;
constexpr int kAccrualNetProfitLine61 = 136;
constexpr int kValuationQuestionLine62 = 137;

}  // namespace qb::schedule_f
