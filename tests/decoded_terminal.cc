// The decoded terminal: the program in a child process on a pseudo-terminal
// (with a shell's job control, so that Ctrl+Z stops it), a libvterm screen
// fed with every byte it sends, and the comparison with the screen model
// that the console hands over at each wait for a key.
#include "tests/decoded_terminal.h"

#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/terminal_console.h"
#include "shell/program.h"
#include "store/supplied_files.h"

namespace qb::testing {

namespace {

namespace fs = std::filesystem;

// Written by the child after the model it hands over, where the program
// waits for a key: a device control string, which the program itself never
// sends. Everything before it in the output is what the program drew.
constexpr std::string_view kWaitMark = "\x1bPqb-wait\x1b\\";
// The model as handed over: whether it is shown (not the enlarge
// message), the cursor's row, column and visibility, then each cell's
// character and attribute.
constexpr size_t kSnapshotHeader = 4;
constexpr size_t kSnapshotSize = kSnapshotHeader + 2 * kScreenRows * kScreenCols;
// The longest a key may take before the program counts as not coming back.
constexpr auto kKeyTimeout = std::chrono::seconds(30);
// Differences shown in full; the rest are counted.
constexpr size_t kDifferencesShown = 3;
// Keys shown before a difference.
constexpr size_t kKeysShown = 400;

std::string Snapshot(const Screen& screen, bool shown) {
  std::string s;
  s.reserve(kSnapshotSize);
  s += static_cast<char>(shown ? 1 : 0);
  s += static_cast<char>(screen.Row());
  s += static_cast<char>(screen.Column());
  s += static_cast<char>(screen.CursorVisible() ? 1 : 0);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      s += static_cast<char>(screen.At(r, c).Char);
      s += static_cast<char>(screen.At(r, c).Attribute);
    }
  }
  return s;
}

Cell SnapshotCell(const std::string& s, int row, int col) {
  const size_t at = kSnapshotHeader + 2 * static_cast<size_t>((row - 1) * kScreenCols + (col - 1));
  return Cell{static_cast<uint8_t>(s[at]), static_cast<uint8_t>(s[at + 1])};
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// What a person sees of a cell: its glyph, the colours it shows in (after
// reverse video), bold, underline and blink. The foreground, bold and
// blink of a blank without underline show nothing and are left out.
// Colours are palette numbers; -1 and -2 the terminal's default foreground
// and background.
struct Look {
  uint32_t Glyph = ' ';
  int Fg = -1;
  int Bg = -2;
  bool Bold = false;
  bool Underline = false;
  bool Blink = false;

  bool operator==(const Look&) const = default;
};

Look Shown(Look look, bool reverse) {
  if (look.Glyph == 0 || look.Glyph == 0xA0) look.Glyph = ' ';
  if (reverse) std::swap(look.Fg, look.Bg);
  if (look.Glyph == ' ' && !look.Underline) {
    look.Fg = 0;
    look.Bold = look.Blink = false;
  }
  return look;
}

Look LookOfModel(const Cell& cell, TerminalColours colours) {
  const CellLook l = LookOfAttribute(cell.Attribute, colours);
  Look look;
  look.Glyph = l.Hidden ? U' ' : Cp437ToUnicode(cell.Char);
  if (colours != TerminalColours::kNone) {
    look.Fg = l.Foreground;
    look.Bg = l.Background;
  }
  look.Bold = l.Bold;
  look.Underline = l.Underline;
  look.Blink = l.Blink;
  return Shown(look, l.Reverse);
}

std::string Describe(const Look& l) {
  std::ostringstream s;
  std::string glyph;
  AppendUtf8(static_cast<char32_t>(l.Glyph), &glyph);
  auto colour = [](int c) { return c == -1 ? std::string("default fg") : c == -2 ? "default bg" : std::to_string(c); };
  s << "'" << glyph << "' " << colour(l.Fg) << " on " << colour(l.Bg) << (l.Bold ? " bold" : "")
    << (l.Underline ? " underline" : "") << (l.Blink ? " blink" : "");
  return s.str();
}

// The number of colours of the terminal type's description (at the end of
// the file, after the description's own header).
int ColourCountOf(const std::string& type);

TerminalColours ColoursOf(const TerminalSetup& setup) {
  if (setup.NoColour) return TerminalColours::kNone;
  return ColourCountOf(setup.TerminalType) >= 16 ? TerminalColours::kSixteen : TerminalColours::kEight;
}

}  // namespace

