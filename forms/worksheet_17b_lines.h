// The lines of the worksheet for Form 1040 line 17b that its rules use,
// each named by the meaning and the label of the printed line it holds (a
// test holds every name against the label of its record in the supplied
// form).
#pragma once

namespace qb::worksheet_17b {

constexpr int kCostLine1 = 2;
constexpr int kCostRecoveredLine2 = 3;
constexpr int kCostNotRecoveredLine3 = 4;
constexpr int kTotalReceivedLine4 = 5;
constexpr int kTaxFreeReturnOfCostLine5 = 6;
constexpr int kTaxableAmountLine6 = 7;

}  // namespace qb::worksheet_17b
