// The lines of Schedule SE that its rules, screens and the checks across
// forms use, each named by the meaning and the label of the printed line it
// holds (a test holds every name against the label of its record in the
// supplied form).
#pragma once

namespace qb::schedule_se {

// Part I, the regular method, and its exemption box.
constexpr int kNetFarmProfitLine1 = 3;
constexpr int kNetNonfarmProfitLine2 = 4;
constexpr int kExemptBox = 5;

// Part II, the optional methods.
constexpr int kOptionalMaximumLine3 = 7;
constexpr int kFarmOptionalLine4 = 8;
constexpr int kOptionalMaximumLeftLine5 = 9;
constexpr int kNonfarmOptionalLine6 = 10;

// Part III, the tax; its heading holds an amount the calculation keeps 0.
constexpr int kPartIIIHeading = 11;
constexpr int kFarmEarningsLine7 = 12;
constexpr int kNonfarmEarningsLine8 = 13;
constexpr int kNetEarningsLine9 = 14;
constexpr int kEarningsBaseLine10 = 15;
constexpr int kWagesLine11a = 16;
constexpr int kUnreportedTipsLine11b = 17;
constexpr int kBaseUsedLine11c = 18;
constexpr int kBaseLeftLine12a = 19;
constexpr int kTaxedEarningsLine13 = 22;
constexpr int kRateLine14 = 23;
constexpr int kSelfEmploymentTaxLine15 = 24;

}  // namespace qb::schedule_se