std::string TerminalKeyBytes(const std::string& token, const std::string& terminal_type) {
  const bool linux_console = terminal_type.rfind("linux", 0) == 0;
  if (token.size() == 1) {
    const uint8_t c = static_cast<uint8_t>(token[0]);
    if (c < 0x80) return token;
    std::string utf8;
    AppendUtf8(Cp437ToUnicode(c), &utf8);
    return utf8;
  }
  if (token == "{{") return "{";
  static const struct {
    const char* Name;
    const char* Vt;
    const char* Linux;
  } kKeys[] = {
      {"{Esc}", "\x1b", nullptr},
      {"{Enter}", "\r", nullptr},
      {"{S-Enter}", "\n", nullptr},
      {"{Bksp}", "\x7f", nullptr},
      {"{Tab}", "\t", nullptr},
      {"{Ins}", "\x1b[2~", nullptr},
      {"{Del}", "\x1b[3~", nullptr},
      {"{Home}", "\x1b[H", "\x1b[1~"},
      {"{End}", "\x1b[F", "\x1b[4~"},
      {"{PgUp}", "\x1b[5~", nullptr},
      {"{PgDn}", "\x1b[6~", nullptr},
      {"{Up}", "\x1b[A", nullptr},
      {"{Down}", "\x1b[B", nullptr},
      {"{Left}", "\x1b[D", nullptr},
      {"{Right}", "\x1b[C", nullptr},
      {"{C-Left}", "\x1b[1;5D", nullptr},
      {"{C-Right}", "\x1b[1;5C", nullptr},
      {"{F1}", "\x1bOP", "\x1b[[A"},
      {"{F2}", "\x1bOQ", "\x1b[[B"},
      {"{F3}", "\x1bOR", "\x1b[[C"},
      {"{F4}", "\x1bOS", "\x1b[[D"},
      {"{F5}", "\x1b[15~", "\x1b[[E"},
      {"{F6}", "\x1b[17~", nullptr},
      {"{F7}", "\x1b[18~", nullptr},
      {"{F8}", "\x1b[19~", nullptr},
      {"{F9}", "\x1b[20~", nullptr},
      {"{F10}", "\x1b[21~", nullptr},
      {"{S-F1}", "\x1b[1;2P", "\x1b[25~"},
      {"{S-F2}", "\x1b[1;2Q", "\x1b[26~"},
      {"{S-F3}", "\x1b[1;2R", "\x1b[28~"},
      {"{S-F4}", "\x1b[1;2S", "\x1b[29~"},
      {"{S-F5}", "\x1b[15;2~", "\x1b[31~"},
      {"{S-F6}", "\x1b[17;2~", "\x1b[32~"},
      {"{S-F7}", "\x1b[18;2~", "\x1b[33~"},
      {"{S-F8}", "\x1b[19;2~", "\x1b[34~"},
      {"{S-F9}", "\x1b[20;2~", nullptr},
      {"{S-F10}", "\x1b[21;2~", nullptr},
      {"{C-C}", "\x03", nullptr},
      {"{C-L}", "\x0c", nullptr},
      {"{C-Z}", "\x1a", nullptr},
  };
  for (const auto& k : kKeys) {
    if (token == k.Name) return linux_console && k.Linux != nullptr ? k.Linux : k.Vt;
  }
  throw std::invalid_argument("no such key: " + token);
}

// --- The emulator -----------------------------------------------------------

class DecodedScreen {
 public:
  DecodedScreen(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks kCallbacks = {nullptr, nullptr, nullptr, SetTermProp,
                                                    nullptr, nullptr, nullptr, nullptr};
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~DecodedScreen() { vterm_free(vt_); }

  void Feed(std::string_view bytes) {
    if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
  }
  void Resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
  }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

  // 1-based.
  Look At(int row, int col, VTermScreenCell* raw = nullptr) const {
    VTermScreenCell cell;
    VTermPos pos{row - 1, col - 1};
    vterm_screen_get_cell(screen_, pos, &cell);
    if (raw != nullptr) *raw = cell;
    Look look;
    look.Glyph = cell.chars[0];
    look.Fg = ColourNumber(cell.fg, -1);
    look.Bg = ColourNumber(cell.bg, -2);
    look.Bold = cell.attrs.bold != 0;
    look.Underline = cell.attrs.underline != 0;
    look.Blink = cell.attrs.blink != 0;
    return Shown(look, cell.attrs.reverse != 0);
  }
  std::string Row(int row, int width) const {
    std::string text;
    for (int c = 1; c <= std::min(width, cols_); ++c) AppendUtf8(static_cast<char32_t>(At(row, c).Glyph), &text);
    return text;
  }
  void Cursor(int* row, int* col) const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    *row = pos.row + 1;
    *col = pos.col + 1;
  }
  bool CursorVisible() const { return cursor_visible_; }
  bool AltScreen() const { return alt_screen_; }

 private:
  static int ColourNumber(const VTermColor& c, int otherwise) {
    if ((otherwise == -1 && VTERM_COLOR_IS_DEFAULT_FG(&c)) || (otherwise == -2 && VTERM_COLOR_IS_DEFAULT_BG(&c)))
      return otherwise;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    // A colour given as red, green and blue: none the program sends.
    return 1000 + (c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
  }
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<DecodedScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) self->alt_screen_ = value->boolean != 0;
    return 1;
  }

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_, cols_;
  bool cursor_visible_ = true;
  bool alt_screen_ = false;
};

