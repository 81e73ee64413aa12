// Tests of the printer's line buffer: whole lines to the device, the rest
// before a wait and at the close, failures raised with their numbers.
#include "platform/printer.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/devices.h"
#include "platform/headless_console.h"
#include "platform/run_error.h"
#include "shell/run_state.h"

namespace qb {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class FilePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qbprn-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/lpt.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string dir_;
  std::string path_;
};

TEST_F(FilePrinterTest, WholeLinesReachTheFileAndNothingIsLost) {
  FilePrinter printer(path_);
  printer.Open();
  // Each step: text written, then what the file holds and the hand-overs.
  struct Step {
    const char* text;
    const char* file;
    size_t handOvers;
  } steps[] = {
      {"  Form ", "", 0},
      {"1040", "", 0},
      {"\n", "  Form 1040\n", 1},
      {"a\nb\nc", "  Form 1040\na\nb\n", 2},
      {"\xC4\n", "  Form 1040\na\nb\nc\xE2\x94\x80\n", 3},
      {"\f\ntail", "  Form 1040\na\nb\nc\xE2\x94\x80\n\f\n", 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    printer.Write(step.text);
    EXPECT_EQ(FileText(path_), step.file);
    EXPECT_EQ(printer.HandOvers(), step.handOvers);
  }
  // The unfinished line is not lost at the close.
  printer.Close();
  EXPECT_EQ(FileText(path_), std::string(steps[5].file) + "tail");
  EXPECT_EQ(printer.HandOvers(), 5u);
}

TEST_F(FilePrinterTest, UnfinishedLineIsHandedOverBeforeEveryWait) {
  FilePrinter printer(path_);
  HeadlessConsole console;
  const RunScope run(DeviceSet{&console, nullptr, &printer});
  printer.Open();
  printer.Write("Insert paper ");
  console.WaitTicks(1);
  EXPECT_EQ(FileText(path_), "Insert paper ");
  printer.Write("and press a key");
  console.Type("x");
  console.ReadKey();
  EXPECT_EQ(FileText(path_), "Insert paper and press a key");
  printer.Close();
}

TEST(PrinterFailures, ReachTheCallerWithTheirNumbers) {
  signal(SIGPIPE, SIG_IGN);
  {
    // A full device: the first whole line fails as out of paper.
    FilePrinter printer("/dev/full");
    printer.Open();
    printer.Write("no newline yet");
    try {
      printer.Write("\n");
      FAIL() << "no error raised";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, errors::kOutOfPaper);
    }
    try {
      printer.Close();
    } catch (const RunError&) {
    }
  }
  {
    // A command that ends at once: the text left at the close still ends
    // in a device fault, not in silence.
    PipePrinter printer("exit 3");
    printer.Open();
    printer.Write("partial line");
    try {
      printer.Close();
      FAIL() << "no error raised";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, errors::kDeviceFault);
    }
  }
  {
    // A failed hand-over drops its text: the next listing starts clean.
    CapturePrinter printer;
    printer.Open();
    printer.FailWriteWith(errors::kDeviceTimeout);
    printer.Write("lost");
    try {
      printer.Close();
      FAIL() << "no error raised";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, errors::kDeviceTimeout);
    }
    EXPECT_FALSE(printer.IsOpen());
    printer.FailWriteWith(0);
    printer.Open();
    printer.Write("next\n");
    printer.Close();
    EXPECT_EQ(printer.Text(), "next\n");
  }
}

}  // namespace
}  // namespace qb
