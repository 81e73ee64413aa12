// compute --write and import as writers of a return: the files of a return
// are replaced all or none (a read-only Common File, a full disk, the
// ending signals at any moment), a settled return is not written again,
// and one writer at a time holds drive A, so that an import while compute
// writes is not lost.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "platform/directory_lock.h"
#include "platform/replacement_file.h"
#include "shell/command_line.h"
#include "shell/import_command.h"
#include "store/form_store.h"
#include "tests/compute_fixture.h"
#include "tests/spawned_program.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ChangedOnA;
using testing::Compute;
using testing::Computed;
using testing::DriveSnapshot;
using testing::ProgramHarness;
using testing::Ran;
using testing::SpawnedProgram;

// The harness's drives, with a device that is full after the first writes
// and something that happens after a new file is written and before it is
// flushed.
class TestDisk : public DirectoryDisk {
 public:
  explicit TestDisk(ProgramHarness& h) {
    for (char drive : {'A', 'B', 'C'}) SetDrive(drive, h.DrivePath(drive));
  }
  int WritesTaken = INT_MAX;
  std::function<void()> BeforeFlush;

 protected:
  int WriteToDevice(ReplacementFile& file, std::string_view bytes) override {
    if (WritesTaken-- <= 0) return ENOSPC;
    return DirectoryDisk::WriteToDevice(file, bytes);
  }
  int FlushToDevice(ReplacementFile& file) override {
    if (BeforeFlush) std::exchange(BeforeFlush, nullptr)();
    return DirectoryDisk::FlushToDevice(file);
  }
};

// The hidden names left on drive A, one a line.
std::string LeftBehind(ProgramHarness& h) {
  std::string names;
  for (const fs::directory_entry& e : fs::directory_iterator(h.DrivePath('A')))
    if (e.path().filename().string()[0] == '.') names += e.path().filename().string() + "\n";
  return names;
}

// A return whose computation changes Schedule A, Form 1040 and the Common
// File.
void EnterThreeChangingFiles(ProgramHarness& h) { testing::EnterCase(h, "listed_in_a_wrong_order"); }

TEST(ComputeWrite, AFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
  struct Case {
    const char* Name;
    int WritesTaken;
    bool ReadOnlyCommonFile;
    const char* Says;
  };
  // Schedule A, Form 1040 and the Common File are written in this order.
  const Case cases[] = {
      {"a read-only Common File", INT_MAX, true, "quillbox: MTXCOMN.M84 is write-protected\n"},
      {"a disk full at the first file", 0, false, "quillbox: no space left on drive A for MTXSCHA.M84\n"},
      {"a disk full at the last file", 2, false, "quillbox: no space left on drive A for MTXCOMN.M84\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramHarness h;
    EnterThreeChangingFiles(h);
    if (c.ReadOnlyCommonFile) fs::permissions(h.DrivePath('A') + "/MTXCOMN.M84", fs::perms::owner_read);
    const DriveSnapshot before = testing::SnapshotDrives(h);
    TestDisk disk(h);
    disk.WritesTaken = c.WritesTaken;
    const Computed r = Compute(h, {"--write"}, kComputeRounds, &disk);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, c.Says);
    EXPECT_TRUE(ChangedOnA(h, before).empty());
    EXPECT_EQ(LeftBehind(h), "");
  }
}

