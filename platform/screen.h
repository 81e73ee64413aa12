// The 80 by 25 text screen as the program sees it: characters in code page
// 437 with PC text attributes, a cursor, and the scrolling output stream.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
// Rows 1 to 24 scroll; row 25 is only written at explicit positions.
constexpr int kScrollRows = 24;

// PC text attribute: foreground 0-15 in bits 0-3, background 0-7 in bits 4-6,
// blink in bit 7.
constexpr uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<uint8_t>(((foreground & 0x10) ? 0x80 : 0) | (foreground & 0x0F) | ((background & 0x07) << 4));
}
constexpr uint8_t kNormalAttribute = MakeAttribute(7, 0);
constexpr uint8_t kReverseAttribute = MakeAttribute(0, 7);
constexpr uint8_t kBrightAttribute = MakeAttribute(15, 0);

struct Cell {
  uint8_t Char = ' ';
  uint8_t Attribute = kNormalAttribute;

  bool operator==(const Cell&) const = default;
};

// One row of cells.
using ScreenRow = std::array<Cell, kScreenCols>;

// At most this many rows are kept for a look back; the oldest go first.
constexpr size_t kHistoryRows = 4000;

class Screen {
 public:
  Screen();

  void Clear();
  // 1-based cursor position. Column 81 means a wrap is pending after a
  // character written in column 80.
  int Row() const { return row_; }
  int Column() const { return col_ > kScreenCols ? kScreenCols : col_; }
  void SetCursor(int row, int col);
  void SetAttribute(uint8_t attribute) { attribute_ = attribute; }
  uint8_t Attribute() const { return attribute_; }
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  bool CursorVisible() const { return cursor_visible_; }

  // Writes code page 437 text at the cursor in the current attribute,
  // wrapping at column 80 and scrolling rows 1 to 24.
  void Write(std::string_view text);
  // Ends the line: the cursor moves to column 1 of the next row, scrolling
  // rows 1 to 24 when it stands on row 24 or 25.
  void NewLine();
  // Puts text at a position without moving the cursor or scrolling; text
  // beyond column 80 is dropped.
  void PutAt(int row, int col, std::string_view text, uint8_t attribute);

  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  // The 80 characters of a row.
  std::string RowText(int row) const;
  // A row with trailing blanks removed.
  std::string RowTrimmed(int row) const;
  // The text of a row shown in reverse video: each stretch without the
  // blanks around it, stretches joined by one blank. Empty when none.
  std::string ReverseText(int row) const;

  // What the screen shows (cells, cursor, attribute), taken before a screen
  // of its own is drawn over it and put back afterwards; putting it back
  // notes only the cells that differ.
  struct Image {
    std::array<std::array<Cell, kScreenCols>, kScreenRows> Cells;
    int Row = 1;
    int Col = 1;
    uint8_t Attribute = kNormalAttribute;
    bool CursorVisible = false;
  };
  Image Save() const;
  void Restore(const Image& image);
  // Replaces a whole row without moving the cursor.
  void PutRow(int row, const ScreenRow& cells);

  // When kept, the rows (with their attributes) that scroll off the top or
  // are cleared away from rows 1 to 24, for a look back at output longer
  // than the screen. Turning it on starts afresh.
  void KeepHistory(bool keep);
  const std::deque<ScreenRow>& History() const { return history_; }

  // When kept, the rows that scroll off the top or are cleared away
  // (trailing blanks removed): everything the screen showed, in order.
  void KeepScrolledRows(bool keep) { keep_scrolled_ = keep; }
  const std::vector<std::string>& ScrolledRows() const { return scrolled_; }
  // The reverse-video text of each kept row, in the same order.
  const std::vector<std::string>& ScrolledReverseText() const { return scrolled_reverse_; }

  // Counts every change so that a terminal can tell when to redraw.
  uint64_t Version() const { return version_; }

  // The cells that changed since the last ForgetChanges, so that a terminal
  // converts and sends only those. Per row the first and last changed
  // column (1-based); First is 0 when nothing in the row changed. Cells
  // written with what they already held do not count.
  struct RowChange {
    uint8_t First = 0;
    uint8_t Last = 0;
  };
  const RowChange& Changes(int row) const { return changes_[row - 1]; }
  bool AnyChanges() const { return any_change_; }
  // The cell (1-based) that changed last: where the program wrote last,
  // as the line editor's cursor mark. Row 0 when nothing changed.
  int LastChangedRow() const { return last_changed_row_; }
  int LastChangedColumn() const { return last_changed_col_; }
  void ForgetChanges();

 private:
  void ScrollUp();
  // Keeps a row's text and its reverse-video text before it goes.
  void KeepRow(int row);
  // Notes columns first to last (0-based) of a row (0-based) as changed.
  void NoteChange(int row, int first, int last);
  void SetCell(int row, int col, Cell cell);
  void SetRow(int row, const std::array<Cell, kScreenCols>& cells);

  std::array<std::array<Cell, kScreenCols>, kScreenRows> cells_;
  int row_ = 1;
  int col_ = 1;
  uint8_t attribute_ = kNormalAttribute;
  bool cursor_visible_ = false;
  uint64_t version_ = 0;
  std::array<RowChange, kScreenRows> changes_{};
  bool any_change_ = false;
  int last_changed_row_ = 0;
  int last_changed_col_ = 0;
  bool keep_scrolled_ = false;
  std::vector<std::string> scrolled_;
  std::vector<std::string> scrolled_reverse_;
  bool keep_history_ = false;
  std::deque<ScreenRow> history_;
  void AddToHistory(const ScreenRow& row);
};

}  // namespace qb
