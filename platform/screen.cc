// The text screen model shared by the terminal and the headless console,
// with a note of the cells that changed since the terminal last showed it.
#include "platform/screen.h"

#include <algorithm>

namespace qb {

Screen::Screen() {
  // The default cells already equal the blank rows written here, so this notes no change; hence
  // the explicit notes below.
  Clear();
  // A new screen has never been shown: all of it is to be drawn.
  for (int r = 0; r < kScreenRows; ++r) NoteChange(r, 0, kScreenCols - 1);
}

// Columns are stored 1-based so that 0 can mean unchanged. Notes on one row merge into one span:
// columns 4 and then 9 give First 5 and Last 10, though the cells between may not have changed.
void Screen::NoteChange(int row, int first, int last) {
  RowChange& change = changes_[row];
  const uint8_t from = static_cast<uint8_t>(first + 1);
  const uint8_t to = static_cast<uint8_t>(last + 1);
  if (change.First == 0) {
    change.First = from;
    change.Last = to;
  } else {
    change.First = std::min(change.First, from);
    change.Last = std::max(change.Last, to);
  }
  any_change_ = true;
  last_changed_row_ = row + 1;
  last_changed_col_ = last + 1;
}

void Screen::ForgetChanges() {
  if (!any_change_) return;
  changes_.fill(RowChange{});
  any_change_ = false;
  last_changed_row_ = 0;
  last_changed_col_ = 0;
}

// Writing an equal cell returns early, so the last-changed position stays at the last real
// difference.
void Screen::SetCell(int row, int col, Cell cell) {
  Cell& old = cells_[row][col];
  if (old == cell) return;
  old = cell;
  NoteChange(row, col, col);
}

// Replaces a whole row, noting the columns that differ.
void Screen::SetRow(int row, const std::array<Cell, kScreenCols>& cells) {
  std::array<Cell, kScreenCols>& old = cells_[row];
  int first = 0;
  while (first < kScreenCols && old[first] == cells[first]) ++first;
  if (first == kScreenCols) return;
  // The scan back needs no bound: the return above leaves a differing cell at first, where it
  // stops at the latest.
  int last = kScreenCols - 1;
  while (old[last] == cells[last]) --last;
  old = cells;
  NoteChange(row, first, last);
}

// Takes a 1-based row, unlike SetRow and NoteChange. Both lists grow together, so one index serves
// for both.
void Screen::KeepRow(int row) {
  scrolled_.push_back(RowTrimmed(row));
  scrolled_reverse_.push_back(ReverseText(row));
}

void Screen::Clear() {
  // Both records are taken before the rows are overwritten. This one takes all 25 rows, blank ones
  // included.
  if (keep_scrolled_) {
    for (int r = 1; r <= kScreenRows; ++r) KeepRow(r);
  }
  if (keep_history_) {
    // The scrolling rows down to the last one that shows anything.
    const Cell blank{' ', kNormalAttribute};
    // A count, not an index: text on row 3 alone gives 3 and keeps rows 1 to 3; a blank screen
    // gives 0. Blanks in another attribute count as showing something.
    int last = kScrollRows;
    while (last > 0 && std::all_of(cells_[last - 1].begin(), cells_[last - 1].end(),
                                   [&](const Cell& c) { return c.Char == ' ' && c.Attribute == blank.Attribute; }))
      --last;
    for (int r = 0; r < last; ++r) AddToHistory(cells_[r]);
  }
  std::array<Cell, kScreenCols> blank;
  blank.fill(Cell{' ', attribute_});
  for (int r = 0; r < kScreenRows; ++r) SetRow(r, blank);
  row_ = 1;
  col_ = 1;
  ++version_;
}

void Screen::SetCursor(int row, int col) {
  row_ = std::clamp(row, 1, kScreenRows);
  col_ = std::clamp(col, 1, kScreenCols);
  ++version_;
}

void Screen::ScrollUp() {
  if (keep_scrolled_) KeepRow(1);
  if (keep_history_) AddToHistory(cells_[0]);
  // Going downwards, each row is read before it is overwritten. Row 25 stays as it is.
  for (int r = 0; r + 1 < kScrollRows; ++r) SetRow(r, cells_[r + 1]);
  std::array<Cell, kScreenCols> blank;
  blank.fill(Cell{' ', attribute_});
  SetRow(kScrollRows - 1, blank);
}

void Screen::NewLine() {
  if (row_ >= kScrollRows) {
    ScrollUp();
    row_ = kScrollRows;
  } else {
    ++row_;
  }
  col_ = 1;
  ++version_;
}

void Screen::Write(std::string_view text) {
  for (char c : text) {
    // The wrap waits for the next character: 80 characters from column 1 leave col_ at 81 without
    // scrolling, and the 81st starts the new line.
    if (col_ > kScreenCols) NewLine();
    SetCell(row_ - 1, col_ - 1, Cell{static_cast<uint8_t>(c), attribute_});
    ++col_;
  }
  ++version_;
}

void Screen::PutAt(int row, int col, std::string_view text, uint8_t attribute) {
  if (row < 1 || row > kScreenRows) return;
  for (char c : text) {
    // A start column below 1 drops the whole text, not just the part off the screen.
    if (col < 1 || col > kScreenCols) break;
    SetCell(row - 1, col - 1, Cell{static_cast<uint8_t>(c), attribute});
    ++col;
  }
  ++version_;
}

void Screen::KeepHistory(bool keep) {
  // Turning it off empties the history too, so read it before that.
  keep_history_ = keep;
  history_.clear();
}

void Screen::AddToHistory(const ScreenRow& row) {
  if (history_.size() >= kHistoryRows) history_.pop_front();
  history_.push_back(row);
}

void Screen::PutRow(int row, const ScreenRow& cells) {
  if (row < 1 || row > kScreenRows) return;
  SetRow(row - 1, cells);
  ++version_;
}

// Saves the raw col_, so a pending wrap (81) survives Restore.
Screen::Image Screen::Save() const { return Image{cells_, row_, col_, attribute_, cursor_visible_}; }

void Screen::Restore(const Image& image) {
  for (int r = 0; r < kScreenRows; ++r) SetRow(r, image.Cells[r]);
  row_ = image.Row;
  col_ = image.Col;
  attribute_ = image.Attribute;
  cursor_visible_ = image.CursorVisible;
  ++version_;
}

std::string Screen::RowText(int row) const {
  std::string text(kScreenCols, ' ');
  for (int c = 0; c < kScreenCols; ++c) text[c] = static_cast<char>(cells_[row - 1][c].Char);
  return text;
}

std::string Screen::RowTrimmed(int row) const {
  std::string text = RowText(row);
  // For a blank row the search gives npos, and adding 1 wraps to 0, which erases everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Screen::ReverseText(int row) const {
  std::string text, stretch;
  auto endStretch = [&] {
    const size_t first = stretch.find_first_not_of(' ');
    if (first != std::string::npos) {
      if (!text.empty()) text += ' ';
      text += stretch.substr(first, stretch.find_last_not_of(' ') - first + 1);
    }
    stretch.clear();
  };
  for (const Cell& cell : cells_[row - 1]) {
    if (cell.Attribute == kReverseAttribute)
      stretch += static_cast<char>(cell.Char);
    else
      endStretch();
  }
  // Closes a stretch that reaches column 80, which no later cell ends.
  endStretch();
  return text;
}

}  // namespace qb
