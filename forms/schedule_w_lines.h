// The lines of Schedule W that its rules, screens and the checks across
// forms use, each named by the meaning and the label of the printed line it
// holds (a test holds every name against the label of its record in the
// supplied form). Lines 1 to 5 have two columns: (a), the taxpayer's, packed
// into the description, and (b), the spouse's, the line's amount.
#pragma once

namespace qb::schedule_w {

// Step 1, the qualified earned income of each.
constexpr int kWagesLine1 = 3;
constexpr int kSelfEmploymentLine2 = 4;
constexpr int kEarnedIncomeLine3 = 5;
constexpr int kAdjustmentsLine4 = 7;
constexpr int kQualifiedEarnedIncomeLine5 = 8;

// Step 2, the deduction.
constexpr int kSmallerIncomeLine6 = 10;
constexpr int kPercentageLine7 = 11;
constexpr int kDeductionLine8 = 12;

// Storage lines after the END record, computed and never listed or
// written: column (a) of lines 3 and 4, and column (a) of line 5, which
// then becomes the smaller of the two qualified earned incomes.
constexpr int kYourEarnedIncomeStorage = 25;
constexpr int kYourAdjustmentsStorage = 27;
constexpr int kYourQualifiedIncomeStorage = 28;

}  // namespace qb::schedule_w