// --- Key tokens -------------------------------------------------------------

std::vector<std::string> KeyTokens(std::string_view script) {
  std::vector<std::string> tokens;
  for (size_t i = 0; i < script.size();) {
    if (script[i] == '~') {
      ++i;
      continue;
    }
    if (script.compare(i, 2, "{{") == 0) {
      tokens.emplace_back("{{");
      i += 2;
      continue;
    }
    if (script[i] == '{') {
      const size_t end = script.find('}', i);
      if (end == std::string_view::npos) throw std::invalid_argument("an unclosed key name");
      tokens.emplace_back(script.substr(i, end - i + 1));
      i = end + 1;
      continue;
    }
    tokens.emplace_back(1, script[i]);
    ++i;
  }
  return tokens;
}

// --- The session --------------------------------------------------------------

DecodedTerminal::DecodedTerminal(const TerminalSetup& setup) : setup_(setup), rows_(setup.Rows), cols_(setup.Cols) {
  std::string pattern = (fs::temp_directory_path() / "qbdecoded-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary HOME");
  home_ = pattern;
  DirectoryDisk disk;
  for (char letter : {'A', 'B', 'C'}) {
    fs::create_directories(home_ + "/" + letter);
    disk.SetDrive(letter, home_ + "/" + letter);
  }
  InstallSuppliedFiles(disk, 'A');
}

DecodedTerminal::~DecodedTerminal() {
  Stop();
  std::error_code ec;
  fs::remove_all(home_, ec);
}

void DecodedTerminal::Stop() {
  if (child_ == nullptr) return;
  if (running_) child_->CloseTerminal();
  child_.reset();
  running_ = false;
}

bool DecodedTerminal::Start() {
  Stop();
  screen_ = std::make_unique<DecodedScreen>(rows_, cols_);
  std::vector<std::pair<const char*, const char*>> environment = {{"LC_ALL", "C.UTF-8"},
                                                                  {"TERM", setup_.TerminalType.c_str()}};
  if (setup_.NoColour) environment.push_back({"NO_COLOR", "1"});
  const std::string home = home_;
  const TerminalSetup setup = setup_;
  PtyChild::Body body = [home, setup](int terminal, PtyChild& self) {
    DirectoryDisk disk;
    for (char letter : {'A', 'B', 'C'}) disk.SetDrive(letter, home + "/" + letter);
    CapturePrinter printer;
    TerminalConsoleOptions options;
    options.TerminalType = setup.TerminalType.c_str();
    // Pauses pass at once: what they show is compared all the same at the
    // next wait for a key.
    options.TickMs = 0.5;
    options.KeyWait = [&self, terminal](const Screen& model, bool shown) {
      self.SendData(Snapshot(model, shown));
      ssize_t ignored = write(terminal, kWaitMark.data(), kWaitMark.size());
      (void)ignored;
    };
    try {
      std::unique_ptr<Console> console = MakeTerminalConsole(terminal, terminal, options);
      Devices = DeviceSet{console.get(), &disk, &printer};
      SetEntryMode(setup.Entry);
      const int status = RunProgram();
      Devices = DeviceSet{};
      return status;
    } catch (const ConsoleClosed& e) {
      return e.ExitStatus;
    } catch (const std::exception& e) {
      self.Report(std::string("failed: ") + e.what() + ";");
      return 2;
    }
  };
  child_ = std::make_unique<PtyChild>(rows_, cols_, body, true, environment);
  if (!child_->Started()) throw std::runtime_error("cannot start the program on a pseudo-terminal");
  running_ = true;
  return AwaitWait("the start");
}

