// The form catalogue (to be completed).
#include "store/catalogue.h"

namespace qb {

std::array<FormCatalogueEntry, kFormSlots + 1> FormCatalogue;
const std::string MenuKeys = "ABCDEFGSW@124@56789@MXH@@@@@@@";

void BuildFormCatalogue() {}
FormIndex FormSlotOfKey(std::string_view) { return 0; }
std::string FormName(FormIndex) { return ""; }
ListingStep RunListingHandler(FormIndex, int&) { return ListingStep::ShowByFlags; }
ChangeStep RunChangeHandler(FormIndex, int) { return ChangeStep::ChangeByFlags; }

}  // namespace qb