TEST(ComputeWrite, ASettledReturnIsNotWrittenAgain) {
  ProgramHarness h;
  EnterThreeChangingFiles(h);
  const DriveSnapshot entered = testing::SnapshotDrives(h);
  ASSERT_EQ(Compute(h, {"--write"}).Status, 0);
  std::string written;
  for (const auto& [name, bytes] : ChangedOnA(h, entered)) written += name + " ";
  EXPECT_EQ(written, "MTX1040.M84 MTXCOMN.M84 MTXSCHA.M84 ");

  // The same computation at the same time changes no record: no file is
  // replaced, not even by the same bytes.
  auto identities = [&h] {
    std::map<std::string, std::pair<ino_t, int64_t>> ids;
    for (const fs::directory_entry& e : fs::directory_iterator(h.DrivePath('A'))) {
      struct stat st;
      stat(e.path().c_str(), &st);
      ids[e.path().filename().string()] = {st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    }
    return ids;
  };
  const auto before = identities();
  const Computed again = Compute(h, {"--write"});
  ASSERT_EQ(again.Status, 0) << again.Err;
  EXPECT_EQ(again.Out.rfind("Settled after 1 round\n", 0), 0u) << again.Out;
  EXPECT_EQ(identities(), before);
}

// The program's compute --write on copies of one home, each ended by an
// ending signal at a random moment: every time, the files it writes are
// all as they were or all as a whole run leaves them, each one whole, and
// no new file is left behind.
void RunEndedBySignals(int runs, unsigned seed) {
  ProgramHarness h;
  EnterThreeChangingFiles(h);
  const DriveSnapshot entered = testing::SnapshotDrives(h);
  const std::vector<std::string> env = {"HOME=" + h.Home};
  const std::string copy = h.Home + "-copy";
  auto freshCopy = [&] {
    fs::remove_all(copy);
    fs::copy(h.Home, copy, fs::copy_options::recursive);
  };
  auto fileOnCopy = [&copy](const std::string& name) {
    std::ifstream in(copy + "/A/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<std::string> args = {"--home", copy, "compute", "--write"};

  // A whole run: how long it takes and which files it writes.
  freshCopy();
  const auto start = std::chrono::steady_clock::now();
  const Ran whole = testing::RunQuillbox(args, env);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  std::vector<std::string> written;
  for (const auto& [key, entry] : entered)
    if (key.first == 'A' && fileOnCopy(key.second) != entry.Bytes) written.push_back(key.second);
  ASSERT_EQ(written.size(), 3u);

  // A dying program writes no core file.
  rlimit saved;
  getrlimit(RLIMIT_CORE, &saved);
  const rlimit none = {0, saved.rlim_max};
  setrlimit(RLIMIT_CORE, &none);
  std::mt19937 random(seed);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
  // The moments stay near the one that divides the runs that end with
  // every file old from those that end with every file new, where the
  // files are being written: a run that ends with the new files moves it
  // earlier, one with the old files later.
  const long step = std::max<long>(took.count() / 40, 200);
  long divide = took.count() * 4 / 5;
  std::uniform_int_distribution<long> jitter(-2 * step, 2 * step);
  int ended = 0;
  for (int run = 0; run < runs; ++run) {
    const int sig = signals[random() % std::size(signals)];
    const long at = std::max<long>(0, divide + jitter(random));
    SCOPED_TRACE("run " + std::to_string(run) + ": " + strsignal(sig) + " after " + std::to_string(at) + " us");
    freshCopy();
    SpawnedProgram program(args, env);
    usleep(static_cast<useconds_t>(at));
    kill(program.Pid(), sig);
    const Ran ran = program.Finish();
    EXPECT_TRUE(ran.Status == 0 || ran.Signal == sig) << ran.Status << " " << ran.Signal << " " << ran.Err;
    ended += ran.Signal == sig;
    size_t fresh = 0;
    for (const std::string& name : written) {
      const std::string bytes = fileOnCopy(name);
      fresh += bytes != entered.at({'A', name}).Bytes;
      EXPECT_EQ(DataFileDamage(bytes), "") << name;
    }
    EXPECT_TRUE(fresh == 0 || fresh == written.size()) << fresh << " of " << written.size() << " files new";
    divide += fresh == 0 ? step : -step;
    std::string hidden;
    for (const fs::directory_entry& e : fs::directory_iterator(copy + "/A"))
      if (e.path().filename().string()[0] == '.') hidden += e.path().filename().string() + " ";
    EXPECT_EQ(hidden, "");
  }
  setrlimit(RLIMIT_CORE, &saved);
  fs::remove_all(copy);
  EXPECT_GT(ended, 0) << "no run was ended by its signal";
}

TEST(ComputeWrite, EndingSignalsLeaveAllFilesOldOrAllNew) { RunEndedBySignals(20, 1984); }

// Hundreds of runs: QB_SIGNAL_RUNS=600 quillbox_tests
// --gtest_filter=ComputeWriteLong.* (QB_SIGNAL_SEED for another seed).
TEST(ComputeWriteLong, EndingSignalsLeaveAllFilesOldOrAllNew) {
  const char* runs = std::getenv("QB_SIGNAL_RUNS");
  if (runs == nullptr || *runs == '\0') GTEST_SKIP() << "set QB_SIGNAL_RUNS (and QB_SIGNAL_SEED) for a long run";
  const char* seed = std::getenv("QB_SIGNAL_SEED");
  RunEndedBySignals(std::atoi(runs), seed != nullptr ? static_cast<unsigned>(std::atol(seed)) : 1984u);
}

// An export of drive A's Form 1040 with other wages, as a file to import.
std::string Form1040WithWages(ProgramHarness& h, double wages) {
  const std::string bytes = h.ReadDriveFile('A', "MTX1040.M84");
  SheetRecord sheet;
  LoadSheetRecords(kForm1040Slot, bytes, sheet);
  sheet.Lines[form1040::kWagesLine7].Amount = wages;
  h.WriteDriveFile('C', "MTX1040.M84", BuildSheetRecords(kForm1040Slot, sheet, bytes));
  const Ran exported = testing::RunQuillbox({"export", h.DrivePath('C') + "/MTX1040.M84", "--exact"}, {});
  EXPECT_EQ(exported.Status, 0) << exported.Err;
  const std::string path = h.Home + "/wages.csv";
  std::ofstream(path, std::ios::binary) << exported.Out;
  return path;
}

double WagesOnA(ProgramHarness& h) {
  SheetRecord sheet;
  LoadSheetRecords(kForm1040Slot, h.ReadDriveFile('A', "MTX1040.M84"), sheet);
  return sheet.Lines[form1040::kWagesLine7].Amount;
}

// An import started while compute writes the return waits for it and then
// writes: the imported wages are on the drive afterwards.
TEST(DriveLock, AnImportWhileComputeWritesWaitsAndIsNotLost) {
  ProgramHarness h;
  testing::PlantSingleFilerWages(h, 30000);
  const std::string csv = Form1040WithWages(h, 40000);
  TestDisk disk(h);
  bool importEndedInside = false;
  std::unique_ptr<SpawnedProgram> import;
  disk.BeforeFlush = [&] {
    import = std::make_unique<SpawnedProgram>(std::vector<std::string>{"--home", h.Home, "import", csv, "--replace"},
                                              std::vector<std::string>{});
    importEndedInside = import->EndsWithin(1000);
  };
  const Computed c = Compute(h, {"--write"}, kComputeRounds, &disk);
  ASSERT_EQ(c.Status, 0) << c.Err;
  ASSERT_NE(import, nullptr);
  const Ran imported = import->Finish();
  EXPECT_FALSE(importEndedInside) << "the import did not wait for compute";
  EXPECT_EQ(imported.Status, 0) << imported.Err;
  EXPECT_EQ(WagesOnA(h), 40000);
}

// While another holds drive A, compute --write and import wait a while and
// then give up with one line naming the holder, writing nothing; compute
// without --write writes nothing and needs no lock.
TEST(DriveLock, ASecondWriterGivesUpNamingTheHolder) {
  ProgramHarness h;
  testing::PlantSingleFilerWages(h, 30000);
  const std::string csv = Form1040WithWages(h, 40000);
  const DriveSnapshot before = testing::SnapshotDrives(h);
  DirectoryLock other;
  pid_t holder = 0;
  ASSERT_EQ(other.Take(h.DrivePath('A'), std::chrono::milliseconds(0), &holder), 0);
  h.Disk.SetLockWait(std::chrono::milliseconds(100));
  const std::string says = "quillbox: the return on drive A is being written by another quillbox (process " +
                           std::to_string(getpid()) + ")\n";

  const Computed computed = Compute(h, {"--write"});
  EXPECT_EQ(computed.Status, 1);
  EXPECT_EQ(computed.Err, says);

  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"import", csv, "--home", h.Home, "--replace"}, {}, &line, &error)) << error;
  std::ostringstream err;
  EXPECT_EQ(ImportDataFile(line, h.Disk, err), 1);
  EXPECT_EQ(err.str(), says);
  EXPECT_EQ(testing::ChangedEntries(before, testing::SnapshotDrives(h)), "");

  const Computed report = Compute(h);
  EXPECT_EQ(report.Status, 0) << report.Err;

  other.Release();
  std::ostringstream none;
  EXPECT_EQ(ImportDataFile(line, h.Disk, none), 0) << none.str();
  EXPECT_EQ(WagesOnA(h), 40000);
}

}  // namespace
}  // namespace qb
