// The line browser: the current sheet's lines in work-copy form, paged over
// the line prompt without changing anything.
#include "editor/line_browser.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "console/pager.h"
#include "core/fixed_text.h"
#include "core/state.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Rows 2 to 24 hold lines; row 1 the title, row 25 the keys.
constexpr int kFirstLineRow = 2;
constexpr int kLinesPerPage = 23;
// 48 columns and an 11-column amount make 59, the full description width, so the last amount of a
// two-amount line stays under those of ordinary lines.
constexpr size_t kShortTextWidth = 48;
constexpr size_t kThreeColumnTextWidth = 26;

// The smallest of the three bounds keeps every line read here inside the sheet; a count of 0 gives
// no rows at all.
int LastLine() {
  const SheetRecord& sheet = CurrentSheet();
  return std::min({sheet.LineCount, sheet.Capacity, kFormSheetLines});
}

// The first range that holds the line decides; 0 means that the line is not packed.
int PackedColumnsOf(const FormEntry& entry, int line) {
  for (const PackedLines& packed : entry.PackedAmounts)
    if (packed.Lines.Holds(line)) return packed.Columns;
  return 0;
}

}  // namespace

bool OpensLineBrowser(const Key& key) {
  return key.IsExtended() && (key.Scan == keys::kScanPgDn || key.Scan == keys::kScanPgUp);
}

// The index is not checked here, so the caller keeps it within the sheet. The first case that
// matches decides the layout, so the order of the tests matters.
std::string BrowserLineText(int line) {
  const FormIndex form = Shell.CurrentForm;
  const FormLine& l = CurrentSheet().Lines[static_cast<size_t>(line)];
  char number[8];
  std::snprintf(number, sizeof number, "%3d", line);
  const std::string label = std::string(" ") + LineLetter(line) + number;

  if (form == kCommonFileSlot) return label + l.Description + MaskAmount(l.Amount);
  if (IsTextRecord(form, line)) return label + l.Description;
  // An empty line shows its label only, as in the listing.
  if (line != 1 && IsBlankDescription(l.Description)) return label;

  const int16_t flags = Flags[static_cast<size_t>(line)];
  // Packed lines are settled before the flags are looked at; any column count other than 1 or 3
  // falls through to them.
  switch (PackedColumnsOf(CurrentEntry(), line)) {
    case 1:
      return label + FixedWidth(l.Description, kShortTextWidth) + MaskAmount(SecondColumnOf(l.Description)) +
             MaskAmount(l.Amount);
    case 3:
      return label + FixedWidth(l.Description, kThreeColumnTextWidth) + MaskAmountNarrow(PropertyColumnOf(line, 0)) +
             MaskAmountNarrow(PropertyColumnOf(line, 1)) + MaskAmountNarrow(PropertyColumnOf(line, 2)) +
             MaskAmount(l.Amount);
    default:
      break;
  }
  // Tested before ShortDescription, so a line with both flags shows no amount.
  if (flags & TextOnly) return label + l.Description;
  if (flags & ShortDescription) return label + FixedWidth(l.Description, kShortTextWidth) + MaskAmount(l.Amount);
  return label + l.Description + MaskAmount(l.Amount);
}

Key BrowseLines(int offeredLine) {
  const int last = LastLine();
  PagerView view;
  for (int line = 1; line <= last; ++line) view.Rows.push_back(TextRow(BrowserLineText(line)));
  view.FirstScreenRow = kFirstLineRow;
  view.PageRows = kLinesPerPage;
  // The page that holds the offered line.
  const int offered = std::clamp(offeredLine, 1, std::max(last, 1));
  view.FirstShown = static_cast<size_t>((offered - 1) / kLinesPerPage * kLinesPerPage);
  const std::string name = WithoutTrailingBlanks(FormName(Shell.CurrentForm));
  view.Title = [name](size_t first, size_t shownLast, size_t total) {
    return " " + name + "  lines " + std::to_string(first) + " to " + std::to_string(shownLast) + " of " +
           std::to_string(total) + " ";
  };
  view.Hint = [](size_t, size_t, size_t) {
    return std::string(" PgDn PgUp Home End: page   Esc or Enter: back to the Line Index Number ");
  };
  const Key key = ShowPager(view);
  // Esc leaves only the browser: handed on to the prompt, it would end the Change command as well.
  if (!key.IsExtended() && (key.Char == keys::kEsc || key.Char == keys::kEnter)) return Key{};
  return key;
}

}  // namespace qb
