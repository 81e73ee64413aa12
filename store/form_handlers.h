// The listing and change handlers that the catalogue gives to forms without
// their own: the generic ones, the empty slot's error and program end.
#pragma once

#include "store/steps.h"

namespace qb {

// Every line shown by its flags.
ListingStep GenericListing(int& line);
// Every line changed by its flags.
ChangeStep GenericChange(int line);

// A slot without a form: "ERROR IN SCH/FORMS MENU", a key wait, then the
// Forms and Schedules menu (raises GoToFormsMenu).
ListingStep EmptySlotListing(int& line);
ChangeStep EmptySlotChange(int line);
void ReportEmptySlot();

// The End Program slot: the program end sequence (raises GoToEndSequence).
ListingStep EndProgramListing(int& line);
ChangeStep EndProgramChange(int line);

}  // namespace qb
