// Benchmarks of the program's costs at its devices: bytes sent to a real
// terminal per changed screen cell, the CPU of a listing on the display,
// printer writes per printed line, and file look-ups on a full drive.
// Run with `make bench`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/tax_table.h"
#include "core/state.h"
#include "editor/listing.h"
#include "forms/form1040.h"
#include "forms/form_table.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "platform/terminal_console.h"
#include "shell/program.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/bench_forms.h"
#include "tests/program_harness.h"
#include "tests/pty_terminal.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::PtyTerminal;

constexpr const char* kTerminalType = "xterm-256color";

// --- Screens the program shows, taken from a headless run ----------------

using ScreenCells = std::array<std::array<Cell, kScreenCols>, kScreenRows>;

ScreenCells CellsOf(const Screen& screen) {
  ScreenCells cells;
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) cells[r - 1][c - 1] = screen.At(r, c);
  return cells;
}

void ShowCells(Screen& screen, const ScreenCells& cells) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      screen.PutAt(r, c, std::string(1, static_cast<char>(cells[r - 1][c - 1].Char)), cells[r - 1][c - 1].Attribute);
}

int CellsDiffering(const ScreenCells& a, const ScreenCells& b) {
  int count = 0;
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c) count += a[r][c] == b[r][c] ? 0 : 1;
  return count;
}

// The rows of Form 1040 listed on a headless display, in order.
std::vector<std::string> ListedRowsOfForm1040() {
  HeadlessConsole console;
  CapturePrinter printer;
  Devices.Screen = &console;
  Devices.Lpt = &printer;
  LoadSuppliedForm(kForm1040Entry);
  console.Display().KeepScrolledRows(true);
  console.Type("d{Enter}wn{Enter}x");
  ListForm();
  std::vector<std::string> rows = console.Transcript();
  Devices = DeviceSet{};
  return rows;
}

// --- The terminal on a pseudo-terminal ------------------------------------

struct Terminal {
  PtyTerminal Pty{kScreenRows, kScreenCols};
  std::unique_ptr<Console> Con;

  Terminal() {
    Con = MakeTerminalConsole(Pty.Terminal(), Pty.Terminal(), kTerminalType);
    Con->Refresh();
    Pty.Settle();
  }
  // Draws the screen model and returns the bytes it took.
  size_t Frame() {
    size_t before = Pty.Settle(1);
    Con->Refresh();
    return Pty.Settle() - before;
  }
};

void ReportBytesPerCell(benchmark::State& state, size_t bytes, long cells, long frames) {
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(frames));
  state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / static_cast<double>(frames));
  state.counters["bytes_per_cell"] =
      benchmark::Counter(cells > 0 ? static_cast<double>(bytes) / static_cast<double>(cells) : 0);
}

// One character typed into a field of the line editor: the character in
// the field's colours, the blinking cursor mark one cell on.
void BM_TypedCharacter(benchmark::State& state) {
  Terminal t;
  Screen& s = t.Con->Display();
  const uint8_t field = MakeAttribute(15, 1);
  const uint8_t cursor = MakeAttribute(31, 1);
  constexpr int kRow = 12, kStart = 30, kWidth = 20;
  s.PutAt(kRow, 1, "                   Wages, salaries, tips", kNormalAttribute);
  s.PutAt(kRow, kStart, std::string(kWidth, ' '), field);
  s.PutAt(kRow, kStart, "_", cursor);
  t.Frame();
  size_t bytes = 0;
  long cells = 0, frames = 0;
  int p = 0;
  for (auto _ : state) {
    ScreenCells before = CellsOf(s);
    s.PutAt(kRow, kStart + p, std::string(1, static_cast<char>('0' + p % 10)), field);
    s.PutAt(kRow, kStart + p + 1, "_", cursor);
    cells += CellsDiffering(before, CellsOf(s));
    bytes += t.Frame();
    ++frames;
    if (++p == kWidth - 1) {
      p = 0;
      state.PauseTiming();
      s.PutAt(kRow, kStart, std::string(kWidth, ' '), field);
      s.PutAt(kRow, kStart, "_", cursor);
      t.Frame();
      state.ResumeTiming();
    }
  }
  ReportBytesPerCell(state, bytes, cells, frames);
}
BENCHMARK(BM_TypedCharacter)->Iterations(40)->UseRealTime();

// The Process menu as the program draws it.
ScreenCells ProcessMenuCells() {
  testing::ProgramHarness harness;
  harness.Type(testing::kToProcessMenu);
  harness.Run();
  ScreenCells cells = CellsOf(harness.Console.Display());
  return cells;
}

