// The lines of Form 2441 that its rules, screens and the checks across
// forms use, each named by the meaning and the label of the printed line it
// holds (a test holds every name against the label of its record in the
// supplied form).
#pragma once

namespace qb::form2441 {

constexpr int kQualifyingPersonsLine1 = 2;  // a count
// The two yes/no questions under line 1.
constexpr int kCarePaymentsTaxedQuestion = 3;
constexpr int kEmploymentReturnsFiledQuestion = 4;

constexpr int kExpensesLine2 = 6;
constexpr int kYourEarnedIncomeLine3a = 7;
constexpr int kSpouseEarnedIncomeLine3b = 8;
constexpr int kSmallerEarnedIncomeLine3c = 9;
constexpr int kSmallerOfExpensesLine4 = 10;
constexpr int kPercentageLine5 = 11;
constexpr int kCreditOfExpensesLine6 = 12;
constexpr int kCreditFor1983ExpensesLine7 = 13;
constexpr int kCreditLine8 = 14;

// Storage lines after the END record where the calculation keeps the
// percentage table: its bounds from the first of them on, and each
// bound's percentage as many lines further on as the first percentage
// stands from the first bound.
constexpr int kFirstTableBoundStorage = 51;
constexpr int kFirstTablePercentStorage = 71;

}  // namespace qb::form2441
