// The frame writer: converts the cells of the screen model that differ from
// what the terminal shows into the fewest bytes the terminal's description
// allows, and owns the terminal's state while it draws.
#include "platform/frame_writer.h"

#include <curses.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/cp437.h"

namespace qb {

namespace {

// A capability string without its delay requests ("$<5>", "$<2*/>"): the
// terminals of today need no padding, and written as they stand the
// requests would show on the screen.
std::string WithoutPadding(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while (*q != '\0' && (std::isdigit(static_cast<unsigned char>(*q)) || *q == '.' || *q == '*' || *q == '/')) ++q;
      if (*q == '>') {
        p = q;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

std::string WithNumbers(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return {};
  return WithoutPadding(tparm(capability.c_str(), first, second));
}

}  // namespace

// The capabilities the frames are written with, and whether the terminal
// takes the standard combined form of the attribute sequence: then a change
// of attributes is one sequence of a few bytes instead of one per part.
void FrameWriter::SetUp(int out_fd, TerminalColours colours, bool utf8) {
  out_fd_ = out_fd;
  colours_ = colours;
  utf8_ = utf8;
  cap_cup_ = Capability("cup");
  cap_cub1_ = Capability("cub1");
  cap_cr_ = Capability("cr");
  cap_sgr0_ = Capability("sgr0");
  cap_bold_ = Capability("bold");
  cap_blink_ = Capability("blink");
  cap_smul_ = Capability("smul");
  cap_rev_ = Capability("rev");
  cap_smacs_ = Capability("smacs");
  cap_rmacs_ = Capability("rmacs");
  cap_civis_ = Capability("civis");
  cap_cnorm_ = Capability("cnorm");
  cap_setaf_ = Capability("setaf");
  cap_setab_ = Capability("setab");
  cap_el_ = Capability("el");
  cap_clear_ = Capability("clear");
  cap_csr_ = Capability("csr");
  cap_rmcup_ = Capability("rmcup");
  clears_in_colour_ = tigetflag("bce") > 0;
  // Without the delayed wrap, a character in the last cell of the last row
  // would scroll the whole screen: that one cell is not drawn then.
  skip_last_cell_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  const std::string& r = cap_sgr0_;
  ansi_attributes_ = (r == "\x1b[m" || r == "\x1b[0m" || r == "\x1b(B\x1b[m" || r == "\x1b(B\x1b[0m") &&
                     cap_bold_ == "\x1b[1m" && cap_smul_ == "\x1b[4m" && cap_blink_ == "\x1b[5m" &&
                     cap_rev_ == "\x1b[7m";
  if (ansi_attributes_ && colours_ != TerminalColours::kNone) {
    ansi_attributes_ = WithNumbers(cap_setaf_, 1) == "\x1b[31m" && WithNumbers(cap_setab_, 1) == "\x1b[41m" &&
                       (colours_ == TerminalColours::kEight || WithNumbers(cap_setaf_, 9) == "\x1b[91m");
  }
  SetUpGlyphs();
  taken_ = false;
}

// UTF-8 shows every glyph. Without it: plain ASCII, the terminal's
// line-drawing set for the box and block characters, a question mark for
// the rest.
void FrameWriter::SetUpGlyphs() {
  for (int c = 0; c < 256; ++c) {
    std::string& bytes = glyph_bytes_[c];
    bytes.clear();
    line_drawing_[c] = false;
    if (utf8_) {
      AppendUtf8(Cp437ToUnicode(static_cast<uint8_t>(c)), &bytes);
    } else {
      bytes += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : c == 0 || c == 0xFF ? ' ' : '?';
    }
  }
  if (utf8_) return;
  struct Line {
    uint8_t Code;
    const cchar_t* Glyph;
  };
  const Line lines_of_box[] = {
      {0xB3, WACS_VLINE},    {0xBA, WACS_VLINE},    {0xC4, WACS_HLINE},    {0xCD, WACS_HLINE},    {0xDA, WACS_ULCORNER},
      {0xC9, WACS_ULCORNER}, {0xD5, WACS_ULCORNER}, {0xD6, WACS_ULCORNER}, {0xBF, WACS_URCORNER}, {0xBB, WACS_URCORNER},
      {0xB7, WACS_URCORNER}, {0xB8, WACS_URCORNER}, {0xC0, WACS_LLCORNER}, {0xC8, WACS_LLCORNER}, {0xD3, WACS_LLCORNER},
      {0xD4, WACS_LLCORNER}, {0xD9, WACS_LRCORNER}, {0xBC, WACS_LRCORNER}, {0xBD, WACS_LRCORNER}, {0xBE, WACS_LRCORNER},
      {0xC3, WACS_LTEE},     {0xC6, WACS_LTEE},     {0xC7, WACS_LTEE},     {0xCC, WACS_LTEE},     {0xB4, WACS_RTEE},
      {0xB5, WACS_RTEE},     {0xB6, WACS_RTEE},     {0xB9, WACS_RTEE},     {0xC2, WACS_TTEE},     {0xCB, WACS_TTEE},
      {0xD1, WACS_TTEE},     {0xD2, WACS_TTEE},     {0xC1, WACS_BTEE},     {0xCA, WACS_BTEE},     {0xCF, WACS_BTEE},
      {0xD0, WACS_BTEE},     {0xC5, WACS_PLUS},     {0xCE, WACS_PLUS},     {0xD7, WACS_PLUS},     {0xD8, WACS_PLUS},
      {0xB0, WACS_CKBOARD},  {0xB1, WACS_CKBOARD},  {0xB2, WACS_CKBOARD},  {0xDB, WACS_BLOCK},    {0xDC, WACS_BLOCK},
      {0xDD, WACS_BLOCK},    {0xDE, WACS_BLOCK},    {0xDF, WACS_BLOCK},    {0xFE, WACS_BULLET},   {0x07, WACS_BULLET},
      {0xF9, WACS_BULLET},   {0xFA, WACS_BULLET},   {0xF8, WACS_DEGREE},   {0xF1, WACS_PLMINUS},  {0xF3, WACS_LEQUAL},
      {0xF2, WACS_GEQUAL},   {0xE3, WACS_PI},       {0x9C, WACS_STERLING}, {0x04, WACS_DIAMOND},  {0x18, WACS_UARROW},
      {0x1E, WACS_UARROW},   {0x19, WACS_DARROW},   {0x1F, WACS_DARROW},   {0x1A, WACS_RARROW},   {0x10, WACS_RARROW},
      {0x1B, WACS_LARROW},   {0x11, WACS_LARROW},
  };
  for (const Line& line : lines_of_box) {
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (getcchar(line.Glyph, text, &attributes, &pair, nullptr) == OK && text[0] != 0 && text[0] < 0x80) {
      glyph_bytes_[line.Code] = std::string(1, static_cast<char>(text[0]));
      line_drawing_[line.Code] = (attributes & A_ALTCHARSET) != 0;
    }
  }
}

// Takes the terminal for a whole frame, whatever it was left in: the
// scroll region of all 25 rows (a description of 24 lines, or another
// program, may have left a smaller one), then the screen cleared in the
// normal attribute set explicitly. A terminal that clears in its own
// default colours leaves cells whose colours are not the model's: they are
// written like any other.
void FrameWriter::Take() {
  if (!cap_csr_.empty()) frame_ += WithNumbers(cap_csr_, 0, kScreenRows - 1);
  term_row_ = term_col_ = -1;
  term_attribute_ = -1;
  if (!utf8_ && !cap_rmacs_.empty()) {
    frame_ += cap_rmacs_;
    term_line_drawing_ = 0;
  }
  SetAttributes(kNormalAttribute);
  frame_ += cap_clear_;
  const bool known = colours_ == TerminalColours::kNone || clears_in_colour_;
  for (auto& row : shown_) row.fill(known ? CodeOf(Cell{' ', kNormalAttribute}) : kUnknown);
  taken_ = true;
}

bool FrameWriter::Shows(const Screen& screen) const {
  return taken_ && !screen.AnyChanges() && drawn_row_ == screen.Row() && drawn_column_ == screen.Column() &&
         cursor_shown_ == screen.CursorVisible();
}

// Sets the terminal's attributes from those it has to those of `to`.
// In the combined form, parts that go are turned off one by one when that
// is shorter than a reset with everything that stays; otherwise a reset
// and all parts.
void FrameWriter::SetAttributes(uint8_t to) {
  if (term_attribute_ == to) return;
  const CellLook want = LookOfAttribute(to, colours_);
  const bool known = term_attribute_ >= 0;
  const CellLook have = known ? LookOfAttribute(static_cast<uint8_t>(term_attribute_), colours_) : CellLook{};
  const bool takes_away = !known || (have.Bold && !want.Bold) || (have.Blink && !want.Blink) ||
                          (have.Underline && !want.Underline) || (have.Reverse && !want.Reverse);
  const bool colours = colours_ != TerminalColours::kNone;
  if (ansi_attributes_) {
    auto params = [&](bool reset) {
      std::string p;
      auto add = [&p](int number) {
        if (!p.empty()) p += ';';
        p += std::to_string(number);
      };
      if (reset) add(0);
      if (!reset) {
        if (have.Bold && !want.Bold) add(22);
        if (have.Underline && !want.Underline) add(24);
        if (have.Blink && !want.Blink) add(25);
        if (have.Reverse && !want.Reverse) add(27);
      }
      if (want.Bold && (reset || !have.Bold)) add(1);
      if (want.Underline && (reset || !have.Underline)) add(4);
      if (want.Blink && (reset || !have.Blink)) add(5);
      if (want.Reverse && (reset || !have.Reverse)) add(7);
      if (colours && (reset || have.Foreground != want.Foreground))
        add(want.Foreground < 8 ? 30 + want.Foreground : 90 + want.Foreground - 8);
      if (colours && (reset || have.Background != want.Background)) add(40 + want.Background);
      return p;
    };
    std::string p = params(!known);
    if (known && takes_away) {
      std::string reset = params(true);
      if (reset.size() < p.size()) p = reset;
    }
    if (!p.empty()) frame_ += "\x1b[" + p + "m";
  } else {
    const bool reset = takes_away;
    if (reset) {
      frame_ += cap_sgr0_;
      // The reset may also leave the line-drawing set.
      term_line_drawing_ = -1;
    }
    if (want.Bold && (reset || !have.Bold)) frame_ += cap_bold_;
    if (want.Underline && (reset || !have.Underline)) frame_ += cap_smul_;
    if (want.Blink && (reset || !have.Blink)) frame_ += cap_blink_;
    if (want.Reverse && (reset || !have.Reverse)) frame_ += cap_rev_;
    if (colours && (reset || have.Foreground != want.Foreground)) frame_ += WithNumbers(cap_setaf_, want.Foreground);
    if (colours && (reset || have.Background != want.Background)) frame_ += WithNumbers(cap_setab_, want.Background);
  }
  term_attribute_ = to;
}

// Moves the terminal's cursor by the shortest of the ways at hand that
// cannot scroll: a few steps left, a carriage return, or an address.
void FrameWriter::MoveTo(int row, int col) {
  if (term_row_ == row && term_col_ == col) return;
  if (term_row_ == row && term_col_ > col && term_col_ - col <= 3 && !cap_cub1_.empty()) {
    for (int i = col; i < term_col_; ++i) frame_ += cap_cub1_;
  } else if (term_row_ == row && col == 0 && cap_cr_ == "\r") {
    frame_ += cap_cr_;
  } else {
    frame_ += WithNumbers(cap_cup_, row, col);
  }
  term_row_ = row;
  term_col_ = col;
}

// Writes cells first to last (0-based) of a row as the screen model holds
// them, and notes them as shown.
void FrameWriter::WriteRun(const Screen& screen, int row, int first, int last) {
  MoveTo(row, first);
  // Blanks up to the end of the row are cleared in one sequence.
  const int blank_from = std::max(first, BlankTail(screen, row));
  const bool clear_tail = blank_from <= last && last - blank_from >= 2;
  if (clear_tail) last = blank_from - 1;
  for (int c = first; c <= last; ++c) {
    const Cell& cell = screen.At(row + 1, c + 1);
    SetAttributes(cell.Attribute);
    const bool hidden = LookOfAttribute(cell.Attribute, colours_).Hidden;
    const int line_drawing = !hidden && line_drawing_[cell.Char] ? 1 : 0;
    if (!utf8_ && line_drawing != term_line_drawing_) {
      frame_ += line_drawing ? cap_smacs_ : cap_rmacs_;
      term_line_drawing_ = line_drawing;
    }
    frame_ += hidden ? std::string_view(" ") : std::string_view(glyph_bytes_[cell.Char]);
    shown_[row][c] = CodeOf(cell);
  }
  term_col_ = last + 1;
  if (clear_tail) {
    SetAttributes(screen.At(row + 1, kScreenCols).Attribute);
    frame_ += cap_el_;
    for (int c = blank_from; c < kScreenCols; ++c) shown_[row][c] = CodeOf(screen.At(row + 1, c + 1));
    return;
  }
  // After the last column the terminal's cursor is best not guessed.
  if (term_col_ >= kScreenCols) term_row_ = term_col_ = -1;
}

// The first column (0-based) from which a row holds only blanks that
// clearing to the end of the line shows as they are: in one attribute
// without underline or reverse, on a terminal that clears in the colour
// set; kScreenCols when there is none.
int FrameWriter::BlankTail(const Screen& screen, int row) const {
  if (cap_el_.empty()) return kScreenCols;
  const uint8_t attribute = screen.At(row + 1, kScreenCols).Attribute;
  const CellLook look = LookOfAttribute(attribute, colours_);
  if (look.Reverse || look.Underline) return kScreenCols;
  if (colours_ != TerminalColours::kNone && !clears_in_colour_) return kScreenCols;
  int c = kScreenCols;
  while (c > 0) {
    const Cell& cell = screen.At(row + 1, c);
    if (cell.Attribute != attribute || (cell.Char != ' ' && !look.Hidden)) break;
    --c;
  }
  return c;
}

// Only the cells that differ from what the terminal shows are sent. They
// go in runs of one attribute (a short stretch of unchanged cells of the
// same attribute is written again rather than jumped over); runs in the
// attribute the terminal has set come first, so a change of attributes is
// made once per frame where it can be. In a frame that changes more than
// one row, the run the program wrote last (the line editor's cursor mark)
// comes last of all: the terminal then rests where the next typed key
// changes the screen, in the attributes it has there. (Within one row,
// as while typing, the runs are close together and the order by attribute
// costs less.)
void FrameWriter::Draw(Screen& screen) {
  frame_.clear();
  const bool all = !taken_;
  if (!taken_) Take();
  std::vector<Run>& runs = runs_;
  runs.clear();
  constexpr int kLongestGap = 4;
  for (int r = 0; r < kScreenRows; ++r) {
    const Screen::RowChange& change = screen.Changes(r + 1);
    int first = all ? 0 : change.First - 1;
    int last = all ? kScreenCols - 1 : change.Last - 1;
    if (!all && change.First == 0) continue;
    if (skip_last_cell_ && r == kScreenRows - 1) last = std::min(last, kScreenCols - 2);
    for (int c = first; c <= last; ++c) {
      const Cell& cell = screen.At(r + 1, c + 1);
      if (CodeOf(cell) == shown_[r][c]) continue;
      if (!runs.empty()) {
        Run& run = runs.back();
        bool joins = run.Row == r && run.Attribute == cell.Attribute && c - run.Last - 1 <= kLongestGap;
        for (int g = run.Last + 1; joins && g < c; ++g) joins = screen.At(r + 1, g + 1).Attribute == cell.Attribute;
        if (joins) {
          run.Last = c;
          continue;
        }
      }
      runs.push_back(Run{r, c, c, cell.Attribute});
    }
  }
  const int last_row = screen.LastChangedRow() - 1;
  const int last_col = screen.LastChangedColumn() - 1;
  const Run* last_written = nullptr;
  bool other_rows = false;
  for (const Run& run : runs) {
    if (run.Row == last_row && run.First <= last_col && last_col <= run.Last) last_written = &run;
    other_rows = other_rows || run.Row != last_row;
  }
  if (!other_rows) last_written = nullptr;
  std::vector<const Run*>& order = order_;
  order.clear();
  for (const Run& run : runs) {
    if (&run != last_written && run.Attribute == term_attribute_) order.push_back(&run);
  }
  for (const Run& run : runs) {
    if (&run != last_written && run.Attribute != term_attribute_) order.push_back(&run);
  }
  if (last_written != nullptr) order.push_back(last_written);
  const bool visible = screen.CursorVisible();
  // A few runs in one row, as typing and correcting in a field gives: of
  // all their orders the one that takes the fewest bytes.
  // Where one costs only a few bytes more, the order that ends with the
  // run holding the cell the program wrote last wins: the terminal then
  // rests in the attributes of the place the next key changes (the line
  // editor's cursor mark), and a Backspace followed by a character stays
  // as short as plain typing.
  if (!all && order.size() >= 2 && order.size() <= kMostRunsOrdered && !other_rows) {
    const Run* mark = nullptr;
    for (const Run& run : runs) {
      if (run.First <= last_col && last_col <= run.Last) mark = &run;
    }
    std::vector<const Run*> fewest_order = order, ending_order;
    size_t fewest = BytesInOrder(screen, order, visible);
    size_t ending = SIZE_MAX;
    std::sort(order.begin(), order.end());
    do {
      const size_t bytes = BytesInOrder(screen, order, visible);
      if (bytes < fewest) {
        fewest = bytes;
        fewest_order = order;
      }
      if (mark != nullptr && order.back() == mark && bytes < ending) {
        ending = bytes;
        ending_order = order;
      }
    } while (std::next_permutation(order.begin(), order.end()));
    order = ending <= fewest + kEndingAtTheMarkSlack ? ending_order : fewest_order;
  }
  WriteInOrder(screen, order);
  screen.ForgetChanges();

  if (visible) MoveTo(screen.Row() - 1, screen.Column() - 1);
  if (all || visible != cursor_shown_) frame_ += visible ? cap_cnorm_ : cap_civis_;
  Send();
  drawn_row_ = screen.Row();
  drawn_column_ = screen.Column();
  cursor_shown_ = visible;
}

void FrameWriter::WriteInOrder(const Screen& screen, const std::vector<const Run*>& order) {
  // A run starts at a cell that differs; once written (or cleared with the
  // end of its row) it no longer does.
  for (const Run* run : order) {
    if (shown_[run->Row][run->First] != CodeOf(screen.At(run->Row + 1, run->First + 1)))
      WriteRun(screen, run->Row, run->First, run->Last);
  }
}

// The bytes the runs take in this order, the cursor put where the model
// shows it; the terminal's state is left as it was.
size_t FrameWriter::BytesInOrder(const Screen& screen, const std::vector<const Run*>& order, bool visible) {
  const size_t before = frame_.size();
  const int row = term_row_, col = term_col_, attribute = term_attribute_, line_drawing = term_line_drawing_;
  const int shown_row = order.front()->Row;
  const std::array<int, kScreenCols> shown = shown_[shown_row];
  WriteInOrder(screen, order);
  if (visible) MoveTo(screen.Row() - 1, screen.Column() - 1);
  const size_t bytes = frame_.size() - before;
  frame_.resize(before);
  term_row_ = row;
  term_col_ = col;
  term_attribute_ = attribute;
  term_line_drawing_ = line_drawing;
  shown_[shown_row] = shown;
  return bytes;
}

void FrameWriter::Send() {
  size_t done = 0;
  while (done < frame_.size()) {
    ssize_t n = write(out_fd_, frame_.data() + done, frame_.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd out = {out_fd_, POLLOUT, 0};
      poll(&out, 1, 100);
    } else {
      // The terminal went away; the next wait for input finds that out.
      break;
    }
  }
  frame_.clear();
}

std::string FrameWriter::WholeWindowScrolling(int window_rows) const {
  return WithNumbers(cap_csr_, 0, std::max(window_rows, 1) - 1);
}

// Curses and the shell find the terminal in the state they expect: plain
// attributes, the whole window scrolling (for a window of more than 25
// rows as well), the cursor hidden where curses left it.
void FrameWriter::HandBack(int window_rows, int row, int col) {
  frame_.clear();
  frame_ += cap_sgr0_;
  if (!utf8_) frame_ += cap_rmacs_;
  frame_ += WholeWindowScrolling(window_rows);
  if (cursor_shown_ || !taken_) frame_ += cap_civis_;
  frame_ += WithNumbers(cap_cup_, row, col);
  Send();
  term_attribute_ = -1;
  term_line_drawing_ = -1;
  term_row_ = term_col_ = -1;
  cursor_shown_ = false;
  taken_ = false;
}

void FrameWriter::ShowCursor() {
  frame_ = cap_cnorm_;
  Send();
}

std::string FrameWriter::PutBackText(int window_rows) const {
  return cap_sgr0_ + WholeWindowScrolling(window_rows) + WithNumbers(cap_cup_, window_rows - 1, 0) + cap_cnorm_ +
         cap_rmcup_;
}

}  // namespace qb
