// Benchmarks of the batch command on TAXSIM's households of 1984, on one
// core in this process: households a second on a mix of plain returns
// (wages and interest) and fuller ones (two earners, a business, gains,
// benefits, care and itemized deductions), and for comparison the compute
// command's CPU per household of the same mix, each return on drives held
// in memory.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/services.h"
#include "platform/unattended_console.h"
#include "shell/batch_command.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "shell/taxsim_household.h"
#include "store/form_store.h"
#include "store/supplied_files.h"
#include "tests/memory_disk.h"

namespace qb {
namespace {

const char* const kHeader =
    "taxsimid,year,mstat,page,sage,depx,age1,age2,pwages,swages,psemp,dividends,intrec,stcg,ltcg,gssi,pui,"
    "childcare,mortgage,proptax\n";

// The mix: every other household plain, the others fuller, the figures
// varied from one to the next.
std::string MixedHouseholds(int count) {
  std::string rows = kHeader;
  for (int n = 1; n <= count; ++n) {
    const int step = n % 97;
    if (n % 2 == 1) {
      rows += std::to_string(n) + ",1984,1,35,0,0,0,0," + std::to_string(18000 + step * 250) + ",0,0,0," +
              std::to_string(step * 10) + ",0,0,0,0,0,0,0\n";
    } else {
      rows += std::to_string(n) + ",1984,2,44,41,2,5,12," + std::to_string(30000 + step * 300) + "," +
              std::to_string(12000 + step * 100) + "," + std::to_string(8000 + step * 50) + ",400,1800,-1500," +
              std::to_string(2000 + step * 20) + ",3000,1200,2500,5200,1400\n";
    }
  }
  return rows;
}

CommandLine TaxsimBatch() {
  CommandLine line;
  std::string error;
  ParseCommandLine({"batch", "--format", "taxsim"}, {}, &line, &error);
  return line;
}

void BM_BatchHouseholds(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string input = MixedHouseholds(count);
  const CommandLine line = TaxsimBatch();
  UnattendedConsole console;
  std::ostringstream out, err;
  for (auto _ : state) {
    std::istringstream in(input);
    out.str("");
    if (RunBatch(line, console, in, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["households_per_second"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BatchHouseholds)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each household of the mix as a home's drive A: the supplied files with
// the household's forms over them.
std::vector<testing::MemoryDisk> HouseholdDrives(int count) {
  const std::string input = MixedHouseholds(count);
  std::istringstream in(input);
  std::string row;
  std::getline(in, row);
  TaxsimColumns columns;
  std::string error;
  ReadTaxsimHeader(row, &columns, &error);
  std::vector<testing::MemoryDisk> drives;
  while (std::getline(in, row)) {
    TaxsimHousehold household;
    ReturnInMemory whole;
    std::vector<std::string> ignored;
    if (!ReadTaxsimRow(columns, row, &household, &error) || !EnterTaxsimHousehold(household, &whole, &ignored, &error))
      continue;
    testing::MemoryDisk& disk = drives.emplace_back();
    for (size_t i = 0; i < kSuppliedFileCount; ++i)
      disk.WriteFile('A', kSuppliedFiles[i].Name,
                     std::string(reinterpret_cast<const char*>(kSuppliedFiles[i].Data), kSuppliedFiles[i].Size));
    disk.WriteFile('A', NameOnDrive(DataFileName('A', kCommonFileSlot, "M84")), whole.Common.Bytes);
    for (const ReturnFile& f : whole.Forms) disk.WriteFile('A', NameOnDrive(DataFileName('A', f.Slot, "M84")), f.Bytes);
  }
  return drives;
}

void BM_ComputeCommandPerHousehold(benchmark::State& state) {
  std::vector<testing::MemoryDisk> drives = HouseholdDrives(static_cast<int>(state.range(0)));
  CommandLine line;
  line.Mode = Command::Compute;
  UnattendedConsole console;
  std::ostringstream out, err;
  for (auto _ : state) {
    for (testing::MemoryDisk& disk : drives) {
      out.str("");
      if (ComputeReturn(line, console, disk, out, err) != 0) {
        state.SkipWithError(err.str().c_str());
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drives.size()));
  // Seconds of CPU a household (shown with its prefix: 700u is 700 us).
  state.counters["cpu_per_household"] = benchmark::Counter(
      static_cast<double>(drives.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeCommandPerHousehold)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb
