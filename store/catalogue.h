// The fixed table of the 30 form slots: file stems, menu titles, attachment
// sequence numbers and each form's listing and change handlers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/state.h"
#include "store/steps.h"

namespace qb {

constexpr int kFormSlots = 30;

struct FormCatalogueEntry {
  std::string FileStem;   // 7 characters, blank padded
  std::string MenuTitle;  // 14 characters: key, two blanks, name
  int SequenceNumber = 0;
  ListingHandler Listing = nullptr;
  ChangeHandler Change = nullptr;
};

// Slots 1 to 30; slot 0 is not used.
extern std::array<FormCatalogueEntry, kFormSlots + 1> FormCatalogue;
extern const std::string MenuKeys;

void BuildFormCatalogue();
// Position of the key's first occurrence in MenuKeys, 0 when none.
FormIndex FormSlotOfKey(std::string_view key);
// Characters 4 to 14 of the slot's menu title.
std::string FormName(FormIndex slot);
ListingStep RunListingHandler(FormIndex form, int& line);
ChangeStep RunChangeHandler(FormIndex form, int line);

}  // namespace qb
