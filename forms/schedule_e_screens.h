// Schedule E on the screen and the printer: its listing handler (the
// name heading at the title record, the property columns, the rows with a
// loss and an income, the headings) and its change handler with the
// entry screens of the property lines, the partnership rows and the
// depreciation rows.
#pragma once

#include "store/steps.h"

namespace qb {

// The listing handler of Schedule E (catalogue slot 5).
ListingStep ScheduleEListing(int& line);
// The change handler of Schedule E (catalogue slot 5).
ChangeStep ScheduleEChange(int line);

// The entry screens; each returns the step that follows.
// A property line: its text (when the template opens it), then the three
// columns; Esc stops neither.
ChangeStep EnterPropertyLine(int line);
// A partnership, estate or trust, or S corporation row: name, foreign
// partnership mark (partnership rows only), identification number, loss
// and income; Esc skips the remaining prompts.
ChangeStep EnterPartnerRow(int line);
// A depreciation row: columns A to F (text) and G (the amount); Esc on a
// text column returns at once.
ChangeStep EnterDepreciationRow(int line);

}  // namespace qb
