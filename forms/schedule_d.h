// Schedule D, capital gains and losses: its calculation (netting of the
// short-term and long-term parts, the carryovers, the 60 percent deduction
// on a net gain or the limited loss, the carryovers to the next year and
// the results it posts for Form 1040), its listing with the transaction
// rows and the composed line 57, its entry screen for the two-column lines,
// and its entry in the table of forms.
#pragma once

#include <string>

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleDSlot = 4;
extern const FormEntry kScheduleDEntry;

// Sheet lines that the calculation and the screens both name.
constexpr int kScheduleDFirstShortRow = 3;
constexpr int kScheduleDLastShortRow = 14;
constexpr int kScheduleDShortTotals = 18;
constexpr int kScheduleDFirstLongRow = 23;
constexpr int kScheduleDLastLongRow = 34;
constexpr int kScheduleDLongTotals = 38;
constexpr int kScheduleDNetGain = 46;
constexpr int kScheduleDTaxableIncomeAsAdjusted = 57;
constexpr int kScheduleDElectionBox = 71;
// A work line outside the form: its amount holds the zero bracket amount,
// its description the composed text of line 57.
constexpr int kScheduleDWorkLine = 140;
// A second work line outside the form: its amount holds the taxable income
// without any capital result, the figure line 57 starts from.
constexpr int kScheduleDIncomeWorkLine = 139;

// The whole calculation on the form sheet and the Common File: reads the
// taxable income (also as figured before it is limited to 0) with the
// result Form 1040 took in, the filing status and Schedule B's
// distributions, posts the result and the distributions.
void ComputeScheduleD();
// The zero bracket amount of the filing status into the work line's amount:
// 2,300 single or head of household, 1,700 married filing separately,
// 3,400 otherwise (joint, widow(er), or no status).
void ZeroBracketAmount();

// Characters 1 to 49 of line 57 with the taxable income, line 46 and the
// zero bracket amount written into it (built in the work line).
std::string ComposedLine57Text();

ListingStep ScheduleDListing(int& line);
ChangeStep ScheduleDChange(int line);
// The entry of a transaction row (columns a to g), of a single-amount line
// (g only) or of a two-column line (f and g). Esc at any prompt ends the
// entry; what was answered before it stays.
ChangeStep EnterScheduleDLine(int line);

}  // namespace qb
