// The pager: pages of rows drawn over the screen, which comes back as it was.
#include "console/pager.h"

#include <algorithm>

#include "core/services.h"
#include "platform/devices.h"

namespace qb {

namespace {

// Saves the screen, then draws a page, waits for a key and moves the page until a key arrives that
// does not page. The saved screen is put back before that key is returned, and also before an
// exception leaves. Texts become rows of full width first, and title and hint are then reversed.
ScreenRow ReverseRow(const std::string& text) {
  ScreenRow row = TextRow(text);
  for (Cell& cell : row) cell.Attribute = kReverseAttribute;
  return row;
}

}  // namespace

bool IsPagingKey(const Key& key) {
  if (!key.IsExtended()) return false;
  return key.Scan == keys::kScanPgUp || key.Scan == keys::kScanPgDn || key.Scan == keys::kScanHome ||
         key.Scan == keys::kScanEnd;
}

ScreenRow TextRow(const std::string& text) {
  ScreenRow row;
  row.fill(Cell{' ', kNormalAttribute});
  for (size_t i = 0; i < text.size() && i < row.size(); ++i) row[i].Char = static_cast<uint8_t>(text[i]);
  return row;
}

Key ShowPager(const PagerView& view) {
  Screen& screen = Scr();
  const Screen::Image shown = screen.Save();
  // With a page of no rows, PgDn and PgUp could not move.
  const size_t pageRows = static_cast<size_t>(std::max(1, view.PageRows));
  const size_t total = view.Rows.size();
  // The last page ends with the last row.
  const size_t lastFirst = total > pageRows ? total - pageRows : 0;
  size_t first = std::min(view.FirstShown, lastFirst);

  Key key;
  for (;;) {
    const size_t last = std::min(total, first + pageRows);
    if (view.Title && view.FirstScreenRow > 1)
      screen.PutRow(view.FirstScreenRow - 1, ReverseRow(view.Title(first + 1, last, total)));
    for (size_t i = 0; i < pageRows; ++i) {
      const int row = view.FirstScreenRow + static_cast<int>(i);
      // Blank rows cover what the screen showed there before.
      screen.PutRow(row, first + i < total ? view.Rows[first + i] : TextRow(""));
    }
    if (view.Hint) screen.PutRow(kScreenRows, ReverseRow(view.Hint(first + 1, last, total)));
    screen.SetCursorVisible(false);
    Con().Refresh();

    try {
      key = ReadKeyboard();
    } catch (...) {
      // Ctrl+C: the end questions are asked over the screen as it was.
      screen.Restore(shown);
      throw;
    }
    if (!IsPagingKey(key)) break;
    switch (key.Scan) {
      case keys::kScanPgDn:
        // With 25 rows in pages of 10, PgDn goes from 0 to 10 and then to 15, not 20.
        first = std::min(first + pageRows, lastFirst);
        break;
      case keys::kScanPgUp:
        // Compared before subtracting, because size_t would wrap below zero.
        first = first > pageRows ? first - pageRows : 0;
        break;
      case keys::kScanHome:
        first = 0;
        break;
      default:
        first = lastFirst;
        break;
    }
  }
  screen.Restore(shown);
  Con().Refresh();
  return key;
}

}  // namespace qb
