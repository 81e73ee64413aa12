// Schedule D, capital gains and losses: its calculation (netting of the
// short-term and long-term parts, the carryovers, the 60 percent deduction
// on a net gain or the limited loss, the carryovers to the next year and
// the results it posts for Form 1040), its listing with the transaction
// rows and the composed line 25c, its entry screen for the two-column lines,
// and its entry in the table of forms.
#pragma once

#include <string>

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleDSlot = 4;
extern const FormEntry kScheduleDEntry;

// The whole calculation on the given sheet and Common File: reads the
// taxable income (also as figured before it is limited to 0) with the
// result Form 1040 took in, the filing status and Schedule B's
// distributions, posts the result and the distributions.
void ComputeScheduleD(const FormWork& work);
// The zero bracket amount of the filing status into its work line:
// 2,300 single or head of household, 1,700 married filing separately,
// 3,400 otherwise (joint, widow(er), or no status).
void ZeroBracketAmount(const FormWork& work);

// Characters 1 to 49 of line 25c with the taxable income, line 20 and the
// zero bracket amount written into it (built in the zero bracket amount's
// work line of the given sheet).
std::string ComposedLine25cText(const FormWork& work);

ListingStep ScheduleDListing(int& line);
ChangeStep ScheduleDChange(int line);
// The entry of a transaction row (columns a to g), of a single-amount line
// (g only) or of a two-column line (f and g). Esc at any prompt ends the
// entry; what was answered before it stays.
ChangeStep EnterScheduleDLine(int line);

}  // namespace qb
