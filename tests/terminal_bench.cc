// Benchmarks of the program's costs at its devices: bytes sent to a real
// terminal per changed screen cell, the CPU of a listing on the display,
// printer writes per printed line, and file look-ups on a full drive.
// Run with `make bench`.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "calc/tax_table.h"
#include "editor/listing.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "platform/terminal_console.h"
#include "shell/state.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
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

std::string SuppliedBytes(std::string_view name) {
  for (size_t i = 0; i < kSuppliedFileCount; ++i) {
    const SuppliedFile& file = kSuppliedFiles[i];
    if (name == file.Name && file.Data != nullptr) return std::string(reinterpret_cast<const char*>(file.Data), file.Size);
  }
  return std::string();
}

// Form 1040 as read from the supplied files, the current form.
void LoadForm1040() {
  ResetRunState();
  ResetFormStore();
  ResetOutputSettings();
  ResetListingState();
  BuildFormCatalogue();
  Shell.CurrentForm = kForm1040Slot;
  Shell.ShownForm = kForm1040Slot;
  LoadTaxTableFromBytes(SuppliedBytes("QB-TXTBL.T84"));
  LoadSheetRecords(kCommonFileSlot, SuppliedBytes("MTXCOMN.M84"), CommonFile);
  LoadSheetRecords(kForm1040Slot, SuppliedBytes("MTX1040.M84"), FormSheet);
  const std::string flags = SuppliedBytes("DTX1040.T84");
  for (int n = 1; n <= kTemplateRecords && static_cast<size_t>(n * 2) <= flags.size(); ++n)
    Flags[n] = DecodeWord(flags.substr((n - 1) * 2, 2));
  FilesInUse.FormFileStem = "TX1040 ";
  FilesInUse.FormFileExtension = "M84";
  FilesInUse.CommonFileStem = "TXCOMN ";
  FilesInUse.CommonFileExtension = "M84";
}

// The rows of Form 1040 listed on a headless display, in order.
std::vector<std::string> ListedRowsOfForm1040() {
  HeadlessConsole console;
  CapturePrinter printer;
  Devices.Screen = &console;
  Devices.Lpt = &printer;
  LoadForm1040();
  console.Display().KeepScrolledRows(true);
  console.Type("d{Enter}wnx");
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
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / frames);
  state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / frames);
  state.counters["bytes_per_cell"] = benchmark::Counter(cells > 0 ? static_cast<double>(bytes) / cells : 0);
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
    size_t b = t.Frame();
    if (getenv("QB_BENCH_DUMP") != nullptr) std::fprintf(stderr, "%zu ", b);
    bytes += b;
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
  if (getenv("QB_BENCH_DUMP") != nullptr) {
    std::string out = t.Pty.Output();
    std::string tail = out.substr(out.size() > 200 ? out.size() - 200 : 0);
    for (char c : tail) { if (c == 27) std::fprintf(stderr, "\\e"); else if (c < 32) std::fprintf(stderr, "^%c", c + 64); else std::fprintf(stderr, "%c", c); }
    std::fprintf(stderr, "\n");
  }
}
BENCHMARK(BM_TypedCharacter)->Iterations(40)->UseRealTime();

}  // namespace
}  // namespace qb
