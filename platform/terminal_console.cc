// The terminal console on curses: sets the terminal up, waits for keys and
// time, follows resizes, stops and goes on, and restores the terminal on
// normal return, exceptions, exit, signals and a lost terminal. The frames
// themselves are the frame writer's (platform/frame_writer.h).
#include "platform/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_writer.h"
#include "platform/key_decoder.h"

namespace qb {

namespace {

// Curses colour numbers of the eight PC colours: black, blue, green, cyan,
// red, magenta, brown, light grey.
constexpr int kCursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The exit status after a hang-up: 128 plus the signal's number, as a shell
// reports a program ended by it.
constexpr int kHangUpExitStatus = 128 + SIGHUP;
// The exit status after Ctrl+C pressed twice at the enlarge message: that
// of an end by the interrupt signal.
constexpr int kInterruptExitStatus = 128 + SIGINT;
constexpr char kCtrlC = static_cast<char>(keys::kCtrlC);
constexpr uint8_t kCtrlL = 12;
// The largest window the screen model is kept in: what the program draws.
// A larger window is drawn in its top left corner; the sizes curses is
// given never exceed these, however large the window reports itself.
constexpr int kCursesRows = kScreenRows;
constexpr int kCursesCols = kScreenCols;
// The shortest time between two frames drawn for the key check while output
// flows: about a frame of a 60 Hz display.
constexpr int64_t kFrameMs = 16;

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// --- State shared with the signal handlers -------------------------------
// Only what an async-signal-safe handler may touch: flags, a descriptor, a
// fixed buffer with the bytes that put the terminal back, the saved modes.

volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_hung_up = 0;
volatile sig_atomic_t g_suspend_asked = 0;
volatile sig_atomic_t g_continued = 0;
int g_wake_fd = -1;  // write end of the pipe that wakes a waiting poll
int g_restore_out_fd = -1;
int g_restore_in_fd = -1;
char g_restore_text[512];
size_t g_restore_length = 0;
struct termios g_saved_modes;
bool g_have_saved_modes = false;

// Signals that end the program: the terminal is restored, then the signal
// takes its former course.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGABRT};
struct sigaction g_old_ending[std::size(kEndingSignals)];
struct sigaction g_old_hangup;
struct sigaction g_old_resize;
struct sigaction g_old_suspend;
struct sigaction g_old_continue;

void WakeWaiter() {
  if (g_wake_fd >= 0) {
    char byte = 1;
    ssize_t ignored = write(g_wake_fd, &byte, 1);
    (void)ignored;
  }
}

void RestoreTerminalFromSignal() {
  if (g_restore_out_fd >= 0) {
    size_t done = 0;
    while (done < g_restore_length) {
      ssize_t n = write(g_restore_out_fd, g_restore_text + done, g_restore_length - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    g_restore_out_fd = -1;
  }
  if (g_have_saved_modes && g_restore_in_fd >= 0) tcsetattr(g_restore_in_fd, TCSANOW, &g_saved_modes);
}

void OnEndingSignal(int sig) {
  RestoreTerminalFromSignal();
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == sig) sigaction(sig, &g_old_ending[i], nullptr);
  }
  // Delivered when this handler returns, to the former handler or the
  // default action.
  raise(sig);
}

void OnHangUp(int) {
  g_hung_up = 1;
  WakeWaiter();
}

void OnResize(int) {
  g_resized = 1;
  WakeWaiter();
}

// Ctrl+Z (the terminal's suspend character) and a stop asked from outside:
// the console puts the terminal back and stops the program at its next
// wait, where it is safe to do so.
void OnSuspend(int) {
  g_suspend_asked = 1;
  WakeWaiter();
}

// The program goes on after a stop: the terminal may have been used by
// others meanwhile, so the whole frame is drawn again.
void OnContinue(int) {
  g_continued = 1;
  WakeWaiter();
}

std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> rows;
  std::string row;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end + 1;
    while (static_cast<int>(word.size()) > width) {
      if (!row.empty()) rows.push_back(row);
      row.clear();
      rows.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (row.empty()) {
      row = word;
    } else if (static_cast<int>(row.size() + 1 + word.size()) <= width) {
      row += ' ' + word;
    } else {
      rows.push_back(row);
      row = word;
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

// Throws std::runtime_error, naming the type, when the terminal type cannot
// place the cursor or clear the screen (defined at the end of the file).
// Also gives the size the description names, 24 by 80 where it names
// none.
void RequireCursorControl(int output_fd, const char* terminal_type, int* described_rows, int* described_cols);

// Starts curses with LINES and COLUMNS set to the frame's size, and puts
// the variables back as they were.
SCREEN* NewTermAtFrameSize(const char* terminal_type, FILE* out, FILE* in) {
  struct Variable {
    const char* Name;
    const char* Value;
    std::string Kept;
    bool WasSet = false;
  } variables[] = {{"LINES", "25", {}}, {"COLUMNS", "80", {}}};
  static_assert(kScreenRows == 25 && kScreenCols == 80);
  for (Variable& v : variables) {
    const char* kept = getenv(v.Name);
    v.WasSet = kept != nullptr;
    if (kept != nullptr) v.Kept = kept;
    setenv(v.Name, v.Value, 1);
  }
  use_env(TRUE);
  SCREEN* screen = newterm(terminal_type, out, in);
  for (const Variable& v : variables) {
    if (v.WasSet) {
      setenv(v.Name, v.Kept.c_str(), 1);
    } else {
      unsetenv(v.Name);
    }
  }
  return screen;
}

class TerminalConsole;
TerminalConsole* g_active = nullptr;
std::terminate_handler g_previous_terminate = nullptr;

class TerminalConsole final : public Console {
 public:
  TerminalConsole(int input_fd, int output_fd, const TerminalConsoleOptions& options);
  ~TerminalConsole() override;

  bool PollKey(Key* key) override;
  Key ReadKey() override;
  bool ShiftHeld() override { return shift_; }
  void ResetKeyboard() override;
  void Beep() override;
  void WaitTicks(int ticks) override;
  DateTime Now() override;
  bool IsColour() override { return colours_ != TerminalColours::kNone; }
  void Refresh() override;

  // Puts the terminal back as it was found; later calls do nothing.
  void Shutdown();

 private:
  [[noreturn]] void Closed();
  void CheckOpen();
  // Waits up to timeout_ms (-1: no limit) for input or a signal and returns
  // the bytes read, empty when there were none.
  std::string_view WaitForInput(int timeout_ms);
  void ServiceSignals();
  // Tells the test's key wait of the wait at hand, once.
  void TellKeyWait(bool shown);
  // The next decoded key but Ctrl+L, which asks for a whole new frame.
  bool NextKey(Key* key);
  // Reads the window's size and gives curses at most the 80 by 25 that is
  // drawn.
  void FollowWindowSize();
  // Puts the terminal back as an exit does, stops the program, and on its
  // return takes the terminal again for a whole new frame.
  void Suspend();
  void TakeTerminalAgain();
  bool TooSmall() const { return window_rows_ < kScreenRows || window_cols_ < kScreenCols; }
  void HoldWhileTooSmall();
  void ShowEnlargeMessage();
  void Draw();
  void SetUpColours();
  void SaveRestoreText();
  void SaveFormerSignalActions();
  void InstallSignalHandlers();
  void RemoveSignalHandlers();
  short PairOf(int foreground, int background) const;
  void ToCurses();
  // Whether the terminal shows the screen model as it stands.
  bool Current() const;

  int in_fd_;
  int out_fd_;
  std::function<void(const Screen&, bool)> key_wait_;
  // Whether the key wait was told of the wait at hand: it is told once
  // for each, however often a signal wakes the wait.
  bool key_wait_told_ = false;
  double tick_ms_;
  FILE* in_file_ = nullptr;
  FILE* out_file_ = nullptr;
  SCREEN* terminal_ = nullptr;
  int wake_pipe_[2] = {-1, -1};
  bool active_ = false;
  bool closed_ = false;
  int closed_status_ = 0;
  bool utf8_ = true;
  TerminalColours colours_ = TerminalColours::kNone;
  int colour_count_ = 8;
  bool pair_zero_is_normal_ = false;
  KeyDecoder decoder_;
  bool shift_ = false;
  // The frames are written by the frame writer rather than through curses'
  // own update, which puts the terminal back to plain attributes after
  // every frame and so sends several sequences for a single typed
  // character.
  FrameWriter writer_;
  bool force_redraw_ = true;
  int64_t drawn_at_ms_ = 0;
  // Set while the key check draws: frames are then spaced in time.
  bool polling_ = false;
  int message_rows_ = -1;
  int message_cols_ = -1;
  bool message_interrupted_ = false;
  // The window's size as the terminal reports it (up to 65,535 each way).
  int window_rows_ = kScreenRows;
  int window_cols_ = kScreenCols;
  // Ctrl+C was pressed at the enlarge message: it waits for the program,
  // and a second one ends the program at once.
  bool interrupt_waiting_ = false;
  bool size_known_ = false;
  // The size the terminal's description names.
  int described_rows_ = 24;
  int described_cols_ = 80;
  char read_buffer_[1024];
};

void RestoreAtExit() {
  if (g_active != nullptr) g_active->Shutdown();
}

void RestoreOnTerminate() {
  if (g_active != nullptr) g_active->Shutdown();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

TerminalConsole::TerminalConsole(int input_fd, int output_fd, const TerminalConsoleOptions& options)
    : in_fd_(input_fd), out_fd_(output_fd), key_wait_(options.KeyWait), tick_ms_(options.TickMs) {
  const char* terminal_type = options.TerminalType;
  if (g_active != nullptr) throw std::logic_error("a terminal console is already open");
  if (!isatty(in_fd_) || !isatty(out_fd_)) {
    throw std::runtime_error("the program needs a terminal: its input and output are not one");
  }
  RequireCursorControl(out_fd_, terminal_type, &described_rows_, &described_cols_);
  // Only the character type is taken from the environment: the program's
  // number formatting stays in the C locale.
  setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  g_have_saved_modes = tcgetattr(in_fd_, &g_saved_modes) == 0;
  int in_copy = dup(in_fd_);
  int out_copy = dup(out_fd_);
  if (in_copy >= 0) in_file_ = fdopen(in_copy, "r");
  if (out_copy >= 0) out_file_ = fdopen(out_copy, "w");
  if (in_file_ == nullptr || out_file_ == nullptr) {
    if (in_file_ != nullptr)
      fclose(in_file_);
    else if (in_copy >= 0)
      close(in_copy);
    if (out_file_ != nullptr)
      fclose(out_file_);
    else if (out_copy >= 0)
      close(out_copy);
    throw std::runtime_error("cannot open the terminal");
  }
  // Curses puts its own handlers on some of these signals; the program's
  // former actions are the ones to come back to.
  SaveFormerSignalActions();
  // Curses starts at the frame's size, given to it as LINES and COLUMNS for
  // the moment: the window's own may be beyond what curses can hold (32,768
  // rows or columns or more), and a description may name no size at all
  // (the Linux console's). The window's size is read and bounded below.
  terminal_ = NewTermAtFrameSize(terminal_type, out_file_, in_file_);
  if (terminal_ == nullptr) {
    fclose(in_file_);
    fclose(out_file_);
    const char* name = terminal_type != nullptr ? terminal_type : getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal of type \"") + (name != nullptr ? name : "") + "\"");
  }
  set_term(terminal_);
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, TRUE);
  // Input is read here, not by curses; it must not cut updates short.
  typeahead(-1);
  // Eight clean bits in, carriage return and line feed kept apart. Of the
  // signal characters only the suspend one (Ctrl+Z) stays: Ctrl+C and
  // Ctrl+\ come in as keys, and the program decides what they do.
  struct termios modes;
  if (tcgetattr(in_fd_, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    modes.c_lflag |= ISIG;
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    tcsetattr(in_fd_, TCSANOW, &modes);
    def_prog_mode();
  }
  FollowWindowSize();
  curs_set(0);
  SetUpColours();
  writer_.SetUp(out_fd_, colours_, utf8_);

  const char* name = termname();
  bool linux_console = name != nullptr && std::strncmp(name, "linux", 5) == 0;
  decoder_ = KeyDecoder(linux_console ? FunctionKeyLayout::kLinux : FunctionKeyLayout::kVt220);

  if (pipe(wake_pipe_) == 0) {
    for (int fd : wake_pipe_) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  g_active = this;
  active_ = true;
  SaveRestoreText();
  InstallSignalHandlers();
  static bool exit_hook_registered = false;
  if (!exit_hook_registered) {
    exit_hook_registered = true;
    std::atexit(RestoreAtExit);
  }
  g_previous_terminate = std::set_terminate(RestoreOnTerminate);
}

TerminalConsole::~TerminalConsole() {
  Shutdown();
  if (terminal_ != nullptr) delscreen(terminal_);
  if (in_file_ != nullptr) fclose(in_file_);
  if (out_file_ != nullptr) fclose(out_file_);
  for (int fd : wake_pipe_) {
    if (fd >= 0) close(fd);
  }
}

void TerminalConsole::Shutdown() {
  if (!active_) return;
  active_ = false;
  RemoveSignalHandlers();
  std::set_terminate(g_previous_terminate);
  set_term(terminal_);
  ToCurses();
  endwin();
  writer_.ShowCursor();
  if (g_active == this) g_active = nullptr;
}

void TerminalConsole::SaveRestoreText() {
  const std::string text = writer_.PutBackText(window_rows_);
  // The handlers read these while this is written only with them disarmed.
  g_restore_out_fd = -1;
  size_t length = std::min(text.size(), sizeof g_restore_text);
  std::memcpy(g_restore_text, text.data(), length);
  g_restore_length = length;
  g_restore_in_fd = in_fd_;
  g_restore_out_fd = out_fd_;
}

void TerminalConsole::SaveFormerSignalActions() {
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], nullptr, &g_old_ending[i]);
  sigaction(SIGHUP, nullptr, &g_old_hangup);
  sigaction(SIGWINCH, nullptr, &g_old_resize);
  sigaction(SIGTSTP, nullptr, &g_old_suspend);
  sigaction(SIGCONT, nullptr, &g_old_continue);
}

void TerminalConsole::InstallSignalHandlers() {
  g_wake_fd = wake_pipe_[1];
  g_resized = 0;
  g_hung_up = 0;
  g_suspend_asked = 0;
  g_continued = 0;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    // A signal the program was started to ignore stays ignored.
    action.sa_handler = g_old_ending[i].sa_handler == SIG_IGN ? SIG_IGN : OnEndingSignal;
    sigaction(kEndingSignals[i], &action, nullptr);
  }
  action.sa_handler = g_old_hangup.sa_handler == SIG_IGN ? SIG_IGN : OnHangUp;
  sigaction(SIGHUP, &action, nullptr);
  action.sa_handler = OnResize;
  sigaction(SIGWINCH, &action, nullptr);
  // A program started with stops ignored (without job control) is never
  // stopped.
  action.sa_handler = g_old_suspend.sa_handler == SIG_IGN ? SIG_IGN : OnSuspend;
  sigaction(SIGTSTP, &action, nullptr);
  action.sa_handler = OnContinue;
  sigaction(SIGCONT, &action, nullptr);
}

void TerminalConsole::RemoveSignalHandlers() {
  g_restore_out_fd = -1;
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &g_old_ending[i], nullptr);
  sigaction(SIGHUP, &g_old_hangup, nullptr);
  sigaction(SIGWINCH, &g_old_resize, nullptr);
  sigaction(SIGTSTP, &g_old_suspend, nullptr);
  sigaction(SIGCONT, &g_old_continue, nullptr);
  g_wake_fd = -1;
}

