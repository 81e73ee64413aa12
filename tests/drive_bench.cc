// Benchmarks of a drive that holds many other files: the CPU of a run from
// its start to the Process menu and of `quillbox list 1`, on a drive A with
// only the supplied files and on one with 20,000 files more, when the drive
// has not changed for a minute and right after it changed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/list_command.h"
#include "shell/program.h"
#include "store/supplied_files.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr int kManyFiles = 20000;

// A home with drives A, B and C; A holds the supplied files and the given
// number of other files. Removed at the end of the benchmark.
class Home {
 public:
  explicit Home(int otherFiles) {
    std::string pattern = (fs::temp_directory_path() / "qbbench-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a home");
    path_ = pattern;
    for (char letter : {'A', 'B', 'C'}) fs::create_directories(Drive(letter));
    DirectoryDisk disk;
    disk.SetDrive('A', Drive('A'));
    InstallSuppliedFiles(disk, 'A');
    for (int i = 0; i < otherFiles; ++i) std::ofstream(Drive('A') + "/F" + std::to_string(i) + ".DAT");
  }
  ~Home() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Drive(char letter) const { return path_ + "/" + std::string(1, letter); }
  void SetDrives(DirectoryDisk& disk) const {
    for (char letter : {'A', 'B', 'C'}) disk.SetDrive(letter, Drive(letter));
  }
  // As the drive is after a minute without changes, or right after a
  // file was added and removed.
  void Age(bool changedJustNow) const {
    const std::string a = Drive('A');
    if (changedJustNow) {
      const std::string scratch = a + "/SCRATCH.TMP";
      std::ofstream(scratch) << "x";
      unlink(scratch.c_str());
      return;
    }
    FileTime old[2];
    clock_gettime(CLOCK_REALTIME, &old[0]);
    old[0].tv_sec -= 60;
    old[1] = old[0];
    utimensat(AT_FDCWD, a.c_str(), old, 0);
  }

 private:
  std::string path_;
};

// One run of the program, as `quillbox` starts it, from the supplied files'
// check to the Process menu of the Common File (where the keys run out).
void BM_StartToMenu(benchmark::State& state) {
  Home home(static_cast<int>(state.range(0)));
  const bool changed = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    home.Age(changed);
    HeadlessConsole console;
    CapturePrinter printer;
    DirectoryDisk disk;
    home.SetDrives(disk);
    console.Type(testing::kToProcessMenu);
    Devices = DeviceSet{&console, &disk, &printer};
    state.ResumeTiming();
    InstallSuppliedFiles(disk, 'A');
    try {
      RunProgram();
    } catch (const ScriptExhausted&) {
    }
    state.PauseTiming();
    state.counters["walks"] = disk.DirectoryWalks();
    Devices = DeviceSet{};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMenu)
    ->ArgsProduct({{0, kManyFiles}, {0, 1}})
    ->ArgNames({"files", "changed"})
    ->Unit(benchmark::kMillisecond);

// `quillbox list 1`: the Common File and Form 1040 read from drive A,
// computed and listed to a printer.
void BM_ListForm1040(benchmark::State& state) {
  Home home(static_cast<int>(state.range(0)));
  const bool changed = state.range(1) != 0;
  CommandLine line;
  line.Mode = Command::List;
  line.Operands = {"1"};
  for (auto _ : state) {
    state.PauseTiming();
    home.Age(changed);
    UnattendedConsole console;
    CapturePrinter printer;
    DirectoryDisk disk;
    home.SetDrives(disk);
    std::ostringstream err;
    state.ResumeTiming();
    if (ListForms(line, console, disk, printer, err) != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
    state.PauseTiming();
    state.counters["walks"] = disk.DirectoryWalks();
    Devices = DeviceSet{};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ListForm1040)
    ->ArgsProduct({{0, kManyFiles}, {0, 1}})
    ->ArgNames({"files", "changed"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qb