// The whole program on the terminal console on a pseudo-terminal, run in a
// thread of its own; keys are typed one at a time once the program waits.
class ProgramOnTerminal {
 public:
  ProgramOnTerminal() {
    Con_ = MakeTerminalConsole(Pty.Terminal(), Pty.Terminal(), kTerminalType);
    Devices.Screen = Con_.get();
    program_ = std::thread([this] {
      try {
        RunProgram();
      } catch (const ConsoleClosed&) {
        // The terminal closed at the end of the benchmark.
      }
    });
    Pty.Settle(30);
  }
  ~ProgramOnTerminal() {
    Pty.Close();
    program_.join();
    Con_.reset();
    Devices = DeviceSet{};
  }
  // Types the keys and returns the bytes the program sent for them.
  size_t Key(std::string_view keys) {
    size_t before = Pty.Settle(15);
    Pty.Type(keys);
    // A lone Esc is a key only once nothing followed it for a while.
    return Pty.Settle(keys == "\x1b" ? 60 : 15) - before;
  }

  testing::ProgramHarness Harness;  // the drives and the printer
  PtyTerminal Pty{kScreenRows, kScreenCols};

 private:
  std::unique_ptr<Console> Con_;
  std::thread program_;
};

// Bytes per key typed, the most one key took, and the target.
void ReportTyping(benchmark::State& state, size_t bytes, size_t most, long keys) {
  state.counters["bytes"] = benchmark::Counter(keys > 0 ? static_cast<double>(bytes) / static_cast<double>(keys) : 0);
  state.counters["most"] = benchmark::Counter(static_cast<double>(most));
  state.counters["target"] = benchmark::Counter(16);
}

// Form 1040 read and C pressed: the line number typed at the Line Index
// Number prompt (2 and 3 over the offered number), and, on the Change
// screen of line 7 (wages), an amount typed over the one offered; Esc
// leaves the amount unchanged.
void BM_TypedInTheProgram(benchmark::State& state, bool amount) {
  ProgramOnTerminal p;
  for (const char* key : {"\r", "n", "\r", "\r", "\r", "\r", "m", "y", "1", "\r", "\r", "c"}) p.Key(key);
  size_t bytes = 0, most = 0;
  long keys = 0;
  auto measure = [&](std::string_view key, bool counted) {
    const size_t sent = p.Key(key);
    if (!counted) return;
    bytes += sent;
    most = std::max(most, sent);
    ++keys;
  };
  for (auto _ : state) {
    measure("2", !amount);
    measure("3", !amount);
    measure("\r", false);
    for (char digit : std::string("19100")) measure(std::string_view(&digit, 1), amount);
    measure("\x1b", false);
  }
  ReportTyping(state, bytes, most, keys);
}
// The same amount corrected while it is typed: a digit, Backspace, the
// digit typed again. Bytes per typed character, per Backspace and per
// character typed after Backspace, each with the most one key took.
void BM_CorrectedAmountOnChangeScreen(benchmark::State& state) {
  ProgramOnTerminal p;
  for (const char* key : {"\r", "n", "\r", "\r", "\r", "\r", "m", "y", "1", "\r", "\r", "c", "2", "3", "\r"})
    p.Key(key);
  struct Count {
    size_t Bytes = 0, Most = 0;
    long Keys = 0;
    void Add(size_t sent) {
      Bytes += sent;
      Most = std::max(Most, sent);
      ++Keys;
    }
  } typed, backspace, after;
  // One change of the amount: its five digits each typed, taken back and
  // typed again.
  for (auto _ : state) {
    for (char digit : std::string("19100")) {
      typed.Add(p.Key(std::string_view(&digit, 1)));
      backspace.Add(p.Key("\x7f"));
      after.Add(p.Key(std::string_view(&digit, 1)));
    }
    p.Key("\x1b");
  }
  auto report = [&state](const char* name, const Count& c) {
    state.counters[name] =
        benchmark::Counter(c.Keys > 0 ? static_cast<double>(c.Bytes) / static_cast<double>(c.Keys) : 0);
    state.counters[std::string(name) + "_most"] = benchmark::Counter(static_cast<double>(c.Most));
  };
  report("typed", typed);
  report("backspace", backspace);
  report("after_backspace", after);
  state.counters["target"] = benchmark::Counter(16);
}
BENCHMARK(BM_CorrectedAmountOnChangeScreen)->Iterations(1)->UseRealTime();

void BM_TypedAtLineIndexPrompt(benchmark::State& state) { BM_TypedInTheProgram(state, false); }
BENCHMARK(BM_TypedAtLineIndexPrompt)->Iterations(10)->UseRealTime();
void BM_TypedAmountOnChangeScreen(benchmark::State& state) { BM_TypedInTheProgram(state, true); }
BENCHMARK(BM_TypedAmountOnChangeScreen)->Iterations(10)->UseRealTime();

// A page of the Form 1040 listing on the display: 24 listed rows.
ScreenCells ListingPageCells(const std::vector<std::string>& rows, size_t first) {
  Screen screen;
  for (int r = 1; r <= kScrollRows && first + r - 1 < rows.size(); ++r)
    screen.PutAt(r, 1, rows[first + r - 1], kNormalAttribute);
  return CellsOf(screen);
}

// The Process menu drawn over a page of a listing.
void BM_MenuRedraw(benchmark::State& state) {
  const ScreenCells menu = ProcessMenuCells();
  const ScreenCells page = ListingPageCells(ListedRowsOfForm1040(), 0);
  Terminal t;
  Screen& s = t.Con->Display();
  size_t bytes = 0;
  long cells = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ShowCells(s, page);
    t.Frame();
    state.ResumeTiming();
    ShowCells(s, menu);
    cells += CellsDiffering(page, menu);
    bytes += t.Frame();
    ++frames;
  }
  ReportBytesPerCell(state, bytes, cells, frames);
}
BENCHMARK(BM_MenuRedraw)->Iterations(20)->UseRealTime();

// A full page of the listing scrolled in line by line, each line shown as
// it comes (the most frames the key check can ask for).
void BM_ListingPage(benchmark::State& state) {
  const std::vector<std::string> rows = ListedRowsOfForm1040();
  Terminal t;
  Screen& s = t.Con->Display();
  size_t bytes = 0;
  long cells = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Clear();
    s.SetCursor(kScrollRows, 1);
    t.Frame();
    state.ResumeTiming();
    for (int line = 0; line < kScrollRows && static_cast<size_t>(line) < rows.size(); ++line) {
      ScreenCells before = CellsOf(s);
      s.NewLine();
      s.Write(rows[line]);
      cells += CellsDiffering(before, CellsOf(s));
      bytes += t.Frame();
      ++frames;
    }
  }
  ReportBytesPerCell(state, bytes, cells, frames);
}
BENCHMARK(BM_ListingPage)->Iterations(5)->UseRealTime();

// Form 1040 listed to a printer on a file: hand-overs to the device per
// printed line.
void BM_PrinterWritesPerLine(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("qbbench-lpt-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "lpt.txt").string();
  FilePrinter printer(path);
  HeadlessConsole console;
  Devices.Screen = &console;
  Devices.Lpt = &printer;
  LoadSuppliedForm(kForm1040Entry);
  size_t lines = 0, writes = 0;
  for (auto _ : state) {
    console.Type("p2wn{Enter}x");
    const size_t handed = printer.HandOvers();
    ListForm();
    writes += printer.HandOvers() - handed;
    state.PauseTiming();
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lines += static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    fs::remove(path);
    state.ResumeTiming();
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines) / static_cast<double>(state.iterations()));
  state.counters["writes"] = benchmark::Counter(static_cast<double>(writes) / static_cast<double>(state.iterations()));
  state.counters["writes_per_line"] =
      benchmark::Counter(lines > 0 ? static_cast<double>(writes) / static_cast<double>(lines) : 0);
  Devices = DeviceSet{};
  fs::remove_all(dir);
}
BENCHMARK(BM_PrinterWritesPerLine)->Iterations(20)->Unit(benchmark::kMillisecond);

// Form 1040's data file and template read from a drive that holds the
// given number of other files; the drive has not changed for a minute.
void BM_ReadFormFromDrive(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("qbbench-drive-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int64_t i = 0; i < state.range(0); ++i) {
    std::string name = std::to_string(i);
    name.insert(0, 1, 'F');
    name.append(".DAT");
    std::ofstream(dir / name);
  }
  std::ofstream(dir / "MTX1040.M84", std::ios::binary) << SuppliedFileBytes("MTX1040.M84");
  std::ofstream(dir / "DTX1040.T84", std::ios::binary) << SuppliedFileBytes("DTX1040.T84");
  FileTime old[2];
  clock_gettime(CLOCK_REALTIME, &old[0]);
  old[0].tv_sec -= 60;
  old[1] = old[0];
  utimensat(AT_FDCWD, dir.c_str(), old, 0);
  DirectoryDisk disk;
  disk.SetDrive('A', dir.string());
  for (auto _ : state) {
    benchmark::DoNotOptimize(disk.Exists('A', "MTX1040.M84"));
    benchmark::DoNotOptimize(disk.ReadFile('A', "MTX1040.M84"));
    benchmark::DoNotOptimize(disk.ReadFile('A', "dtx1040.t84"));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ReadFormFromDrive)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The calculation and the listings of every form are measured in
// tests/forms_bench.cc, registered from the form table.

}  // namespace
}  // namespace qb
