// The one path from the screen model to the terminal: the frame writer
// keeps what the terminal shows and every state of the terminal it relies
// on (the scroll region, the attributes, the cursor), and sends only the
// cells that differ from what it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal_console.h"

namespace qb {

class FrameWriter {
 public:
  // Takes the capabilities the frames are written with from the terminal
  // description curses has set up, and the glyphs of code page 437 (as
  // UTF-8, or ASCII and the line-drawing set).
  void SetUp(int out_fd, TerminalColours colours, bool utf8);

  // The terminal's state is not known: at the start, after curses drew,
  // after a stop and a resize. The next frame takes the terminal first: the
  // scroll region of all 25 rows, the attributes of the cells it clears,
  // the whole frame written.
  void Lose() { taken_ = false; }
  // Whether the terminal shows the model as it stands, cursor and all.
  bool Shows(const Screen& screen) const;
  // Sends what differs (everything after Lose) and forgets the model's
  // changes.
  void Draw(Screen& screen);
  // Leaves the terminal to curses or to the shell: plain attributes, the
  // whole window of window_rows scrolling, the cursor hidden at row, col
  // (0-based). The terminal is then lost for the frames.
  void HandBack(int window_rows, int row, int col);
  // Shows the cursor, as the shell expects it once curses has ended.
  void ShowCursor();
  // The bytes that put the terminal back as an exit does, for a handler
  // of a signal to write as they stand.
  std::string PutBackText(int window_rows) const;

 private:
  void SetUpGlyphs();
  void Take();
  void SetAttributes(uint8_t to);
  void MoveTo(int row, int col);
  void WriteRun(const Screen& screen, int row, int first, int last);
  int BlankTail(const Screen& screen, int row) const;
  void Send();
  std::string WholeWindowScrolling(int window_rows) const;

  // What a cell of the terminal shows: its character and attribute, or
  // kUnknown where that is not known (cleared in the terminal's own
  // colours).
  static constexpr int kUnknown = -1;
  static int CodeOf(const Cell& cell) { return cell.Char | cell.Attribute << 8; }

  int out_fd_ = -1;
  TerminalColours colours_ = TerminalColours::kNone;
  bool utf8_ = true;
  std::array<std::string, 256> glyph_bytes_;
  std::array<bool, 256> line_drawing_{};
  std::string cap_cup_, cap_cub1_, cap_cr_, cap_cud_, cap_sgr0_, cap_bold_, cap_blink_, cap_smul_, cap_rev_, cap_smacs_,
      cap_rmacs_, cap_civis_, cap_cnorm_, cap_setaf_, cap_setab_, cap_el_, cap_clear_, cap_csr_, cap_rmcup_;
  // The terminal clears in the background colour set.
  bool clears_in_colour_ = false;
  bool ansi_attributes_ = false;
  bool skip_last_cell_ = false;

  bool taken_ = false;
  std::array<std::array<int, kScreenCols>, kScreenRows> shown_{};
  int term_row_ = -1;
  int term_col_ = -1;
  int term_attribute_ = -1;
  int term_line_drawing_ = -1;
  int drawn_row_ = 0;
  int drawn_column_ = 0;
  bool cursor_shown_ = false;
  std::string frame_;
  // Cells of one attribute written together, 0-based.
  struct Run {
    int Row, First, Last;
    uint8_t Attribute;
  };
  std::vector<Run> runs_;
  std::vector<const Run*> order_;
  // The most runs of one row whose orders are all weighed.
  static constexpr size_t kMostRunsOrdered = 4;
  // The bytes more an order may take that ends at the cell written last.
  static constexpr size_t kEndingAtTheMarkSlack = 6;
  void WriteInOrder(const Screen& screen, const std::vector<const Run*>& order);
  size_t BytesInOrder(const Screen& screen, const std::vector<const Run*>& order, bool visible);
};

}  // namespace qb
