// The form catalogue: one row per slot with the form's file stem, menu title,
// attachment sequence number and its two handlers. A form with handlers of
// its own plugs in by naming them in its row.
#include "store/catalogue.h"

#include "calc/form1040_screens.h"
#include "common/common_file.h"
#include "store/form_handlers.h"

namespace qb {

namespace {

constexpr size_t kStemWidth = 7;
constexpr size_t kTitleWidth = 14;
// The form's name: characters 4 to 14 of the title.
constexpr size_t kNameOffset = 3;
constexpr size_t kNameWidth = 11;

struct CatalogueRow {
  const char* Stem;
  const char* Title;
  int Sequence;
  ListingHandler Listing;
  ChangeHandler Change;
};

// Slots 1 to 30, in order.
const CatalogueRow kCatalogueRows[kFormSlots] = {
    {"TXSCHA", "A  Schedule A", 7, GenericListing, GenericChange},
    {"TXSCHB", "B  Schedule B", 8, GenericListing, GenericChange},
    {"TXSCHC", "C  Schedule C", 9, GenericListing, GenericChange},
    {"TXSCHD", "D  Schedule D", 12, GenericListing, GenericChange},
    {"TXSCHE", "E  Schedule E", 13, GenericListing, GenericChange},
    {"TXSCHF", "F  Schedule F", 14, GenericListing, GenericChange},
    {"TXSCHG", "G  Schedule G", 16, GenericListing, GenericChange},
    {"TXSCHSE", "S  Schedule SE", 18, GenericListing, GenericChange},
    {"TXSCHW", "W  Schedule W", 20, GenericListing, GenericChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"TX1040", "1  Form 1040", 0, Form1040Listing, Form1040Change},
    {"TX2441", "2  Form 2441", 23, GenericListing, GenericChange},
    {"TX4562", "4  Form 4562", 67, GenericListing, GenericChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"TXORDRF", "5  Order Form", 0, GenericListing, GenericChange},
    {"TXAPVAL", "6  Appr'l Form", 0, GenericListing, GenericChange},
    {"TXWS17B", "7  WS line 17b", 0, GenericListing, GenericChange},
    {"TXWS20B", "8  WS line 20b", 0, GenericListing, GenericChange},
    {"TXWS21B", "9  WS line 21b", 0, GenericListing, GenericChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"TXCOMN", "M  Common File", 0, CommonFileListing, CommonFileChange},
    {"", "X  End Program", 0, EndProgramListing, EndProgramChange},
    {"", "H  Help Prompt", 0, EmptySlotListing, EmptySlotChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
    {"", "", 0, EmptySlotListing, EmptySlotChange},
};

// Left-justified in a field of the width: padded with blanks, cut if longer.
std::string Field(const char* text, size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

std::array<FormCatalogueEntry, kFormSlots + 1> MakeCatalogue() {
  std::array<FormCatalogueEntry, kFormSlots + 1> catalogue;
  for (int slot = 1; slot <= kFormSlots; ++slot) {
    const CatalogueRow& row = kCatalogueRows[slot - 1];
    FormCatalogueEntry& entry = catalogue[slot];
    entry.FileStem = Field(row.Stem, kStemWidth);
    entry.MenuTitle = Field(row.Title, kTitleWidth);
    entry.SequenceNumber = row.Sequence;
    entry.Listing = row.Listing;
    entry.Change = row.Change;
  }
  return catalogue;
}

bool IsSlot(FormIndex slot) { return slot >= 1 && slot <= kFormSlots; }

}  // namespace

// Filled from the start, so that nothing finds an unbuilt table; start-up
// builds it once more.
std::array<FormCatalogueEntry, kFormSlots + 1> FormCatalogue = MakeCatalogue();
const std::string MenuKeys = "ABCDEFGSW@124@56789@MXH@@@@@@@";

void BuildFormCatalogue() { FormCatalogue = MakeCatalogue(); }

FormIndex FormSlotOfKey(std::string_view key) {
  if (key.size() != 1) return 0;
  size_t at = MenuKeys.find(key[0]);
  return at == std::string::npos ? 0 : static_cast<FormIndex>(at) + 1;
}

std::string FormName(FormIndex slot) {
  if (!IsSlot(slot)) return std::string(kNameWidth, ' ');
  std::string title = FormCatalogue[slot].MenuTitle;
  title.resize(kTitleWidth, ' ');
  return title.substr(kNameOffset, kNameWidth);
}

ListingStep RunListingHandler(FormIndex form, int& line) {
  if (!IsSlot(form)) return EmptySlotListing(line);
  ListingHandler handler = FormCatalogue[form].Listing;
  return handler != nullptr ? handler(line) : GenericListing(line);
}

ChangeStep RunChangeHandler(FormIndex form, int line) {
  if (!IsSlot(form)) return EmptySlotChange(line);
  ChangeHandler handler = FormCatalogue[form].Change;
  return handler != nullptr ? handler(line) : GenericChange(line);
}

}  // namespace qb
