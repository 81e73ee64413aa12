// Every failure of the commands in words: one line on standard error that
// names the file (or the form and line) and says what is wrong with it, and
// no error number without words.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "platform/printer.h"
#include "platform/run_error.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "shell/export_command.h"
#include "shell/import_command.h"
#include "shell/list_command.h"
#include "shell/run_error_words.h"
#include "store/form_store.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;

// Runs a command given as its arguments (the home added) on the harness's
// drives; its status and what it said on standard error.
int RunCommand(ProgramHarness& h, std::vector<std::string> args, std::string* said) {
  // The home goes last, so the cases give only the command and its own arguments.
  args.insert(args.end(), {"--home", h.Home});
  CommandLine line;
  std::string error;
  // EXPECT and not ASSERT, since this function returns a value: a parse failure is reported with
  // the parser's words and the run goes on.
  EXPECT_TRUE(ParseCommandLine(args, {}, &line, &error)) << error;
  UnattendedConsole console;
  CapturePrinter printer;
  std::ostringstream out, err;
  // A mode that none of the four branches takes leaves 2, which differs from the status 1 the
  // tests expect, so a command that never ran cannot pass for one that failed.
  int status = 2;
  if (line.Mode == Command::List) status = ListForms(line, console, h.Disk, printer, err);
  if (line.Mode == Command::Compute) status = ComputeReturn(line, console, h.Disk, out, err);
  if (line.Mode == Command::Import) status = ImportDataFile(line, h.Disk, err);
  // Export gets the path itself and no disk, so its failures name the whole path, where list and
  // compute name a file on a drive.
  if (line.Mode == Command::Export) status = ExportDataFile(line.Operands[0], line.ExportFormat, false, out, err);
  *said = err.str();
  return status;
}

// Reads the form from drive A, replaces the amounts of the given sheet lines and writes it back;
// the other lines keep what was loaded. A line given twice ends with its last amount.
void SetForm1040Amounts(ProgramHarness& h, std::vector<std::pair<int, double>> amounts) {
  const std::string bytes = h.ReadDriveFile('A', "MTX1040.M84");
  SheetRecord sheet;
  LoadSheetRecords(kForm1040Slot, bytes, sheet);
  for (const auto& [line, amount] : amounts) sheet.Lines[line].Amount = amount;
  h.WriteDriveFile('A', "MTX1040.M84", BuildSheetRecords(kForm1040Slot, sheet, bytes));
}

// mkfifo fails when the path exists, so the old file goes first; removing a path that is not there
// is no error. The ASSERT leaves only this helper, not the test that called it.
void MakeNamedPipe(const std::string& path) {
  fs::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
}

void MakeFolder(const std::string& path) {
  fs::remove(path);
  fs::create_directory(path);
}

