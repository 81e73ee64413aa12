// A screen of its own over the one shown: rows paged through with PgUp,
// PgDn, Home and End, and the screen put back as it was when it closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"

namespace qb {

struct PagerView {
  // Everything that can be paged through.
  std::vector<ScreenRow> Rows;
  // The screen rows the pages fill: from FirstScreenRow, PageRows of them.
  int FirstScreenRow = 1;
  int PageRows = kScrollRows;
  // The index of the row shown first when the pager opens.
  size_t FirstShown = 0;
  // Row 1's text when the pages start below it, and row 25's; both in
  // reverse video, given the rows shown (from 1) and their count.
  std::function<std::string(size_t first, size_t last, size_t total)> Title;
  std::function<std::string(size_t first, size_t last, size_t total)> Hint;
};

// Whether the key pages: PgUp, PgDn, Home or End.
bool IsPagingKey(const Key& key);

// Shows the pages until a key that does not page, puts the screen back
// and returns that key. PgDn and PgUp move a page on and back, Home and End
// go to the first and the last page.
Key ShowPager(const PagerView& view);

// A text in normal colours as a row, cut or padded to 80 cells.
ScreenRow TextRow(const std::string& text);

}  // namespace qb
