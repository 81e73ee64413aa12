// Tests of the terminal console: how attributes are shown, and the console
// itself run in a child process on a pseudo-terminal (keys in, screen out,
// resizing, a lost terminal).
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace qb {
namespace {

TEST(TerminalConsoleLook, ColourAttributes) {
  struct Case {
    uint8_t Attribute;
    TerminalColours Colours;
    CellLook Look;
  };
  // Curses colours: 0 black, 4 blue, 7 white; 15 bright white.
  const Case cases[] = {
      {MakeAttribute(7, 0), TerminalColours::kSixteen, {7, 0}},
      {MakeAttribute(0, 7), TerminalColours::kSixteen, {0, 7}},
      {MakeAttribute(15, 1), TerminalColours::kSixteen, {15, 4}},
      {MakeAttribute(15, 1), TerminalColours::kEight, {7, 4, true}},
      {MakeAttribute(31, 1), TerminalColours::kSixteen, {15, 4, false, true, true}},
      {MakeAttribute(31, 0), TerminalColours::kEight, {7, 0, true, true, true}},
      {MakeAttribute(6, 4), TerminalColours::kSixteen, {3, 1}},  // brown on red
      {MakeAttribute(3, 5), TerminalColours::kSixteen, {6, 5}},  // cyan on magenta
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookOfAttribute(c.Attribute, c.Colours), c.Look) << int(c.Attribute);
  }
}

TEST(TerminalConsoleLook, MonochromeAttributes) {
  struct Case {
    uint8_t Attribute;
    CellLook Look;
  };
  CellLook plain;
  CellLook reverse;
  reverse.Reverse = true;
  CellLook underline;
  underline.Underline = true;
  CellLook bold;
  bold.Bold = true;
  CellLook hidden;
  hidden.Hidden = true;
  CellLook blinking_underline = underline;
  blinking_underline.Blink = true;
  blinking_underline.Bold = true;
  const Case cases[] = {
      {MakeAttribute(7, 0), plain},
      {MakeAttribute(0, 7), reverse},
      {MakeAttribute(1, 0), underline},
      {MakeAttribute(17, 0), blinking_underline},
      {MakeAttribute(15, 0), bold},
      {MakeAttribute(0, 0), hidden},
      {MakeAttribute(15, 1), bold},
      {MakeAttribute(7, 7),
       [] {
         CellLook l;
         l.Reverse = l.Hidden = true;
         return l;
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookOfAttribute(c.Attribute, TerminalColours::kNone), c.Look) << int(c.Attribute);
  }
}

// A child process that runs a console on the far side of a new
// pseudo-terminal. The child reports through a pipe; the test types through
// the terminal and reads what the child drew.
class PtyChild {
 public:
  PtyChild(int rows, int cols, const std::function<void(Console&, PtyChild&)>& body,
           const char* terminal_type = "xterm") {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    SetSize(rows, cols);
    std::string slave_name = ptsname(master_);
    int report[2];
    if (pipe(report) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      close(report[0]);
      report_fd_ = report[1];
      // The new terminal becomes the child's controlling terminal, so that
      // it gets the resize and hang-up signals.
      setsid();
      int slave = open(slave_name.c_str(), O_RDWR);
      if (slave < 0) _exit(10);
      ioctl(slave, TIOCSCTTY, 0);
      unsetenv("LINES");
      unsetenv("COLUMNS");
      int status = 0;
      try {
        std::unique_ptr<Console> console = MakeTerminalConsole(slave, slave, terminal_type);
        body(*console, *this);
      } catch (const ConsoleClosed& e) {
        Report("closed;");
        // The program ends with the status the console gives.
        status = e.ExitStatus;
      } catch (const std::runtime_error& e) {
        // A terminal the console refuses: the program's way out with status 2.
        Report(std::string("refused: ") + e.what() + ";");
        status = 2;
      } catch (...) {
        status = 11;
      }
      // Leaves at once: the test framework's exit work belongs to the parent.
      _exit(status);
    }
    close(report[1]);
    report_fd_ = report[0];
    fcntl(report_fd_, F_SETFL, O_NONBLOCK);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }

  ~PtyChild() {
    if (master_ >= 0) close(master_);
    if (report_fd_ >= 0) close(report_fd_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool Started() const { return pid_ > 0; }

  // In the child.
  void Report(const std::string& text) {
    ssize_t ignored = write(report_fd_, text.data(), text.size());
    (void)ignored;
  }

  // In the parent.
  void SetSize(int rows, int cols) {
    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void Type(const std::string& bytes) {
    ssize_t ignored = write(master_, bytes.data(), bytes.size());
    (void)ignored;
  }
  void CloseTerminal() {
    close(master_);
    master_ = -1;
  }
  void Signal(int sig) { kill(pid_, sig); }
  // The modes of the terminal as the child left them.
  bool Modes(struct termios* modes) const { return tcgetattr(master_, modes) == 0; }
  // Waits until the child's reports end with `marker`; true when they do.
  bool WaitForReport(const std::string& marker) {
    return WaitUntil([&] {
      return reports_.size() >= marker.size() &&
             reports_.compare(reports_.size() - marker.size(), marker.size(), marker) == 0;
    });
  }
  // Waits until the terminal output holds `text` after what was seen so far.
  bool WaitForOutput(const std::string& text) {
    size_t from = output_seen_;
    bool found = WaitUntil([&] { return output_.find(text, from) != std::string::npos; });
    if (found) output_seen_ = output_.find(text, from) + text.size();
    return found;
  }
  int ExitStatus() {
    int status = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      Pump(20);
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        // What the child reported just before it ended.
        Pump(0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
      }
    }
    return -1;
  }
  const std::string& Reports() const { return reports_; }
  const std::string& Output() const { return output_; }
  // Waits until the terminal got nothing for quiet_ms; all output so far.
  const std::string& QuietOutput(int quiet_ms = 60) {
    for (;;) {
      size_t before = output_.size();
      Pump(quiet_ms);
      if (output_.size() == before) return output_;
    }
  }

 private:
  bool WaitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Pump(20);
    }
    return true;
  }
  void Pump(int timeout_ms) {
    struct pollfd fds[2] = {{report_fd_, POLLIN, 0}, {master_, POLLIN, 0}};
    poll(fds, master_ >= 0 ? 2 : 1, timeout_ms);
    char buffer[4096];
    ssize_t n;
    while ((n = read(report_fd_, buffer, sizeof buffer)) > 0) reports_.append(buffer, n);
    if (master_ >= 0) {
      while ((n = read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, n);
    }
  }

  int master_ = -1;
  int report_fd_ = -1;
  pid_t pid_ = -1;
  std::string reports_;
  std::string output_;
  size_t output_seen_ = 0;
};

std::string KeyText(const Key& key) {
  std::string text(1, key.IsExtended() ? 'x' : 'c');
  text += std::to_string(key.IsExtended() ? key.Scan : key.Char);
  if (key.Shift) text += "+S";
  return text + ";";
}

TEST(TerminalConsole, KeysScreenWaitsAndLostTerminal) {
  PtyChild child(25, 80, [](Console& console, PtyChild& self) {
    console.Display().PutAt(1, 1, "HELLO PTY", kNormalAttribute);
    console.Display().PutAt(25, 71, "LAST ROW", kReverseAttribute);
    console.Refresh();
    self.Report("ready;");
    for (int i = 0; i < 6; ++i) {
      Key key = console.ReadKey();
      self.Report(KeyText(key));
      if (i == 2 && !console.ShiftHeld()) self.Report("no shift;");
    }
    // Keys typed before a reset of the keyboard are thrown away.
    self.Report("type ahead;");
    usleep(500 * 1000);
    console.ResetKeyboard();
    self.Report("reset;");
    self.Report(KeyText(console.ReadKey()));
    Key key;
    auto start = std::chrono::steady_clock::now();
    bool got = console.PollKey(&key);
    auto polled = std::chrono::steady_clock::now();
    console.WaitTicks(4);
    auto waited = std::chrono::steady_clock::now();
    using std::chrono::milliseconds;
    self.Report(got ? "poll key;" : "poll none;");
    if (polled - start > milliseconds(100)) self.Report("poll blocked;");
    if (waited - polled < milliseconds(215) || waited - polled > milliseconds(2000)) self.Report("wait wrong;");
    self.Report("last;");
    console.ReadKey();
    self.Report("not closed;");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForReport("ready;"));
  EXPECT_TRUE(child.WaitForOutput("HELLO PTY"));
  EXPECT_TRUE(child.WaitForOutput("LAST ROW"));
  // Carriage return and line feed stay apart; a lone Esc is told from the
  // start of a sequence by the pause after it.
  child.Type("a\r\n\x1b[A");
  ASSERT_TRUE(child.WaitForReport("x72;"));
  child.Type("\x1b");
  usleep(150 * 1000);
  child.Type("x");
  ASSERT_TRUE(child.WaitForReport("type ahead;"));
  child.Type("zz");
  ASSERT_TRUE(child.WaitForReport("reset;"));
  child.Type("k");
  ASSERT_TRUE(child.WaitForReport("last;"));
  // The child leads the terminal's session, so a terminal that goes away
  // also sends it the hang-up signal, as a closed terminal window does.
  child.CloseTerminal();
  EXPECT_EQ(child.ExitStatus(), 128 + SIGHUP);
  EXPECT_EQ(child.Reports(), "ready;c97;c13;c13+S;x72;c27;c120;type ahead;reset;c107;poll none;last;closed;");
}

TEST(TerminalConsole, TooSmallTerminalWaitsToBeEnlarged) {
  PtyChild child(20, 60, [](Console& console, PtyChild& self) {
    console.Display().PutAt(3, 1, "FULL SIZE", kNormalAttribute);
    self.Report("start;");
    console.Refresh();
    self.Report("drawn;");
    self.Report(KeyText(console.ReadKey()));
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForReport("start;"));
  EXPECT_TRUE(child.WaitForOutput("enlarge"));
  // Keys typed at the message are not taken.
  child.Type("q");
  usleep(100 * 1000);
  child.SetSize(25, 80);
  ASSERT_TRUE(child.WaitForReport("drawn;"));
  EXPECT_TRUE(child.WaitForOutput("FULL SIZE"));
  child.Type("y");
  ASSERT_TRUE(child.WaitForReport("c121;"));
  EXPECT_EQ(child.ExitStatus(), 0);
  EXPECT_EQ(child.Reports(), "start;drawn;c121;");
}

TEST(TerminalConsole, CtrlCAtTheEnlargeMessageEndsTheProgram) {
  PtyChild child(24, 80, [](Console& console, PtyChild& self) {
    self.Report("start;");
    console.ReadKey();
    self.Report("not closed;");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForReport("start;"));
  EXPECT_TRUE(child.WaitForOutput("Ctrl+C"));
  child.Type("\x03");
  EXPECT_EQ(child.ExitStatus(), 0);
  EXPECT_EQ(child.Reports(), "start;closed;");
}

// A terminal type that cannot place the cursor or clear the screen is
// refused as an unknown one is: a message naming it, before anything is
// written to the terminal or its modes are changed.
TEST(TerminalConsole, TypeWithoutCursorControlIsRefused) {
  const struct {
    const char* Type;
    const char* Reports;
  } cases[] = {
      {"dumb", "refused: cannot use the terminal of type \"dumb\": it cannot place the cursor or clear the screen;"},
      {"no-such-terminal", "refused: cannot use the terminal of type \"no-such-terminal\";"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Type);
    PtyChild child(
        25, 80, [](Console&, PtyChild& self) { self.Report("opened;"); }, c.Type);
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.ExitStatus(), 2);
    EXPECT_EQ(child.Reports(), c.Reports);
    EXPECT_EQ(child.Output(), "");
    struct termios after;
    ASSERT_TRUE(child.Modes(&after));
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
  }
}

// Terminal descriptions that ask for padding ("$<5>" in vt100's) are
// written without the requests: they would show on the screen as text.
TEST(TerminalConsole, PaddingRequestsAreNotWritten) {
  for (const char* type : {"vt100", "xterm-256color"}) {
    SCOPED_TRACE(type);
    PtyChild child(
        25, 80,
        [](Console& console, PtyChild& self) {
          Screen& s = console.Display();
          s.PutAt(1, 36, "PROCESS MENU", kNormalAttribute);
          s.PutAt(12, 30, "R  Read", kReverseAttribute);
          s.SetCursor(20, 5);
          console.Refresh();
          self.Report("drawn;");
          console.ReadKey();
        },
        type);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForReport("drawn;"));
    ASSERT_TRUE(child.WaitForOutput("R  Read"));
    child.Type("x");
    child.ExitStatus();
    EXPECT_EQ(child.Output().find("$<"), std::string::npos);
  }
}

// The terminal is put back when the program is ended by a signal: echo and
// line editing on again, the normal screen back. A hang-up ends it in order
// with the status of an end by that signal.
TEST(TerminalConsole, SignalsRestoreTheTerminal) {
  struct Case {
    int Signal;
    int Status;
    const char* Reports;
  };
  for (Case c : {Case{SIGINT, 100 + SIGINT, "ready;"}, Case{SIGTERM, 100 + SIGTERM, "ready;"},
                 Case{SIGHUP, 128 + SIGHUP, "ready;closed;"}}) {
    SCOPED_TRACE(c.Signal);
    PtyChild child(25, 80, [](Console& console, PtyChild& self) {
      console.Display().PutAt(1, 1, "RUNNING", kNormalAttribute);
      console.Refresh();
      self.Report("ready;");
      console.ReadKey();
      self.Report("not ended;");
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForReport("ready;"));
    ASSERT_TRUE(child.WaitForOutput("RUNNING"));
    struct termios running;
    ASSERT_TRUE(child.Modes(&running));
    EXPECT_EQ(running.c_lflag & (ECHO | ICANON), 0u);
    child.Signal(c.Signal);
    EXPECT_EQ(child.ExitStatus(), c.Status);
    EXPECT_EQ(child.Reports(), c.Reports);
    struct termios after;
    ASSERT_TRUE(child.Modes(&after));
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
    EXPECT_NE(after.c_iflag & ICRNL, 0u);
    // xterm's way back from the alternate screen.
    EXPECT_TRUE(child.WaitForOutput("\x1b[?1049l"));
  }
}

// Only the cells that changed are sent: a character typed into a field and
// the cursor mark moved on take a few bytes, however full the screen is.
TEST(TerminalConsole, TypedCharacterSendsOnlyTheChangedCells) {
  const uint8_t field = MakeAttribute(15, 1);
  const uint8_t cursor = MakeAttribute(31, 1);
  PtyChild child(25, 80, [&](Console& console, PtyChild& self) {
    Screen& s = console.Display();
    for (int r = 1; r <= 24; ++r) s.PutAt(r, 1, std::string(70, static_cast<char>('A' + r)), kNormalAttribute);
    s.PutAt(12, 30, std::string(10, ' '), field);
    s.PutAt(12, 30, "_", cursor);
    console.Refresh();
    self.Report("ready;");
    for (int p = 0; p < 6; ++p) {
      Key key = console.ReadKey();
      s.PutAt(12, 30 + p, std::string(1, static_cast<char>(key.Char)), field);
      s.PutAt(12, 31 + p, "_", cursor);
      console.Refresh();
      self.Report("typed;");
    }
    console.ReadKey();
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForReport("ready;"));
  // The first character also moves the terminal's cursor from wherever the
  // full screen left it; the ones after it are the typing that counts.
  child.Type("1");
  ASSERT_TRUE(child.WaitForReport("typed;"));
  size_t before = child.QuietOutput().size();
  for (char c : std::string("23456")) {
    SCOPED_TRACE(c);
    child.Type(std::string(1, c));
    ASSERT_TRUE(child.WaitForReport("typed;"));
    const std::string& output = child.QuietOutput();
    EXPECT_LE(output.size() - before, 16u);
    EXPECT_NE(output.find(c, before), std::string::npos);
    before = output.size();
  }
  child.CloseTerminal();
  EXPECT_EQ(child.ExitStatus(), 128 + SIGHUP);
}

}  // namespace
}  // namespace qb
