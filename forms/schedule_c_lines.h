// The lines of Schedule C that its rules, screens and the checks across
// forms use, each named by the meaning and the label of the printed line it
// holds (a test holds every name against the label of its record in the
// supplied form). Part III numbers its lines from 1 again; its names say
// so.
#pragma once

namespace qb::schedule_c {

// Items E and F: three check boxes each, from the first of them.
constexpr int kFirstValuationBoxLineE = 8;  // closing inventory at (1) cost, (2) market, (3) other
constexpr int kFirstMethodBoxLineF = 12;    // accounting method (1) cash, (2) accrual, (3) other
// Items G and H, yes/no questions.
constexpr int kInventoryChangeQuestionLineG = 16;
constexpr int kHomeOfficeQuestionLineH = 17;

// Part I, income.
constexpr int kGrossReceiptsLine1a = 19;
constexpr int kReturnsAndAllowancesLine1b = 20;
constexpr int kBalanceLine1c = 21;
constexpr int kCostOfGoodsSoldLine2 = 22;
constexpr int kGrossProfitLine3 = 23;
constexpr int kWindfallProfitCreditLine4a = 24;
constexpr int kOtherIncomeLine4b = 25;
constexpr int kTotalIncomeLine5 = 26;

// Part II, deductions: lines 6 to 30i.
constexpr int kAdvertisingLine6 = 28;
constexpr int kDepreciationLine12 = 34;
constexpr int kUtilitiesLine27 = 49;
constexpr int kWagesLine28a = 50;
constexpr int kJobsCreditLine28b = 51;
constexpr int kWagesLessJobsCreditLine28c = 52;
constexpr int kWindfallProfitTaxWithheldLine29 = 53;
constexpr int kLastOtherExpenseLine30i = 63;
constexpr int kTotalDeductionsLine31 = 64;
constexpr int kNetProfitLine32 = 65;
constexpr int kAtRiskQuestionLine33 = 66;

// Part III, cost of goods sold.
constexpr int kOpeningInventoryPartIIILine1 = 68;
constexpr int kPurchasesPartIIILine2 = 69;
constexpr int kCostOfLaborPartIIILine3 = 70;
constexpr int kMaterialsAndSuppliesPartIIILine4 = 71;
constexpr int kOtherCostsPartIIILine5 = 72;
constexpr int kCostsTotalPartIIILine6 = 73;
constexpr int kClosingInventoryPartIIILine7 = 74;
constexpr int kCostOfGoodsSoldPartIIILine8 = 75;

}  // namespace qb::schedule_c
