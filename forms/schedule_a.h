// Schedule A, itemized deductions: its calculation, its listing handler with
// the inner-column lines, and its entry in the table of forms.
#pragma once

#include <array>

#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kScheduleASlot = 1;
extern const FormEntry kScheduleAEntry;

// The itemised lines whose amount stands in the inner (left) column, right
// after the first 34 characters of the description.
constexpr std::array<int, 13> InnerColumnLines = {7, 8, 18, 27, 28, 29, 30, 36, 37, 47, 48, 49, 50};
constexpr int kInnerColumnTextWidth = 34;

// Sheet lines with a role outside the calculation's own steps.
constexpr int kScheduleAFloor = 10;  // 5 percent of adjusted gross income
constexpr int kScheduleAZeroBracket = 54;
constexpr int kScheduleAItemizedDeductions = 55;

// The whole calculation on the current form sheet: reads the adjusted gross
// income and the filing status from the Common File, posts the itemized
// deductions there.
void ComputeScheduleA();
// The zero bracket amount of a filing status: 1,700 for 3, 2,300 for 1 or
// 4, 3,400 for 2 or 5, and 0 for any other value.
double ScheduleAZeroBracketAmount(double filingStatus);

// The listing handler of Schedule A: line 1 computes the form and prints the
// name heading; the inner-column lines are shown by the handler; every
// other line by its flags.
ListingStep ScheduleAListing(int& line);

}  // namespace qb
