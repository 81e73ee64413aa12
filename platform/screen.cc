// The text screen model shared by the terminal and the headless console.
#include "platform/screen.h"

#include <algorithm>

namespace qb {

Screen::Screen() { Clear(); }

void Screen::Clear() {
  if (keep_scrolled_) {
    for (int r = 1; r <= kScreenRows; ++r) scrolled_.push_back(RowTrimmed(r));
  }
  for (auto& row : cells_) row.fill(Cell{' ', attribute_});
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
  if (keep_scrolled_) scrolled_.push_back(RowTrimmed(1));
  for (int r = 0; r + 1 < kScrollRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kScrollRows - 1].fill(Cell{' ', attribute_});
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
    if (col_ > kScreenCols) NewLine();
    cells_[row_ - 1][col_ - 1] = Cell{static_cast<uint8_t>(c), attribute_};
    ++col_;
  }
  ++version_;
}

void Screen::PutAt(int row, int col, std::string_view text, uint8_t attribute) {
  if (row < 1 || row > kScreenRows) return;
  for (char c : text) {
    if (col < 1 || col > kScreenCols) break;
    cells_[row - 1][col - 1] = Cell{static_cast<uint8_t>(c), attribute};
    ++col;
  }
  ++version_;
}

std::string Screen::RowText(int row) const {
  std::string text(kScreenCols, ' ');
  for (int c = 0; c < kScreenCols; ++c) text[c] = static_cast<char>(cells_[row - 1][c].Char);
  return text;
}

std::string Screen::RowTrimmed(int row) const {
  std::string text = RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace qb
