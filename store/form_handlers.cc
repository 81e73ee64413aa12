// The catalogue's shared handlers: generic display and change, the empty
// slot's error and the hand-over to program end.
#include "store/form_handlers.h"

#include <string>

#include "core/screen_text.h"
#include "core/services.h"
#include "core/state.h"

namespace qb {

ListingStep GenericListing(int&) { return ListingStep::ShowByFlags; }

ChangeStep GenericChange(int) { return ChangeStep::ChangeByFlags; }

void ReportEmptySlot() {
  ScreenEndLine();
  ScreenNewLine();
  ScreenPrintAfter(30, "ERROR IN SCH/FORMS MENU");
  PressAnyKey();
  throw GoToFormsMenu();
}

ListingStep EmptySlotListing(int&) {
  ReportEmptySlot();
  return ListingStep::ListingEnded;
}

ChangeStep EmptySlotChange(int) {
  ReportEmptySlot();
  return ChangeStep::BackToProcessMenu;
}

ListingStep EndProgramListing(int&) { throw GoToEndSequence(); }

ChangeStep EndProgramChange(int) { throw GoToEndSequence(); }

}  // namespace qb
