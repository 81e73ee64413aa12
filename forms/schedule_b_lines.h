// The lines of Schedule B that its rules and screens use, each named by the
// meaning and the label of the printed line it holds (a test holds every
// name against the label of its record in the supplied form).
#pragma once

namespace qb::schedule_b {

// Part I, interest: the payers' lines of line 2 run from the first to the
// last of them.
constexpr int kSellerFinancedInterestLine1 = 3;
constexpr int kFirstInterestPayerLine2 = 7;
constexpr int kLastInterestPayerLine2 = 19;
constexpr int kTotalInterestLine3 = 20;

// Part II, dividends, with the payers' lines of line 4.
constexpr int kFirstDividendPayerLine4 = 23;
constexpr int kLastDividendPayerLine4 = 36;
constexpr int kTotalDividendsLine5 = 37;
constexpr int kCapitalGainDistributionsLine6 = 38;
constexpr int kNontaxableDistributionsLine7 = 39;
constexpr int kReinvestedUtilityDividendsLine8 = 40;
constexpr int kDistributionsLine9 = 41;
constexpr int kDividendIncomeLine10 = 42;

// Part III, the yes/no questions: 1 yes, 0 no.
constexpr int kForeignAccountLine11 = 44;
constexpr int kForeignTrustLine12 = 46;

}  // namespace qb::schedule_b
