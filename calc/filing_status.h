// The filing status of the return, as the five boxes of Form 1040 give it,
// and the one table of the 1984 amounts that depend on it.
#pragma once

#include <array>

namespace qb {

// The number of each status is the line of its box on Form 1040 and the
// figure the Common File keeps; None is a return with no box checked.
enum class FilingStatus : int {
  None = 0,
  Single = 1,
  JointReturn = 2,
  SeparateReturn = 3,
  HeadOfHousehold = 4,
  Widow = 5,
};

struct FilingStatusAmounts {
  // Schedule A line 25 and Schedule D's zero bracket amount. A return
  // without a status has none of its own: each form names what it takes.
  double ZeroBracketAmount;
  double DividendExclusion;  // Form 1040 line 9b
  double CapitalLossLimit;   // the dollar limit of Schedule D's loss
  int TaxColumn;             // the column of the tax table, 1 to 4
  bool Unmarried;            // no spouse on the return
};

// One row per status, in the order of their numbers.
inline constexpr std::array<FilingStatusAmounts, 6> kFilingStatusAmounts = {{
    // A return without a status is taxed as single.
    {.ZeroBracketAmount = 0, .DividendExclusion = 100, .CapitalLossLimit = 3000, .TaxColumn = 1, .Unmarried = false},
    {.ZeroBracketAmount = 2300, .DividendExclusion = 100, .CapitalLossLimit = 3000, .TaxColumn = 1, .Unmarried = true},
    {.ZeroBracketAmount = 3400, .DividendExclusion = 200, .CapitalLossLimit = 3000, .TaxColumn = 2, .Unmarried = false},
    {.ZeroBracketAmount = 1700, .DividendExclusion = 100, .CapitalLossLimit = 1500, .TaxColumn = 3, .Unmarried = false},
    {.ZeroBracketAmount = 2300, .DividendExclusion = 100, .CapitalLossLimit = 3000, .TaxColumn = 4, .Unmarried = true},
    {.ZeroBracketAmount = 3400, .DividendExclusion = 100, .CapitalLossLimit = 3000, .TaxColumn = 2, .Unmarried = true},
}};

// The status a Common File figure stands for: None unless the figure is
// exactly the number of one of the five boxes.
FilingStatus FilingStatusOf(double figure);
// The figure the Common File keeps for a status.
double FigureOf(FilingStatus status);
// Whether a figure lies between the numbers of the first and the last box
// (the filing-status check lets a figure between two of them pass).
bool IsWithinFilingStatuses(double figure);

const FilingStatusAmounts& AmountsOf(FilingStatus status);
// The zero bracket amount of a status; withoutStatus for None.
double ZeroBracketAmountOf(FilingStatus status, double withoutStatus);

}  // namespace qb
