// The lines of the worksheet for Form 1040 line 20b that its rules use,
// each named by the meaning and the label of the printed line it holds (a
// test holds every name against the label of its record in the supplied
// form). The filing-status boxes above line 1 are named with the rule that
// reads them.
#pragma once

namespace qb::worksheet_20b {

constexpr int kCompensationReceivedLine1 = 6;
constexpr int kCompensationRepaidLine2 = 7;
constexpr int kNetCompensationLine3 = 8;
constexpr int kForm1040IncomeLine4 = 9;
constexpr int kIncomeWithCompensationLine5 = 10;
constexpr int kForm1040AdjustmentsLine6 = 11;
constexpr int kIncomeLessAdjustmentsLine7 = 12;
constexpr int kBaseAmountLine8 = 13;
constexpr int kIncomeOverBaseLine9 = 14;
constexpr int kHalfOfExcessLine10 = 16;
constexpr int kTaxableAmountLine11 = 17;

}  // namespace qb::worksheet_20b
