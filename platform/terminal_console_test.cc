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
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/printer.h"
#include "shell/program.h"
#include "store/supplied_files.h"
#include "tests/pty_child.h"

namespace qb {
namespace {

using testing::PtyChild;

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
      {MakeAttribute(31, 1), TerminalColours::kSixteen, {15, 4, false, false, true}},
      {MakeAttribute(31, 0), TerminalColours::kEight, {7, 0, true, false, true}},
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

// Ctrl+C at the enlarge message is kept for the program, which asks
// whether to end once the terminal is large enough; a second one ends the
// program at once with the status of an interrupt.
TEST(TerminalConsole, CtrlCAtTheEnlargeMessage) {
  const struct {
    const char* Name;
    bool Twice;
    int Status;
    const char* Reports;
  } cases[] = {
      {"once, then enlarged", false, 0, "start;c3;"},
      {"twice", true, 130, "start;closed;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PtyChild child(24, 80, [](Console& console, PtyChild& self) {
      self.Report("start;");
      self.Report(KeyText(console.ReadKey()));
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForReport("start;"));
    EXPECT_TRUE(child.WaitForOutput("Ctrl+C asks whether to end the program"));
    child.Type("\x03");
    EXPECT_TRUE(child.WaitForOutput("Ctrl+C again to end it now"));
    if (c.Twice) {
      child.Type("\x03");
    } else {
      child.SetSize(25, 80);
      ASSERT_TRUE(child.WaitForReport("c3;"));
    }
    EXPECT_EQ(child.ExitStatus(), c.Status);
    EXPECT_EQ(child.Reports(), c.Reports);
  }
}

// Any window size leaves the console running: the frame in the top left
// corner of a large window, the enlarge message naming the size of a small
// one. Curses is never given more than the 80 by 25 that is drawn.
TEST(TerminalConsole, AnyWindowSizeKeepsTheConsoleRunning) {
  PtyChild child(65535, 65535, [](Console& console, PtyChild& self) {
    console.Display().PutAt(1, 1, "TOP LEFT", kNormalAttribute);
    console.Display().PutAt(25, 69, "BOTTOM RIGHT", kNormalAttribute);
    console.Refresh();
    self.Report("drawn;");
    for (;;) {
      Key key = console.ReadKey();
      self.Report(KeyText(key));
      if (key.Char == 'q') break;
    }
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForReport("drawn;"));
  ASSERT_TRUE(child.WaitForOutput("BOTTOM RIGHT"));
  const struct {
    int Rows, Cols;
    const char* Shown;  // nullptr: the frame
  } sizes[] = {
      {32768, 80, nullptr},
      {25, 32768, nullptr},
      {1, 1, ""},
      {24, 65535, "This one has 65535 columns and 24 rows."},
      {65535, 79, "This one has 79 columns and 65535 rows."},
      {10000, 10000, nullptr},
      {2, 40, ""},
      {65535, 65535, nullptr},
      {25, 80, nullptr},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.Rows << " by " << size.Cols);
    child.SetSize(size.Rows, size.Cols);
    if (size.Shown == nullptr) {
      ASSERT_TRUE(child.WaitForOutput("BOTTOM RIGHT"));
      child.Type("k");
      ASSERT_TRUE(child.WaitForReport("c107;"));
    } else {
      if (*size.Shown != '\0') {
        ASSERT_TRUE(child.WaitForOutput(size.Shown));
      }
      child.QuietOutput();
      ASSERT_TRUE(child.Running());
    }
  }
  child.Type("q");
  EXPECT_EQ(child.ExitStatus(), 0);
}

// A terminal that reports no size takes the one LINES and COLUMNS give,
// else its type's (24 rows for xterm: too small).
TEST(TerminalConsole, TerminalWithoutSizeTakesLinesAndColumns) {
  const struct {
    const char* Lines;
    const char* Shown;
  } cases[] = {{"25", "FULL SIZE"}, {"30000", "FULL SIZE"}, {nullptr, "This one has 80 columns and 24 rows."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown);
    std::vector<std::pair<const char*, const char*>> environment;
    if (c.Lines != nullptr) environment = {{"LINES", c.Lines}, {"COLUMNS", "80"}};
    PtyChild child(
        0, 0,
        [](Console& console, PtyChild&) {
          console.Display().PutAt(1, 1, "FULL SIZE", kNormalAttribute);
          console.ReadKey();
        },
        "xterm", false, environment);
    ASSERT_TRUE(child.Started());
    EXPECT_TRUE(child.WaitForOutput(c.Shown));
  }
}

// Ctrl+Z puts the terminal back as an exit does and stops the program;
// when it goes on, the whole frame is drawn again and keys are read as
// before.
TEST(TerminalConsole, SuspendAndResume) {
  PtyChild child(
      25, 80,
      [](Console& console, PtyChild& self) {
        console.Display().PutAt(1, 1, "HELLO PTY", kNormalAttribute);
        console.Display().PutAt(25, 71, "LAST ROW", kReverseAttribute);
        console.Refresh();
        self.Report("ready;");
        self.Report(KeyText(console.ReadKey()));
      },
      "xterm", true);
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForReport("ready;"));
  ASSERT_TRUE(child.WaitForOutput("LAST ROW"));
  child.Type("\x1a");
  ASSERT_TRUE(child.WaitForReport("stopped;"));
  EXPECT_TRUE(child.WaitForOutput("\x1b[?1049l"));
  struct termios stopped;
  ASSERT_TRUE(child.Modes(&stopped));
  EXPECT_EQ(stopped.c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
  child.Continue();
  EXPECT_TRUE(child.WaitForOutput("\x1b[?1049h"));
  EXPECT_TRUE(child.WaitForOutput("HELLO PTY"));
  EXPECT_TRUE(child.WaitForOutput("LAST ROW"));
  struct termios resumed;
  ASSERT_TRUE(child.Modes(&resumed));
  EXPECT_EQ(resumed.c_lflag & (ECHO | ICANON), 0u);
  child.Type("k");
  ASSERT_TRUE(child.WaitForReport("c107;"));
  EXPECT_EQ(child.ExitStatus(), 0);
  EXPECT_EQ(child.Reports(), "ready;stopped;c107;");
}

// NO_COLOR set and not empty shows the screen as a monochrome display does
// (the program then takes its monochrome field colours); set but empty, it
// changes nothing.
TEST(TerminalConsole, NoColorShowsMonochrome) {
  const struct {
    const char* Value;  // nullptr: not set
    bool Colour;
  } cases[] = {{nullptr, true}, {"", true}, {"1", false}, {"yes please", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value == nullptr ? "not set" : c.Value);
    if (c.Value == nullptr) {
      unsetenv("NO_COLOR");
    } else {
      setenv("NO_COLOR", c.Value, 1);
    }
    PtyChild child(
        25, 80,
        [](Console& console, PtyChild& self) {
          console.Display().PutAt(12, 30, "FIELD", MakeAttribute(15, 1));
          console.Refresh();
          self.Report(console.IsColour() ? "colour;" : "monochrome;");
          console.ReadKey();
        },
        "xterm-256color");
    unsetenv("NO_COLOR");
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForOutput("FIELD"));
    child.Type("x");
    EXPECT_EQ(child.ExitStatus(), 0);
    EXPECT_EQ(child.Reports(), c.Colour ? "colour;" : "monochrome;");
    // Bright white on blue: a blue background, or bold alone.
    EXPECT_EQ(child.Output().find("44m") != std::string::npos, c.Colour);
  }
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

// The whole program on the console, with its drives in a new temporary
// home; reports "ended STATUS;" when it ends.
void RunWholeProgram(Console& console, PtyChild& self) {
  namespace fs = std::filesystem;
  std::string home = (fs::temp_directory_path() / "qbpty-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) return;
  DirectoryDisk disk;
  for (char letter : {'A', 'B', 'C'}) {
    fs::create_directories(home + "/" + letter);
    disk.SetDrive(letter, home + "/" + letter);
  }
  InstallSuppliedFiles(disk, 'A');
  CapturePrinter printer;
  Devices = DeviceSet{&console, &disk, &printer};
  int status = -1;
  try {
    status = RunProgram();
  } catch (...) {
    fs::remove_all(home);
    throw;
  }
  fs::remove_all(home);
  self.Report("ended " + std::to_string(status) + ";");
}

// The fields typed in most, in the whole program: each key typed at the
// Line Index Number prompt and into an amount on the Change screen sends
// at most 16 bytes, the first one after the field opens too, Backspace and
// the character typed after it as well.
TEST(TerminalConsole, KeysTypedIntoFieldsSendFewBytes) {
  PtyChild child(25, 80, RunWholeProgram, "xterm-256color");
  ASSERT_TRUE(child.Started());
  // Each key is typed once the program has answered the one before and
  // waits (its output has come and then stopped).
  auto key = [&child](const std::string& keys) {
    const size_t before = child.QuietOutput(40).size();
    child.Type(keys);
    for (int tries = 0; tries < 400 && child.Output().size() == before; ++tries) child.QuietOutput(5);
    return child.QuietOutput(40).size() - before;
  };
  ASSERT_TRUE(child.WaitForOutput("Press any key to continue"));
  for (const char* k : {"\r", "n", "\r", "\r", "\r", "\r", "m", "y", "1", "\r", "\r", "c"}) key(k);
  ASSERT_TRUE(child.Output().find("Line Index Number") != std::string::npos);
  for (const char* k : {"2", "3"}) {
    SCOPED_TRACE(std::string("line number ") + k);
    EXPECT_LE(key(k), 16u);
  }
  key("\r");
  ASSERT_TRUE(child.Output().find("Wages, salaries, tips") != std::string::npos);
  // Each digit typed, taken back with Backspace and typed again.
  for (const char* k : {"1", "\x7f", "1", "9", "\x7f", "9", "1", "0", "\x7f", "0", "0"}) {
    SCOPED_TRACE(std::string("amount ") + (*k == '\x7f' ? "Backspace" : k));
    EXPECT_LE(key(k), 16u);
  }
  child.CloseTerminal();
  EXPECT_EQ(child.ExitStatus(), 128 + SIGHUP);
}

// Ctrl+C in the whole program on a real terminal: at a menu and in a field
// it asks the end question as X does (declined, the program goes on with
// everything in memory); Ctrl+C at that question ends the program at once
// with the status of an interrupt. One typed twice before the question
// shows is not thrown away with the keys typed ahead.
TEST(TerminalConsole, CtrlCAsksTheEndQuestionThenEnds) {
  struct Step {
    const char* Shown;
    const char* Keys;
  };
  // Only what changes is sent: each step waits for text that the screen
  // gets new (the header after the first Read, the cursor mark of the
  // menu's empty field), so that no key is typed before its field opens
  // and is thrown away with the keys typed ahead.
  const std::vector<Step> to_menu = {{"Press any key to continue", "\r"},
                                     {"BEEP", "n\r"},
                                     {"default drive", "\r"},
                                     {"Help Prompt", "\r"},
                                     {"Enter drive", "\r"},
                                     {"Extension", "\r"},
                                     {"TXCOMN .M84", ""}};
  const struct {
    const char* Name;
    std::vector<Step> Steps;
    const char* Reports;
  } cases[] = {
      {"at the menu", {{"_", "\x03"}, {"Did you write the", "\x03"}}, "ended 130;"},
      {"in a field, declined, then ended with X",
       {{"_", "r"},
        {"Enter drive", "\r"},
        {"Extension", "M8\x03"},
        {"Did you write the", "\r"},
        {"_", "x"},
        {"Did you write the", "y"},
        {"END QUILLBOX PROGRAM", ""}},
       "ended 0;"},
      {"twice at once", {{"_", "\x03\x03"}}, "ended 130;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PtyChild child(25, 80, RunWholeProgram);
    ASSERT_TRUE(child.Started());
    std::vector<Step> steps = to_menu;
    steps.insert(steps.end(), c.Steps.begin(), c.Steps.end());
    for (const Step& step : steps) {
      SCOPED_TRACE(step.Shown);
      ASSERT_TRUE(child.WaitForOutput(step.Shown));
      child.QuietOutput(30);
      child.Type(step.Keys);
    }
    EXPECT_EQ(child.ExitStatus(), 0);
    EXPECT_EQ(child.Reports(), c.Reports);
  }
}

}  // namespace
}  // namespace qb