bool DecodedTerminal::Press(const std::string& token) {
  if (!running_) return false;
  typed_.push_back(token);
  ++keys_typed_;
  if (token.rfind("{Size ", 0) == 0) {
    int rows = 0, cols = 0;
    if (std::sscanf(token.c_str(), "{Size %dx%d}", &rows, &cols) != 2) throw std::invalid_argument(token);
    // The kernel tells the program only of a size that changed.
    if (rows == rows_ && cols == cols_) return true;
    rows_ = rows;
    cols_ = cols;
    resized_ = true;
    child_->SetSize(rows, cols);
    screen_->Resize(rows, cols);
    return AwaitWait(token);
  }
  const std::string bytes = TerminalKeyBytes(token, setup_.TerminalType);
  if (token != "{C-Z}") {
    child_->Type(bytes);
    return AwaitWait(token);
  }
  // The stop, as a shell's job control makes it; then what the shell and
  // other programs do on the terminal meanwhile; then fg.
  const auto stops = std::count(child_->Reports().begin(), child_->Reports().end(), ';');
  child_->Type(bytes);
  const auto deadline = std::chrono::steady_clock::now() + kKeyTimeout;
  while (std::count(child_->Reports().begin(), child_->Reports().end(), ';') == stops) {
    if (child_->PendingOutput().find(kWaitMark) != std::string::npos) return AwaitWait(token);
    if (!child_->Running() || std::chrono::steady_clock::now() > deadline) return AwaitWait(token);
    child_->Pump(20);
  }
  screen_->Feed(child_->PendingOutput());
  child_->PendingOutput().clear();
  CheckPutBack();
  // Another program leaves colours, a scroll region and the cursor behind.
  screen_->Feed("\x1b[0;44;33m\x1b[3;7r\x1b[5;5Hother program\x1b[?25h");
  child_->Continue();
  return AwaitWait(token);
}

void DecodedTerminal::Scribble(const std::string& bytes) { screen_->Feed(bytes); }

bool DecodedTerminal::PressAll(const std::vector<std::string>& tokens) {
  for (const std::string& token : tokens) {
    if (!Press(token)) return false;
  }
  return true;
}

bool DecodedTerminal::AwaitWait(const std::string& after) {
  const auto deadline = std::chrono::steady_clock::now() + kKeyTimeout;
  for (;;) {
    std::string& output = child_->PendingOutput();
    const size_t mark = output.find(kWaitMark);
    if (mark != std::string::npos) {
      screen_->Feed(std::string_view(output).substr(0, mark));
      output.erase(0, mark + kWaitMark.size());
      while (child_->Data().size() < kSnapshotSize && std::chrono::steady_clock::now() < deadline) child_->Pump(20);
      if (child_->Data().size() < kSnapshotSize) {
        Note("the model was not handed over after " + after);
        Stop();
        return false;
      }
      model_ = child_->Data().substr(0, kSnapshotSize);
      child_->Data().erase(0, kSnapshotSize);
      Compare(model_);
      return true;
    }
    if (!child_->Running()) {
      child_->Pump(0);
      screen_->Feed(output);
      output.clear();
      running_ = false;
      exit_status_ = child_->ExitStatus();
      const size_t failed = child_->Reports().find("failed: ");
      if (failed != std::string::npos) Note("the program " + child_->Reports().substr(failed));
      CheckPutBack();
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      Note("the program did not wait for a key again after " + after + " (the shell reported \"" + child_->Reports() +
           "\")");
      Stop();
      return false;
    }
    child_->Pump(50);
  }
}

