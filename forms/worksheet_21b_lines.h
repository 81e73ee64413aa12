// The lines of the worksheet for Form 1040 line 21b that its rules use,
// each named by the meaning and the label of the printed line it holds (a
// test holds every name against the label of its record in the supplied
// form). The filing-status boxes above line 1 are named with the rule that
// reads them.
#pragma once

namespace qb::worksheet_21b {

constexpr int kNetBenefitsLine1 = 6;
constexpr int kHalfOfBenefitsLine2 = 8;
constexpr int kForm1040IncomeLine3 = 9;
constexpr int kTaxExemptInterestLine4 = 10;
constexpr int kIncomeWithHalfBenefitsLine5 = 11;
constexpr int kForm1040AdjustmentsLine6 = 12;
constexpr int kIncomeLessAdjustmentsLine7 = 13;
constexpr int kBaseAmountLine8 = 14;
constexpr int kIncomeOverBaseLine9 = 15;
constexpr int kHalfOfExcessLine10 = 17;
constexpr int kTaxableAmountLine11 = 18;

}  // namespace qb::worksheet_21b