void TerminalConsole::SetUpColours() {
  colours_ = TerminalColours::kNone;
  // NO_COLOR (set and not empty) asks for no colours: the screen is then
  // shown as on a monochrome display, and the program takes its monochrome
  // field colours.
  const char* no_colour = getenv("NO_COLOR");
  if (no_colour != nullptr && *no_colour != '\0') return;
  if (!has_colors() || start_color() == ERR || COLORS < 8) return;
  pair_zero_is_normal_ = assume_default_colors(COLOR_WHITE, COLOR_BLACK) == OK;
  auto enough_pairs = [this](int colours) { return COLOR_PAIRS >= colours * 8 + (pair_zero_is_normal_ ? 0 : 1); };
  if (COLORS >= 16 && enough_pairs(16)) {
    colours_ = TerminalColours::kSixteen;
    colour_count_ = 16;
  } else if (enough_pairs(8)) {
    colours_ = TerminalColours::kEight;
    colour_count_ = 8;
  } else {
    return;
  }
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < colour_count_; ++foreground) {
      short pair = PairOf(foreground, background);
      if (pair != 0) init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
    }
  }
}

// Pair numbers of all foreground and background colours; white on black is
// pair 0 when the terminal lets it be set, which saves a pair.
short TerminalConsole::PairOf(int foreground, int background) const {
  int index = background * colour_count_ + foreground;
  if (!pair_zero_is_normal_) return static_cast<short>(index + 1);
  constexpr int kNormalIndex = COLOR_WHITE;  // white on black
  if (index == kNormalIndex) return 0;
  return static_cast<short>(index < kNormalIndex ? index + 1 : index);
}

