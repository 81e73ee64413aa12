// The Common File's entry screen (names, address, social security numbers,
// occupations, campaign-fund answers, names and methods for Schedules C, F
// and SE), its listing, its listing and change handlers, and its entry in
// the table of forms.
#pragma once

#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

// The fourteen questions from the first, whatever line was chosen.
// ChangeFinished at the end, AskLineAgain on Esc (answers given before it
// stay stored).
ChangeStep CommonFileEntry();

// Prints Common File lines 1 to 50 with the key check after each; then a
// key wait on the display or a form feed on the printer.
void ListCommonFile();

// The Common File's listing handler: line 1 lists the whole file and ends
// the listing.
ListingStep CommonFileListing(int& line);
// The Common File's change handler: lines 1 to 9 open the entry screen,
// later lines the generic change screen.
ChangeStep CommonFileChange(int line);

extern const FormEntry kCommonFileEntry;

}  // namespace qb
