// The end of a listing: the look back over what the display showed, and the
// note of where printed output went.
#include "editor/listing_end.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/pager.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "platform/cp437.h"
#include "platform/devices.h"

namespace qb {

namespace {

constexpr int kWhereIndent = 10;

// UTF-8 text (a file name, a command) in code page 437 for the screen; a
// character the code page lacks, or a byte that is not UTF-8, shows as "?".
std::string ScreenTextOf(std::string_view text) {
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    uint8_t c = '?';
    if (valid && code >= 0x20 && code != 0x7F) {
      if (!UnicodeToCp437(code, &c)) c = '?';
    }
    shown += static_cast<char>(c);
    i += valid ? static_cast<size_t>(length) : 1;
  }
  return shown;
}

// PgUp at the final prompt: everything the listing showed, from the page
// above the screen on. Returns the key that ends the wait.
Key LookBack(const Key& key) {
  if (!key.IsExtended() || key.Scan != keys::kScanPgUp) return key;
  const Screen& screen = Scr();
  PagerView view;
  view.Rows.assign(screen.History().begin(), screen.History().end());
  const size_t screenStart = view.Rows.size();
  const Screen::Image shown = screen.Save();
  for (int row = 0; row < kScrollRows; ++row) view.Rows.push_back(shown.Cells[static_cast<size_t>(row)]);
  view.FirstScreenRow = 1;
  view.PageRows = kScrollRows;
  view.FirstShown = screenStart > static_cast<size_t>(kScrollRows) ? screenStart - kScrollRows : 0;
  view.Hint = [](size_t first, size_t last, size_t total) {
    return " Rows " + std::to_string(first) + " to " + std::to_string(last) + " of " + std::to_string(total) +
           "   PgUp PgDn Home End: scroll   any other key: continue ";
  };
  return ShowPager(view);
}

}  // namespace

ListingLookBack::ListingLookBack() { Scr().KeepHistory(true); }
ListingLookBack::~ListingLookBack() { Scr().KeepHistory(false); }

void FinalListingPrompt(bool toPrinter) {
  if (!toPrinter) {
    PressAnyKey(LookBack);
    return;
  }
  const std::string where = Lpt().Destination();
  if (!where.empty()) {
    ScreenEndLine();
    ScreenPrintAfter(kWhereIndent, "The listing went to " + ScreenTextOf(where));
    ScreenNewLine();
  }
  PressAnyKey();
}

}  // namespace qb