// A whole new frame is drawn after curses cleared the terminal: curses
// also puts back its own modes (the alternate screen, after a stop). The
// frame writer then takes the terminal for itself.
void TerminalConsole::Draw() {
  if (force_redraw_) {
    ToCurses();
    clearok(curscr, TRUE);
    erase();
    wnoutrefresh(stdscr);
    doupdate();
    writer_.Lose();
  }
  writer_.Draw(screen_);
  key_wait_told_ = false;
  force_redraw_ = false;
  drawn_at_ms_ = SteadyMs();
  message_rows_ = -1;
}

// Hands the terminal to curses in the state curses believes it in: plain
// attributes, the cursor hidden and where curses left it.
void TerminalConsole::ToCurses() {
  int y = 0, x = 0;
  getyx(curscr, y, x);
  writer_.HandBack(window_rows_, y, x);
}

// The message is laid out in the part of the window curses holds (at most
// 80 by 25), and names the window's own size.
void TerminalConsole::ShowEnlargeMessage() {
  if (window_rows_ == message_rows_ && window_cols_ == message_cols_ && interrupt_waiting_ == message_interrupted_)
    return;
  message_rows_ = window_rows_;
  message_cols_ = window_cols_;
  message_interrupted_ = interrupt_waiting_;
  ToCurses();
  clearok(curscr, TRUE);
  erase();
  curs_set(0);
  std::string size =
      "This one has " + std::to_string(window_cols_) + " columns and " + std::to_string(window_rows_) + " rows.";
  std::string choice = interrupt_waiting_
                           ? "The program asks whether to end as soon as the terminal is large enough. Press Ctrl+C "
                             "again to end it now, without writing anything back."
                           : "Please enlarge it. Ctrl+C asks whether to end the program; pressed twice, it ends the "
                             "program at once.";
  std::vector<std::string> text;
  for (const std::string& paragraph :
       {std::string("The program needs a terminal of at least 80 columns and 25 rows."), size, choice}) {
    for (const std::string& row : WrapWords(paragraph, std::max(COLS, 1))) text.push_back(row);
  }
  int shown = std::min(static_cast<int>(text.size()), LINES);
  int top = std::max(0, (LINES - shown) / 2);
  for (int i = 0; i < shown; ++i) {
    int left = std::max(0, (COLS - static_cast<int>(text[i].size())) / 2);
    mvaddnstr(top + i, left, text[i].c_str(), COLS - left);
  }
  wnoutrefresh(stdscr);
  doupdate();
  key_wait_told_ = false;
}

