// Benchmarks of the golden returns of tests/cases: each return keyed in,
// computed, written, read back and listed through the headless console,
// whose pauses are counted and never waited for. The cases are found by
// walking tests/cases, so a case added there is measured without new code.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/golden_case.h"

namespace qb {
namespace {

// Where the harness makes its temporary drives: in the memory file system
// when there is one, so that the figure is the program's own work and not
// the disk's inode allocation; or in the usual temporary directory.
enum class Drives { InMemory, OnDisk };

// A fresh harness with its drives where asked.
std::unique_ptr<testing::ProgramHarness> MakeHarness(Drives drives) {
  const std::string memory = "/dev/shm";
  if (drives == Drives::OnDisk || !std::filesystem::is_directory(memory))
    return std::make_unique<testing::ProgramHarness>();
  const char* old = getenv("TMPDIR");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("TMPDIR", memory.c_str(), 1);
  auto h = std::make_unique<testing::ProgramHarness>();
  if (saved) {
    setenv("TMPDIR", saved->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  return h;
}

// One whole return per iteration: every run of the case's keys, from the
// start of the program to its end. Making and removing the temporary
// drives (with the supplied files on drive A) is not measured.
void BM_GoldenReturn(benchmark::State& state, const testing::GoldenCase& c, Drives drives) {
  size_t printed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto h = MakeHarness(drives);
    state.ResumeTiming();
    for (const std::string& keys : c.Runs) {
      h->Type(keys);
      if (!h->Run()) {
        state.SkipWithError("the keys ran out before the program ended");
        return;
      }
    }
    state.PauseTiming();
    printed = h->Printer.Text().size();
    h.reset();
    state.ResumeTiming();
  }
  state.counters["printed_bytes"] = static_cast<double>(printed);
  state.counters["runs"] = static_cast<double>(c.Runs.size());
}

const bool kRegistered = [] {
  static const std::vector<testing::GoldenCase> cases = testing::FindGoldenCases();
  for (const testing::GoldenCase& c : cases) {
    benchmark::RegisterBenchmark(("BM_GoldenReturn/" + c.Name).c_str(), BM_GoldenReturn, c, Drives::InMemory)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_GoldenReturnOnDisk/" + c.Name).c_str(), BM_GoldenReturn, c, Drives::OnDisk)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace qb
