// The form catalogue: every slot starts as an empty slot, and start-up puts
// the entry of each form into the slot it names.
#include "store/catalogue.h"

#include "core/fixed_text.h"
#include "store/form_handlers.h"

namespace qb {

namespace {

constexpr size_t kStemWidth = 7;
constexpr size_t kTitleWidth = 14;
// The form's name: characters 4 to 14 of the title.
constexpr size_t kNameOffset = 3;
// Offset 3 and 11 characters reach exactly to the end of the 14-character title.
constexpr size_t kNameWidth = 11;

FormCatalogueEntry SlotEntry(const FormEntry& form) {
  FormCatalogueEntry entry;
  // Copies only the FormEntry part; the padded texts belong to the derived record and are filled
  // in below.
  static_cast<FormEntry&>(entry) = form;
  entry.FileStem = FixedWidth(form.Stem, kStemWidth);
  entry.MenuTitle = FixedWidth(form.Title, kTitleWidth);
  return entry;
}

FormEntry EmptySlot(FormIndex slot) {
  FormEntry entry;
  entry.Slot = slot;
  // Both handlers are set because a null one means the generic handler, which would treat the
  // empty slot as a form.
  entry.Listing = EmptySlotListing;
  entry.Change = EmptySlotChange;
  return entry;
}

FormCatalogueSlots EmptyCatalogue() {
  FormCatalogueSlots catalogue;
  // Slot 0 is filled too, since CatalogueEntry hands it out for numbers out of range.
  for (int slot = 0; slot <= kFormSlots; ++slot) catalogue[slot] = SlotEntry(EmptySlot(slot));
  return catalogue;
}

bool IsSlot(FormIndex slot) { return slot >= 1 && slot <= kFormSlots; }

}  // namespace

// A key's place is its slot: "1" stands at index 10 and so opens slot 11, Form 1040.
const std::string MenuKeys = "ABCDEFGSW@124@56789@MXH@@@@@@@";

FormCatalogueSlots CatalogueOf(std::span<const FormEntry* const> table) {
  FormCatalogueSlots catalogue = EmptyCatalogue();
  for (const FormEntry* form : table) {
    // Null entries and slots outside 1 to 30 are passed over; of two entries for one slot, the
    // later stays.
    if (form != nullptr && IsSlot(form->Slot)) catalogue[form->Slot] = SlotEntry(*form);
  }
  return catalogue;
}

void BuildFormCatalogue(std::span<const FormEntry* const> table) { FormCatalogue = CatalogueOf(table); }

const FormCatalogueEntry& CatalogueEntry(FormIndex slot) { return FormCatalogue[IsSlot(slot) ? slot : 0]; }

const FormCatalogueEntry& CurrentEntry() { return CatalogueEntry(Shell.CurrentForm); }

FormIndex FormSlotOfKey(std::string_view key) {
  if (key.size() != 1) return 0;
  size_t at = MenuKeys.find(key[0]);
  return at == std::string::npos ? 0 : static_cast<FormIndex>(at) + 1;
}

FormIndex FormOfStem(std::string_view stem) {
  const std::string wanted = UpperCase(stem);
  // An empty slot's stem is all blanks and trims to nothing, so without this line an empty text
  // would match it.
  if (wanted.empty()) return 0;
  for (int slot = 1; slot <= kFormSlots; ++slot)
    if (WithoutTrailingBlanks(FormCatalogue[slot].FileStem) == wanted) return slot;
  return 0;
}

std::string FormName(FormIndex slot) {
  if (!IsSlot(slot)) return std::string(kNameWidth, ' ');
  return FixedWidth(FormCatalogue[slot].MenuTitle, kTitleWidth).substr(kNameOffset, kNameWidth);
}

ListingStep RunListingHandler(FormIndex form, int& line) {
  if (!IsSlot(form)) return EmptySlotListing(line);
  ListingHandler handler = FormCatalogue[form].Listing;
  // Null here means a form with no listing of its own, which the generic one serves.
  return handler != nullptr ? handler(line) : GenericListing(line);
}

ChangeStep RunChangeHandler(FormIndex form, int line) {
  if (!IsSlot(form)) return EmptySlotChange(line);
  ChangeHandler handler = FormCatalogue[form].Change;
  return handler != nullptr ? handler(line) : GenericChange(line);
}

}  // namespace qb