// Keys typed at the message are not for the program, except Ctrl+C: the
// first is kept for the program, which asks whether to end once it can show
// the question; a second ends the program at once, as an interrupt does.
void TerminalConsole::HoldWhileTooSmall() {
  if (!TooSmall()) return;
  interrupt_waiting_ = false;
  while (TooSmall()) {
    ShowEnlargeMessage();
    TellKeyWait(false);
    std::string_view input = WaitForInput(-1);
    if (input.find(static_cast<char>(kCtrlL)) != std::string_view::npos) message_rows_ = -1;
    const size_t first = input.find(kCtrlC);
    if (first != std::string_view::npos) {
      if (interrupt_waiting_ || input.find(kCtrlC, first + 1) != std::string_view::npos) {
        closed_status_ = kInterruptExitStatus;
        Closed();
      }
      interrupt_waiting_ = true;
    }
    ServiceSignals();
  }
  decoder_.Clear();
  if (interrupt_waiting_) decoder_.Feed(std::string_view(&kCtrlC, 1), SteadyMs());
  interrupt_waiting_ = false;
  force_redraw_ = true;
}

// A terminal that does not report its size (a serial line) keeps the size
// it had; at the start that is the one LINES and COLUMNS give, else the one
// of its type's description, as curses would take it.
void TerminalConsole::FollowWindowSize() {
  struct winsize size;
  if (ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    window_rows_ = size.ws_row;
    window_cols_ = size.ws_col;
  } else if (!size_known_) {
    auto from_environment = [](const char* name, int otherwise) {
      const char* text = getenv(name);
      if (text == nullptr) return otherwise;
      char* end = nullptr;
      const long value = std::strtol(text, &end, 10);
      return end != text && *end == '\0' && value >= 1 && value <= 65535 ? static_cast<int>(value) : otherwise;
    };
    window_rows_ = from_environment("LINES", described_rows_);
    window_cols_ = from_environment("COLUMNS", described_cols_);
  }
  size_known_ = true;
  const int rows = std::clamp(window_rows_, 1, kCursesRows);
  const int cols = std::clamp(window_cols_, 1, kCursesCols);
  if (rows != LINES || cols != COLS) resize_term(rows, cols);
}

