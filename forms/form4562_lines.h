// The lines of Form 4562 that its rules, screens and the checks across
// forms use, each named by the meaning and the label of the printed line it
// holds (a test holds every name against the label of its record in the
// supplied form). The rows of a table (the expense rows of line 1, the
// amortization rows of line 14) carry no label of their own in the
// supplied form and are named without one, as are the column headings.
#pragma once

namespace qb::form4562 {

// Part I, section A: the expense deduction, its rows and their total.
constexpr int kExpenseHeading = 5;
constexpr int kFirstExpenseRow = 6;
constexpr int kLastExpenseRow = 8;
constexpr int kExpenseTotalLine2 = 9;

// Section B: the depreciation rows, from line 3a to line 6, and the
// further depreciation of lines 7 to 12. On the rows of line 3 only
// columns C to F are entered, on those of lines 4 to 6 columns B to F; the
// rows of line 6 have no column E.
constexpr int kDepreciationHeading = 11;
constexpr int kFirstClassRowLine3a = 13;
constexpr int kLastClassRowLine3g = 23;
constexpr int kFirstElectionRowLine4 = 24;
constexpr int kFirstListedPropertyRowLine6 = 31;
constexpr int kLastListedPropertyRowLine6 = 32;
constexpr int kOtherDepreciationLine12 = 38;
constexpr int kTotalLine13 = 39;

// Part II, amortization: its rows and their total.
constexpr int kAmortizationHeading = 41;
constexpr int kFirstAmortizationRow = 42;
constexpr int kLastAmortizationRow = 45;
constexpr int kAmortizationTotalLine15 = 46;

}  // namespace qb::form4562
