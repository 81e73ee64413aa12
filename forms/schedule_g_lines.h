// The lines of Schedule G that its rules use, each named by the meaning and
// the label of the printed line it holds (a test holds every name against
// the label of its record in the supplied form).
#pragma once

namespace qb::schedule_g {

// Part I, the base period.
constexpr int kTaxableIncome1981Line1a = 3;
constexpr int kOtherAdjustmentsLine2 = 6;
constexpr int kBaseTotalLine3 = 7;

// Part II, the averageable income.
constexpr int kBaseAverageLine4 = 9;
constexpr int kAveragingBaseLine5 = 10;  // 140 percent of line 4
constexpr int kTaxableIncomeLine6 = 11;
constexpr int kPenaltyAmountsLine7 = 12;
constexpr int kIncomeLessPenaltyLine8 = 13;
constexpr int kCommunityIncomeLine9 = 14;
constexpr int kAdjustedTaxableIncomeLine10 = 15;
constexpr int kAveragingBaseCopyLine11 = 16;
constexpr int kAverageableIncomeLine12 = 17;

// Part III, the tax.
constexpr int kQuarterOfAverageableLine13 = 20;
constexpr int kAveragingBaseCopyLine14 = 21;
constexpr int kBasePlusQuarterLine15 = 22;
constexpr int kCommunityIncomeCopyLine16 = 23;
constexpr int kWithCommunityIncomeLine17 = 24;
constexpr int kTaxOnLine17Line18 = 25;
constexpr int kTaxOnLine15Line19 = 26;
constexpr int kTaxOnLine14Line20 = 27;
constexpr int kTaxDifferenceLine21 = 28;
constexpr int kTripledDifferenceLine22 = 29;
constexpr int kTaxOnLine6Line23 = 31;
constexpr int kTaxOnLine8Line24 = 32;
constexpr int kPenaltyTaxLine25 = 33;
constexpr int kAveragedTaxLine26 = 34;

}  // namespace qb::schedule_g