void TerminalConsole::ServiceSignals() {
  if (g_hung_up) Closed();
  if (g_suspend_asked) Suspend();
  if (g_continued) {
    g_continued = 0;
    TakeTerminalAgain();
  }
  if (!g_resized) return;
  g_resized = 0;
  FollowWindowSize();
  force_redraw_ = true;
  message_rows_ = -1;
  SaveRestoreText();
}

void TerminalConsole::Suspend() {
  g_suspend_asked = 0;
  ToCurses();
  endwin();
  writer_.ShowCursor();
  // The stop itself: the default action of the signal, with this handler
  // put back once the program goes on.
  struct sigaction stop;
  std::memset(&stop, 0, sizeof stop);
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  struct sigaction ours;
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t suspend_only;
  sigemptyset(&suspend_only);
  sigaddset(&suspend_only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &suspend_only, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  // Without a shell's job control the stop does not happen; either way the
  // terminal is taken again now.
  g_continued = 0;
  TakeTerminalAgain();
}

// After a stop the terminal's modes and what it shows are not the
// program's; its size may have changed unseen.
void TerminalConsole::TakeTerminalAgain() {
  reset_prog_mode();
  decoder_.Clear();
  g_resized = 1;
  force_redraw_ = true;
  message_rows_ = -1;
}

void TerminalConsole::TellKeyWait(bool shown) {
  if (!key_wait_ || key_wait_told_) return;
  key_wait_told_ = true;
  key_wait_(screen_, shown);
}

std::string_view TerminalConsole::WaitForInput(int timeout_ms) {
  struct pollfd fds[2] = {{in_fd_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
  int count = wake_pipe_[0] >= 0 ? 2 : 1;
  // A signal that came before the wait began is seen at once.
  if (g_resized || g_hung_up) timeout_ms = 0;
  int ready = poll(fds, count, timeout_ms);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return {};
    Closed();
  }
  if (ready == 0) return {};
  if (count == 2 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (read(wake_pipe_[0], drain, sizeof drain) > 0) {
    }
  }
  if (fds[0].revents & POLLNVAL) Closed();
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return {};
  ssize_t n = read(in_fd_, read_buffer_, sizeof read_buffer_);
  if (n > 0) {
    key_wait_told_ = false;
    return std::string_view(read_buffer_, static_cast<size_t>(n));
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return {};
  // End of file or an I/O error: the terminal is gone.
  Closed();
}

void TerminalConsole::Closed() {
  closed_ = true;
  // A terminal that goes away also sends the hang-up signal; it may come
  // in just before its input ends.
  if (g_hung_up) closed_status_ = kHangUpExitStatus;
  Shutdown();
  // The end of a session sends further hang-ups; they must not cut short
  // the program's orderly end.
  if (g_old_hangup.sa_handler == SIG_DFL) signal(SIGHUP, SIG_IGN);
  throw ConsoleClosed(closed_status_);
}

void TerminalConsole::CheckOpen() {
  if (closed_ || !active_) throw ConsoleClosed(closed_status_);
}

bool TerminalConsole::Current() const { return !force_redraw_ && writer_.Shows(screen_); }

void TerminalConsole::Refresh() {
  if (closed_ || !active_) return;
  ServiceSignals();
  HoldWhileTooSmall();
  if (Current()) return;
  // While output flows and the key check asks for a frame after every
  // line, frames come no closer than the terminal can show them; a wait
  // for a key or for time always shows the screen first.
  if (polling_ && SteadyMs() - drawn_at_ms_ < kFrameMs) return;
  Draw();
}

bool TerminalConsole::PollKey(Key* key) {
  CheckOpen();
  polling_ = true;
  try {
    Refresh();
  } catch (...) {
    polling_ = false;
    throw;
  }
  polling_ = false;
  std::string_view input = WaitForInput(0);
  if (!input.empty()) decoder_.Feed(input, SteadyMs());
  ServiceSignals();
  Key next;
  if (!NextKey(&next)) return false;
  shift_ = next.Shift;
  *key = next;
  return true;
}

// Ctrl+L is the terminal's own key: it repaints the whole screen from the
// model wherever the program waits, and the program never sees it.
bool TerminalConsole::NextKey(Key* key) {
  while (decoder_.Next(key, SteadyMs())) {
    if (key->IsExtended() || key->Char != kCtrlL) return true;
    force_redraw_ = true;
  }
  return false;
}

Key TerminalConsole::ReadKey() {
  CheckOpen();
  BeforeWait();
  for (;;) {
    Refresh();
    Key next;
    if (NextKey(&next)) {
      shift_ = next.Shift;
      return next;
    }
    // A Ctrl+L taken just now is drawn before the wait.
    if (!Current()) continue;
    const int decision_ms = decoder_.MillisecondsToDecision(SteadyMs());
    if (decision_ms < 0) TellKeyWait(true);
    std::string_view input = WaitForInput(decision_ms);
    if (!input.empty()) decoder_.Feed(input, SteadyMs());
  }
}

// Keys typed ahead are thrown away, except Ctrl+C: an interrupt pressed
// while the program was busy still reaches it.
void TerminalConsole::ResetKeyboard() {
  CheckOpen();
  bool interrupt = false;
  Key typed;
  while (decoder_.Next(&typed, SteadyMs())) interrupt = interrupt || (!typed.IsExtended() && typed.Char == kCtrlC);
  for (std::string_view input = WaitForInput(0); !input.empty(); input = WaitForInput(0)) {
    interrupt = interrupt || input.find(kCtrlC) != std::string_view::npos;
  }
  decoder_.Clear();
  if (interrupt) decoder_.Feed(std::string_view(&kCtrlC, 1), SteadyMs());
}

void TerminalConsole::Beep() {
  if (closed_ || !active_) return;
  beep();
}

void TerminalConsole::WaitTicks(int ticks) {
  BeforeWait();
  Refresh();
  if (ticks <= 0 || closed_ || !active_) return;
  int64_t end = SteadyMs() + static_cast<int64_t>(ticks * tick_ms_ + 0.5);
  for (int64_t left = end - SteadyMs(); left > 0; left = end - SteadyMs()) {
    // Keys typed meanwhile stay for later, as in the keyboard's buffer.
    std::string_view input = WaitForInput(static_cast<int>(left));
    if (!input.empty()) decoder_.Feed(input, SteadyMs());
    Refresh();
  }
}

DateTime TerminalConsole::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

CellLook LookOfAttribute(uint8_t attribute, TerminalColours colours) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  bool blink = (attribute & 0x80) != 0;
  bool bright = (foreground & 0x08) != 0;
  CellLook look;
  if (colours == TerminalColours::kNone) {
    // As the monochrome adapter shows them: light backgrounds in reverse,
    // foreground 1 underlined, bright in bold, equal colours not at all.
    // Blinking cells are bold too, so that they stand out where the
    // terminal does not blink.
    static constexpr bool kLight[8] = {false, false, true, true, false, false, true, true};
    look.Reverse = kLight[background];
    look.Hidden = (foreground & 0x07) == background && !bright;
    look.Underline = !look.Reverse && (foreground & 0x07) == 1;
    look.Bold = bright || blink;
    look.Blink = blink;
    return look;
  }
  look.Foreground = kCursesOfPc[foreground & 0x07];
  if (bright) {
    if (colours == TerminalColours::kSixteen) {
      look.Foreground += 8;
    } else {
      look.Bold = true;
    }
  }
  look.Background = kCursesOfPc[background];
  // Blinking cells are underlined instead: the line editor marks its cursor
  // by blinking alone, which many terminals do not show, and a mark of one
  // attribute keeps each typed character (and Backspace) within a few bytes.
  look.Underline = blink;
  return look;
}

std::unique_ptr<Console> MakeTerminalConsole() { return MakeTerminalConsole(STDIN_FILENO, STDOUT_FILENO, nullptr); }

std::unique_ptr<Console> MakeTerminalConsole(int input_fd, int output_fd, const char* terminal_type) {
  TerminalConsoleOptions options;
  options.TerminalType = terminal_type;
  return MakeTerminalConsole(input_fd, output_fd, options);
}

std::unique_ptr<Console> MakeTerminalConsole(int input_fd, int output_fd, const TerminalConsoleOptions& options) {
  return std::make_unique<TerminalConsole>(input_fd, output_fd, options);
}

}  // namespace qb

// The terminal description's own header comes last: its capability macros
// (lines, columns and hundreds more) would clash with names above.
#include <term.h>

namespace qb {
namespace {

// A terminal that cannot place the cursor or clear the screen would run
// everything together on one line. Checked on the type's description alone,
// before anything is written to the terminal; a type without a description
// is left to fail where the console opens.
void RequireCursorControl(int output_fd, const char* terminal_type, int* described_rows, int* described_cols) {
  int status = 0;
  // The description's own size, not the window's or the environment's.
  use_env(FALSE);
  const int set_up = setupterm(terminal_type, output_fd, &status);
  use_env(TRUE);
  if (set_up != OK) return;
  const int rows = tigetnum("lines");
  const int cols = tigetnum("cols");
  if (rows > 0) *described_rows = rows;
  if (cols > 0) *described_cols = cols;
  auto has = [](const char* capability) {
    const char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
  };
  bool usable = has("cup") && has("clear");
  del_curterm(cur_term);
  if (!usable) {
    const char* name = terminal_type != nullptr ? terminal_type : getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal of type \"") + (name != nullptr ? name : "") +
                             "\": it cannot place the cursor or clear the screen");
  }
}

}  // namespace
}  // namespace qb
