// Benchmarks of the compute command on the golden returns: each return as
// it stands after its figures were entered, on drives held in memory,
// computed to its settled figures (with and without writing them back).
#include <benchmark/benchmark.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "tests/drive_snapshot.h"
#include "tests/golden_case.h"
#include "tests/memory_disk.h"

namespace qb {
namespace {

using testing::MemoryDisk;

// Drive A of a case as it stands before any listing: the supplied files
// with the case's entered files over them.
std::map<std::pair<char, std::string>, std::string> EnteredDriveA(const testing::GoldenCase& c) {
  testing::ProgramHarness h;
  const testing::DriveSnapshot start = testing::SnapshotDrives(h);
  h.Type(testing::EntryKeys(c));
  h.Run();
  std::map<std::pair<char, std::string>, std::string> files;
  for (const auto& [key, entry] : testing::SnapshotDrives(h))
    if (key.first == 'A') files[{'A', key.second}] = entry.Bytes;
  for (const auto& [key, entry] : testing::SnapshotDrives(h))
    if (key.first == 'B' && (start.count(key) == 0 || !(start.at(key) == entry)))
      files[{'A', key.second}] = entry.Bytes;
  return files;
}

void BM_Compute(benchmark::State& state, const testing::GoldenCase& c, bool write) {
  const auto entered = EnteredDriveA(c);
  MemoryDisk disk;
  CommandLine line;
  line.Mode = Command::Compute;
  line.Write = write;
  UnattendedConsole console;
  console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
  std::ostringstream out, err;
  for (auto _ : state) {
    state.PauseTiming();
    disk.Files = entered;
    out.str("");
    state.ResumeTiming();
    if (ComputeReturn(line, console, disk, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  state.counters["report_bytes"] = static_cast<double>(out.str().size());
}

const bool kRegistered = [] {
  static const std::vector<testing::GoldenCase> cases = testing::FindGoldenCases();
  for (const testing::GoldenCase& c : cases) {
    benchmark::RegisterBenchmark(("BM_Compute/" + c.Name).c_str(), BM_Compute, c, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_ComputeWrite/" + c.Name).c_str(), BM_Compute, c, true)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace qb
