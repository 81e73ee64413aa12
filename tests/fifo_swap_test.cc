// A file that is swapped, again and again, between a regular file and a
// named pipe while the commands (and the program's start-up) read it: each
// read either takes the file or refuses the pipe in one line, and none
// ever waits for a writer that never comes. An alarm ends the test run if
// one does.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "shell/export_command.h"
#include "shell/import_command.h"
#include "shell/list_command.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;

constexpr int kRuns = 150;
constexpr unsigned kSecondsAllowed = 60;

// A read that blocks on the pipe never returns: the alarm says so and ends
// the run, which the test report shows as a failure.
void SayHungAndEnd(int) {
  constexpr char kText[] = "a command waited on a named pipe put in its file's place\n";
  const ssize_t written = write(STDERR_FILENO, kText, sizeof kText - 1);
  (void)written;
  _exit(1);
}

class AlarmGuard {
 public:
  AlarmGuard() {
    struct sigaction action {};
    action.sa_handler = SayHungAndEnd;
    sigaction(SIGALRM, &action, &old_);
    alarm(kSecondsAllowed);
  }
  ~AlarmGuard() {
    alarm(0);
    sigaction(SIGALRM, &old_, nullptr);
  }

 private:
  struct sigaction old_ {};
};

// Puts the file's bytes and a named pipe in turn at path, each in one
// rename, until stopped.
class Swapper {
 public:
  Swapper(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Swapper() {
    stop_ = true;
    thread_.join();
    // The file as it was, for whoever looks after the test.
    std::ofstream(path_ + ".file", std::ios::binary) << bytes_;
    fs::rename(path_ + ".file", path_);
  }
  int Swaps() const { return swaps_; }

 private:
  void Run() {
    const std::string file = path_ + ".file", pipe = path_ + ".pipe";
    while (!stop_) {
      std::ofstream(file, std::ios::binary) << bytes_;
      fs::rename(file, path_);
      std::this_thread::yield();
      mkfifo(pipe.c_str(), 0644);
      fs::rename(pipe, path_);
      std::this_thread::yield();
      ++swaps_;
    }
  }

  std::string path_, bytes_;
  std::atomic<bool> stop_{false};
  std::atomic<int> swaps_{0};
  std::thread thread_;
};

// Every run ends with status 0 (the file was read) or 1 with one line that
// names the pipe.
struct Outcomes {
  int Read = 0;
  int Refused = 0;
  void Take(int status, const std::string& err, const std::string& context) {
    if (status == 0) {
      ++Read;
      return;
    }
    ++Refused;
    EXPECT_EQ(status, 1) << context << ": " << err;
    EXPECT_NE(err.find("is a named pipe, not a file"), std::string::npos) << context << ": " << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << context << ": " << err;
  }
};

CommandLine Parsed(std::vector<std::string> args, const ProgramHarness& h) {
  args.insert(args.end(), {"--home", h.Home});
  CommandLine line;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(args, {}, &line, &error)) << error;
  return line;
}

TEST(FifoSwap, NoCommandWaitsOnANamedPipeInItsFilesPlace) {
  const AlarmGuard guard;
  ProgramHarness h;
  const std::string form1040 = h.DrivePath('A') + "/MTX1040.M84";
  std::ostringstream exported, ignored;
  ASSERT_EQ(ExportDataFile(form1040, "csv", true, exported, ignored), 0);
  const std::string lines = h.Home + "/lines.csv";
  std::ofstream(lines, std::ios::binary) << exported.str();

  struct Command {
    const char* Name;
    std::string Swapped;
    std::function<int(std::ostream&)> Run;
  };
  const CommandLine import = Parsed({"import", lines, "--drive", "B", "--replace"}, h);
  const CommandLine list = Parsed({"list", "1"}, h);
  const CommandLine compute = Parsed({"compute"}, h);
  const std::vector<Command> commands = {
      {"export", form1040,
       [&](std::ostream& err) {
         std::ostringstream out;
         return ExportDataFile(form1040, "json", false, out, err);
       }},
      {"import", lines, [&](std::ostream& err) { return ImportDataFile(import, h.Disk, err); }},
      {"list", form1040,
       [&](std::ostream& err) {
         UnattendedConsole console;
         CapturePrinter printer;
         return ListForms(list, console, h.Disk, printer, err);
       }},
      {"compute", form1040,
       [&](std::ostream& err) {
         UnattendedConsole console;
         std::ostringstream out;
         return ComputeReturn(compute, console, h.Disk, out, err);
       }},
      // The start-up reads the tax table, or reports it missing and asks
      // for the drive again; either way the keys run out and it returns.
      {"the start-up", h.DrivePath('A') + "/QB-TXTBL.T84",
       [&](std::ostream&) {
         h.Type(testing::kToProcessMenu);
         h.Run();
         return 0;
       }},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.Name);
    std::ifstream in(command.Swapped, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    Outcomes outcomes;
    {
      const Swapper swapper(command.Swapped, bytes);
      for (int run = 0; run < kRuns; ++run) {
        std::ostringstream err;
        const int status = command.Run(err);
        outcomes.Take(status, err.str(), command.Name);
      }
    }
    EXPECT_EQ(outcomes.Read + outcomes.Refused, kRuns);
  }
}

}  // namespace
}  // namespace qb