// Each case damages a new home, runs one command and compares all of standard error, so a second
// line or a missing name fails as well as wrong words.
TEST(FailureWords, EachFailureNamesTheFileAndWhatIsWrong) {
  struct Case {
    const char* Name;
    // Damages the home; returns the command's arguments.
    std::function<std::vector<std::string>(ProgramHarness&)> Setup;
    std::string Says;  // the line after "quillbox: ", with HOME for the home
  };
  const std::string a = "HOME/A/";
  const Case cases[] = {
      {"an amount too large to compute",
       [](ProgramHarness& h) {
         SetForm1040Amounts(h, {{form1040::kWagesLine7, 1e38}, {form1040::kOtherIncomeLine22, 1.5e38}});
         return std::vector<std::string>{"compute"};
       },
       "Form 1040 line 23: the amount 2.5e38 is too large to compute"},
      {"a write-protected Common File",
       [](ProgramHarness& h) {
         SetForm1040Amounts(h, {{form1040::kWagesLine7, 30000}});
         chmod((h.DrivePath('A') + "/MTXCOMN.M84").c_str(), 0444);
         return std::vector<std::string>{"compute", "--write"};
       },
       "MTXCOMN.M84 is write-protected"},
      {"a write-protected file to import over",
       [](ProgramHarness& h) {
         // The import file is exported from the very schedule it will replace, so its content fits
         // and what remains to refuse is the write.
         std::ostringstream lines, err;
         ExportDataFile(h.DrivePath('A') + "/MTXSCHB.M84", "csv", true, lines, err);
         std::ofstream(h.Home + "/schb.csv", std::ios::binary) << lines.str();
         chmod((h.DrivePath('A') + "/MTXSCHB.M84").c_str(), 0444);
         return std::vector<std::string>{"import", h.Home + "/schb.csv", "--replace"};
       },
       "MTXSCHB.M84 is write-protected"},
      {"a tax table larger than any",
       [](ProgramHarness& h) {
         h.WriteDriveFile('A', "QB-TXTBL.T84", std::string(1536u << 10, '\x01'));
         return std::vector<std::string>{"list", "1"};
       },
       "QB-TXTBL.T84 on drive A is not a tax table"},
      {"a tax table of other bytes",
       [](ProgramHarness& h) {
         // Small enough to pass any size limit named here, yet it gets the same words as the
         // oversized table.
         h.WriteDriveFile('A', "QB-TXTBL.T84", std::string(2544, '\x01'));
         return std::vector<std::string>{"compute"};
       },
       "QB-TXTBL.T84 on drive A is not a tax table"},
      {"a folder in a data file's place",
       [](ProgramHarness& h) {
         // The expected name has a blank before the dot because MTX1040 has seven letters and is
         // padded to eight; QB-TXTBL fills all eight.
         MakeFolder(h.DrivePath('A') + "/MTX1040.M84");
         return std::vector<std::string>{"list", "1"};
       },
       "MTX1040 .M84 on drive A is a folder, not a file"},
      {"a named pipe in a template's place",
       [](ProgramHarness& h) {
         // Opening a pipe for reading normally waits for a writer, and none comes here, so a
         // command that just opened it would hang the test.
         MakeNamedPipe(h.DrivePath('A') + "/DTX1040.T84");
         return std::vector<std::string>{"compute"};
       },
       "DTX1040 .T84 on drive A is a named pipe, not a file"},
      {"a named pipe in a schedule's place",
       [](ProgramHarness& h) {
         MakeNamedPipe(h.DrivePath('A') + "/MTXSCHA.M84");
         return std::vector<std::string>{"compute"};
       },
       "MTXSCHA .M84 on drive A is a named pipe, not a file"},
      {"a link that leads to itself",
       [](ProgramHarness& h) {
         const std::string path = h.DrivePath('A') + "/MTX1040.M84";
         fs::remove(path);
         // A relative target is looked up in the link's own folder, so this link resolves to
         // itself until the system gives up.
         fs::create_symlink("MTX1040.M84", path);
         return std::vector<std::string>{"list", "1"};
       },
       "MTX1040 .M84 on drive A cannot be read (too many levels of symbolic links)"},
      {"a data file larger than any",
       [](ProgramHarness& h) {
         h.WriteDriveFile('A', "MTX1040.M84", std::string(2u << 20, ' '));
         return std::vector<std::string>{"list", "1"};
       },
       "MTX1040 .M84 on drive A is larger than 1 MiB"},
      {"an import larger than 4 MiB",
       [](ProgramHarness& h) {
         // 4,194,305 bytes, one more than 4 MiB, so the limit is tested at its edge.
         std::ofstream(h.Home + "/in.csv", std::ios::binary) << std::string((4u << 20) + 1, ' ');
         return std::vector<std::string>{"import", h.Home + "/in.csv"};
       },
       "HOME/in.csv is larger than 4 MiB"},
      {"an import that is no file",
       [](ProgramHarness& h) {
         MakeNamedPipe(h.Home + "/in.csv");
         return std::vector<std::string>{"import", h.Home + "/in.csv"};
       },
       "HOME/in.csv is a named pipe, not a file"},
      {"an import that is not there",
       [](ProgramHarness& h) {
         return std::vector<std::string>{"import", h.Home + "/in.csv"};
       },
       "no file HOME/in.csv"},
      {"an export of a folder",
       [](ProgramHarness& h) {
         MakeFolder(h.DrivePath('A') + "/MTXSCHD.M84");
         return std::vector<std::string>{"export", h.DrivePath('A') + "/MTXSCHD.M84"};
       },
       a + "MTXSCHD.M84 is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramHarness h;
    const std::vector<std::string> args = c.Setup(h);
    std::string said;
    EXPECT_EQ(RunCommand(h, args, &said), 1);
    std::string says = c.Says;
    // Replaces the four letters of HOME and keeps the slash: HOME/in.csv becomes the harness's
    // home followed by /in.csv.
    for (size_t at; (at = says.find("HOME/")) != std::string::npos;) says.replace(at, 4, h.Home);
    EXPECT_EQ(said, "quillbox: " + says + "\n");
  }
}

TEST(FailureWords, AFileThatCannotBeReadSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  ProgramHarness h;
  // Mode 0 takes reading away from the owner too, while the file stays in its folder, so the words
  // must differ from those for a missing file.
  chmod((h.DrivePath('A') + "/MTX1040.M84").c_str(), 0);
  std::string said;
  EXPECT_EQ(RunCommand(h, {"list", "1"}, &said), 1);
  EXPECT_EQ(said, "quillbox: MTX1040 .M84 on drive A cannot be read (permission denied)\n");
}

TEST(FailureWords, NoErrorNumberGoesWithoutWords) {
  for (int number = 1; number <= 100; ++number) {
    const std::string words = RunErrorInWords(RunError(number, 900));
    // rfind from position 0 looks only at the start of the words: it gives 0 when they begin with
    // "error " and npos otherwise.
    EXPECT_NE(words.rfind("error ", 0), 0u) << words;
    // With a file name given, the words must begin with that name, whatever the number.
    EXPECT_EQ(RunErrorInWords(RunError(number, 900, "MTX1040 .M84 on drive A")).rfind("MTX1040 .M84 on drive A", 0),
              0u);
  }
}

}  // namespace
}  // namespace qb
