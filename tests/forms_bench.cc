// Benchmarks of every form in the table of forms: its calculation, its
// listing to the printer channel, and its listing on the display through
// the real terminal console on a pseudo-terminal. The benchmarks are
// registered by walking the table, so a form added later is measured
// without new code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tax_table.h"
#include "core/fixed_text.h"
#include "core/state.h"
#include "editor/listing.h"
#include "forms/form_table.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "platform/printer.h"
#include "platform/terminal_console.h"
#include "platform/unattended_console.h"
#include "shell/program.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/bench_forms.h"
#include "tests/pty_terminal.h"

namespace qb {
namespace {

// A printer that keeps nothing: what is measured is the program's side.
class DiscardingPrinter : public Printer {
 public:
  void Open() override {}

 protected:
  void HandOver(std::string_view) override {}
  void CloseDevice() override {}
};

// The form read, the devices of a run without the screen and the answers
// of the listing given, for the length of a benchmark.
struct Unattended {
  explicit Unattended(const FormEntry& entry) {
    Devices.Screen = &Console;
    Devices.Lpt = &Lpt;
    LoadSuppliedForm(entry);
    UnattendedListing.Active = true;
  }
  ~Unattended() { Devices = DeviceSet{}; }
  UnattendedConsole Console;
  DiscardingPrinter Lpt;
};

// The form's calculation: its listing handler at line 1, which computes
// every line and posts the results (and prints the name heading).
void BM_Calculation(benchmark::State& state, const FormEntry* entry) {
  Unattended run(*entry);
  OpenOutputChannel("LPT1:");
  for (auto _ : state) {
    int line = 1;
    benchmark::DoNotOptimize(RunListingHandler(entry->Slot, line));
  }
  CloseOutputChannel();
}

// The whole Process command on the printer, work copy, from the output
// questions to the end of the listing.
void BM_ListToPrinter(benchmark::State& state, const FormEntry* entry) {
  Unattended run(*entry);
  for (auto _ : state) ListForm();
  state.counters["hand_overs"] =
      benchmark::Counter(static_cast<double>(run.Lpt.HandOvers()) / static_cast<double>(state.iterations()));
}

// The Process command on the display of the terminal console, with the
// key that ends the listing typed when it is asked for.
void BM_ListOnDisplay(benchmark::State& state, const FormEntry* entry) {
  testing::PtyTerminal pty(25, 80);
  std::unique_ptr<Console> console = MakeTerminalConsole(pty.Terminal(), pty.Terminal(), "xterm-256color");
  DiscardingPrinter printer;
  Devices.Screen = console.get();
  Devices.Lpt = &printer;
  LoadSuppliedForm(*entry);
  UnattendedListing.Active = true;
  UnattendedListing.ToPrinter = false;
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scr().Clear();
    pty.ForgetOutput();
    const size_t before = pty.Settle(1);
    pty.TypeWhenShown("Press any key", "x");
    state.ResumeTiming();
    ListForm();
    state.PauseTiming();
    bytes += pty.Settle() - before;
    state.ResumeTiming();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
  Devices = DeviceSet{};
}

// Every form of the table whose supplied data file and template exist.
const bool kRegistered = [] {
  for (const FormEntry* entry : FormTable()) {
    const std::string stem = StemOf(*entry);
    if (stem.empty() || SuppliedFileBytes(FileName('M', *entry, ".M84")).empty() ||
        SuppliedFileBytes(FileName('D', *entry, ".T84")).empty())
      continue;
    benchmark::RegisterBenchmark(("BM_Calculation/" + stem).c_str(), BM_Calculation, entry)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_ListToPrinter/" + stem).c_str(), BM_ListToPrinter, entry)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_ListOnDisplay/" + stem).c_str(), BM_ListOnDisplay, entry)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace qb