void DecodedTerminal::Compare(const std::string& snapshot) {
  ++screens_compared_;
  const bool shown = snapshot[0] != 0;
  if (!shown) {
    // The enlarge message: the window is too small for the frame. Where it
    // has room for its first sentence, that is what the window shows.
    if (cols_ < 70 || rows_ < 4) return;
    std::string text;
    for (int r = 1; r <= std::min(rows_, kScreenRows); ++r) text += Row(r) + " ";
    if (text.find("The program needs a terminal of at least 80 columns and 25 rows.") == std::string::npos)
      Note("the window of " + std::to_string(cols_) + " columns and " + std::to_string(rows_) +
           " rows does not show the enlarge message");
    return;
  }
  const TerminalColours colours = ColoursOf(setup_);
  std::ostringstream rows;
  int differing = 0;
  for (int r = 1; r <= kScreenRows; ++r) {
    int first = 0;
    for (int c = 1; c <= kScreenCols && first == 0; ++c) {
      if (screen_->At(r, c) != LookOfModel(SnapshotCell(snapshot, r, c), colours)) first = c;
    }
    if (first == 0) continue;
    ++differing;
    rows << "  row " << r << " model    \"" << ModelRow(r) << "\"\n"
         << "  row " << r << " terminal \"" << TrimRight(screen_->Row(r, kScreenCols)) << "\"\n"
         << "    first at column " << first << ": model "
         << Describe(LookOfModel(SnapshotCell(snapshot, r, first), colours)) << ", terminal "
         << Describe(screen_->At(r, first)) << "\n";
  }
  // Beyond the frame a larger window shows nothing; the program draws
  // there only when it clears the window after a resize.
  for (int r = 1; resized_ && r <= rows_; ++r) {
    for (int c = r <= kScreenRows ? kScreenCols + 1 : 1; c <= cols_; ++c) {
      if (screen_->At(r, c).Glyph != ' ') {
        ++differing;
        rows << "  row " << r << " column " << c << ", beyond the frame, shows " << Describe(screen_->At(r, c)) << "\n";
        r = rows_;
        break;
      }
    }
  }
  const bool cursor_visible = snapshot[3] != 0;
  if (cursor_visible != screen_->CursorVisible()) {
    ++differing;
    rows << "  the cursor is " << (screen_->CursorVisible() ? "shown" : "hidden") << " where the model "
         << (cursor_visible ? "shows" : "hides") << " it\n";
  } else if (cursor_visible) {
    int row = 0, col = 0;
    screen_->Cursor(&row, &col);
    if (row != snapshot[1] || col != snapshot[2]) {
      ++differing;
      rows << "  the cursor stands at row " << row << ", column " << col << " where the model has row "
           << int(snapshot[1]) << ", column " << int(snapshot[2]) << "\n";
    }
  }
  resized_ = false;
  if (differing > 0) Note("the terminal differs from the model:\n" + rows.str());
}

// Where the program hands the terminal back (a stop, its end) the user's
// shell takes it as it was: the normal screen, the cursor shown, and the
// whole window scrolling.
void DecodedTerminal::CheckPutBack() {
  if (screen_->AltScreen()) Note("the terminal was left on the alternate screen");
  if (!screen_->CursorVisible()) Note("the terminal was left with the cursor hidden");
  screen_->Feed("\x1b[1;1HTOP OF THE WINDOW\x1b[" + std::to_string(rows_) + ";1H\n");
  if (rows_ > 1 && Row(1).rfind("TOP OF THE WINDOW", 0) == 0)
    Note("the terminal was left scrolling only part of its " + std::to_string(rows_) + " rows");
}

void DecodedTerminal::Note(const std::string& what) {
  ++differences_found_;
  if (differences_found_ > kDifferencesShown) return;
  std::ostringstream s;
  s << setup_.TerminalType << ", " << (setup_.Entry == EntryMode::Classic ? "classic" : "replace") << " entry, "
    << cols_ << "x" << rows_ << ": " << what << "\n  keys: " << KeysSoFar() << "\n";
  differences_ += s.str();
}

std::string DecodedTerminal::KeysSoFar() const {
  std::string keys;
  const size_t from = typed_.size() > kKeysShown ? typed_.size() - kKeysShown : 0;
  if (from > 0) {
    keys += '(';
    keys += std::to_string(from);
    keys += " keys before) ";
  }
  for (size_t i = from; i < typed_.size(); ++i) keys += typed_[i];
  return keys;
}

std::string DecodedTerminal::Row(int row) const { return TrimRight(screen_->Row(row, screen_->Cols())); }

std::string DecodedTerminal::ModelRow(int row) const {
  if (model_.size() < kSnapshotSize) return "";
  const TerminalColours colours = ColoursOf(setup_);
  std::string text;
  for (int c = 1; c <= kScreenCols; ++c)
    AppendUtf8(static_cast<char32_t>(LookOfModel(SnapshotCell(model_, row, c), colours).Glyph), &text);
  return TrimRight(text);
}

}  // namespace qb::testing

// The terminal description's own header comes last: its capability macros
// would clash with names above.
#include <curses.h>
#include <term.h>

namespace qb::testing {
namespace {

int ColourCountOf(const std::string& type) {
  static std::map<std::string, int> counts;
  auto found = counts.find(type);
  if (found != counts.end()) return found->second;
  int status = 0;
  int count = 0;
  TERMINAL* before = cur_term;
  if (setupterm(type.c_str(), -1, &status) == OK) {
    count = tigetnum("colors");
    del_curterm(cur_term);
  }
  set_curterm(before);
  counts[type] = count;
  return count;
}

}  // namespace
}  // namespace qb::testing
