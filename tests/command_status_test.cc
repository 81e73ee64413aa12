// The program itself run as a script runs it: exit statuses and the one
// line on standard error when standard output is a full device, closed or
// a pipe whose reader has gone, with no home in the environment, and with
// the options before the command.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "store/form_store.h"
#include "store/supplied_files.h"
#include "tests/program_harness.h"
#include "tests/spawned_program.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ExpectOneLine;
using testing::Output;
using testing::ProgramHarness;
using testing::Ran;
using testing::RunQuillbox;

// Walks a table of commands against standard outputs that fail in different ways. The status must
// be 1 in each row, so a script can tell that the report was lost even though the command itself
// had nothing else to complain of.
TEST(CommandStatus, OutputThatCannotBeWrittenExitsOneWithALineInWords) {
  ProgramHarness h;
  const std::string data = h.DrivePath('A') + "/MTX1040.M84";
  const std::vector<std::string> home = {"HOME=" + h.Home};
  // Where picks what the program gets as its standard output, and Says is the wording looked for
  // in its one line on standard error. Says may be just a part of that line.
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    Output Where;
    const char* Says;
  };
  // The fragments differ in length on purpose of strictness: a row ending in a reason after the
  // colon pins that reason, while the rows for list to a full device and to a closed output leave
  // the words before "standard output" open.
  const Case cases[] = {
      {"export to a full device", {"export", data}, Output::FullDevice, "cannot write to standard output"},
      {"export as JSON to a full device",
       {"export", data, "--format", "json"},
       Output::FullDevice,
       "cannot write to standard output"},
      {"export to a closed output", {"export", data}, Output::Closed, "cannot write to standard output"},
      {"the whole return exported to a full device",
       {"--home", h.Home, "export", "--return"},
       Output::FullDevice,
       "cannot write to standard output: no space left on the device"},
      {"list to a full device",
       {"--home", h.Home, "list", "1"},
       Output::FullDevice,
       "standard output: no space left on the device"},
      {"list to a closed output", {"--home", h.Home, "list", "1"}, Output::Closed, "standard output: "},
      {"export into a pipe whose reader has gone",
       {"export", data},
       Output::ReaderGone,
       "cannot write to standard output: nothing reads the pipe any more"},
      {"list into a pipe whose reader has gone",
       {"--home", h.Home, "list", "1"},
       Output::ReaderGone,
       "cannot write to standard output: nothing reads the pipe any more"},
      {"compute to a full device",
       {"--home", h.Home, "compute"},
       Output::FullDevice,
       "cannot write to standard output: no space left on the device"},
      {"compute as JSON to a closed output",
       {"--home", h.Home, "compute", "--format", "json"},
       Output::Closed,
       "cannot write to standard output: it is closed"},
      {"compute into a pipe whose reader has gone",
       {"--home", h.Home, "compute"},
       Output::ReaderGone,
       "cannot write to standard output: nothing reads the pipe any more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Ran ran = RunQuillbox(c.Args, home, c.Where);
    EXPECT_EQ(ran.Status, 1);
    ExpectOneLine(ran, c.Says);
    // The message has to be in words, so a bare "ERROR" anywhere on standard error fails the row
    // even when the expected fragment is there too.
    EXPECT_EQ(ran.Err.find("ERROR"), std::string::npos) << ran.Err;
  }
}

TEST(CommandStatus, ComputeWritesTheReturnAndStillTellsOfALostReport) {
  // The files are written as asked; the report that no one got makes the
  // status 1.
  for (const Output where : {Output::FullDevice, Output::Closed, Output::ReaderGone}) {
    // A new harness for each kind of output, because compute --write changes the form on drive A.
    // With a shared one the second pass would start from a form already computed, and the
    // comparison at the end could find no change.
    ProgramHarness h;
    const std::string form1040 = h.ReadDriveFile('A', "MTX1040.M84");
    SheetRecord sheet;
    LoadSheetRecords(kForm1040Slot, form1040, sheet);
    sheet.Lines[form1040::kWagesLine7].Amount = 30000;
    // The edited sheet is built back into records together with the bytes it was loaded from, then
    // stored, so that compute has wages of 30,000 to work on.
    h.WriteDriveFile('A', "MTX1040.M84", BuildSheetRecords(kForm1040Slot, sheet, form1040));
    // Read back after the wages are stored, not before. Compared with the earlier bytes, the wages
    // alone would make the files differ and the last check would pass without compute having
    // written anything.
    const std::string entered = h.ReadDriveFile('A', "MTX1040.M84");
    const Ran ran = RunQuillbox({"--home", h.Home, "compute", "--write"}, {}, where);
    EXPECT_EQ(ran.Status, 1);
    ExpectOneLine(ran, "cannot write to standard output: ");
    EXPECT_NE(h.ReadDriveFile('A', "MTX1040.M84"), entered) << "the return was not written";
  }
}

// A round trip from drive A through CSV to drive B, then the same import twice more: refused
// without --replace, accepted with it.
TEST(CommandStatus, ImportWritesOnceAndReplacesOnlyWhenAsked) {
  ProgramHarness h;
  // Exported with --exact, since amounts rounded to cents might not give back the same bytes when
  // the two data files are compared below.
  const Ran exported = RunQuillbox({"export", h.DrivePath('A') + "/MTXSCHB.M84", "--exact"}, {}, Output::File);
  ASSERT_EQ(exported.Status, 0) << exported.Err;
  const std::string lines = h.Home + "/schb.csv";
  // As a spreadsheet saves it: a byte order mark first.
  std::ofstream(lines, std::ios::binary) << "\xEF\xBB\xBF" << exported.Out;
  // Drive B is the target so that drive A keeps the original to compare with.
  const std::vector<std::string> import = {"--home", h.Home, "import", lines, "--drive", "B"};
  const Ran first = RunQuillbox(import, {}, Output::File);
  EXPECT_EQ(first.Status, 0) << first.Err;
  EXPECT_EQ(first.Err, "");
  EXPECT_EQ(h.ReadDriveFile('B', "MTXSCHB.M84"), h.ReadDriveFile('A', "MTXSCHB.M84"));
  const Ran again = RunQuillbox(import, {}, Output::File);
  EXPECT_EQ(again.Status, 1);
  // The name is shown with its stem padded to eight characters, which puts a space before the dot:
  // "MTXSCHB" has seven.
  ExpectOneLine(again, "MTXSCHB .M84 on drive B exists; give --replace to replace it");
  std::vector<std::string> replace = import;
  replace.push_back("--replace");
  EXPECT_EQ(RunQuillbox(replace, {}, Output::File).Status, 0);
}

TEST(CommandStatus, ExportNeedsNoHome) {
  ProgramHarness h;
  const Ran ran = RunQuillbox({"export", h.DrivePath('A') + "/MTXSCHA.M84"}, {}, Output::File);
  EXPECT_EQ(ran.Status, 0) << ran.Err;
  EXPECT_EQ(ran.Err, "");
  // A search backwards from position 0 can match only at the very start, so this asks that the CSV
  // header be the first thing printed.
  EXPECT_EQ(ran.Out.rfind("stem,index,", 0), 0u) << ran.Out;
  // The commands that use a drive still say what they lack.
  const Ran list = RunQuillbox({"list", "1"}, {}, Output::File);
  // A missing home gives status 2, apart from the 1 that a failed write or a refused import gives.
  EXPECT_EQ(list.Status, 2);
  ExpectOneLine(list, "no home directory");
}

// A listing without its run's date and time.
std::string WithoutTimes(const std::string& listing) {
  // Static, so the pattern is compiled once and shared by later calls. Without this replacement
  // two listings of the same form would differ whenever the clock moved on between the runs.
  static const std::regex stamp("[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
  return std::regex_replace(listing, stamp, "date time");
}

TEST(CommandStatus, OptionsBeforeTheCommandListTheSame) {
  ProgramHarness h;
  const Ran after = RunQuillbox({"list", "1", "--home", h.Home, "--margin", "2"}, {}, Output::File);
  ASSERT_EQ(after.Status, 0) << after.Err;
  // Guards the comparisons below: two empty or cut-off listings would also be equal.
  ASSERT_GT(after.Out.size(), 1000u);
  // Shows that the pattern really matches the stamp in a listing. If the stamp's layout changed,
  // this fails plainly instead of leaving the comparisons to depend on the clock.
  ASSERT_NE(WithoutTimes(after.Out), after.Out);
  // The orders cover a value given as its own argument and one joined with "=", options on either
  // side of the command and between it and its argument, and drive A named directly with no home
  // at all.
  const std::vector<std::vector<std::string>> orders = {
      {"--home", h.Home, "list", "1", "--margin", "2"},
      {"--home=" + h.Home, "--margin", "2", "list", "1"},
      {"--drive", "A=" + h.DrivePath('A'), "list", "--margin=2", "1"},
  };
  for (const auto& args : orders) {
    SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
    const Ran ran = RunQuillbox(args, {}, Output::File);
    EXPECT_EQ(ran.Status, 0) << ran.Err;
    EXPECT_EQ(WithoutTimes(ran.Out), WithoutTimes(after.Out));
  }
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// A folder inside the harness's home, made empty.
std::string EmptyFolder(const ProgramHarness& h, const std::string& name) {
  const std::string folder = h.Home + "/" + name;
  // A folder that already exists is left as it is, contents included, so a caller must pass a name
  // not yet used in this harness for the result to be empty.
  fs::create_directories(folder);
  return folder;
}

// Form 1040's supplied lines as export prints them, with a single filer's
// box, the exemption for himself and wages of 30,000.
std::string SingleFilerLines(const std::string& home) {
  const Ran exported = RunQuillbox({"export", home + "/A/MTX1040.M84"}, {}, Output::File);
  // EXPECT and not ASSERT, because the ASSERT macros return without a value and can't be used in a
  // function that returns a string.
  EXPECT_EQ(exported.Status, 0) << exported.Err;
  std::string lines = exported.Out;
  // The start of a CSV row up to its amount, and the amount to put there. The wages text stands in
  // quotes because it contains commas.
  const std::pair<const char*, const char*> figures[] = {
      {"TX1040,3,1,A,[   ] Single,", "1.00"},
      {"TX1040,9,6a,A,Yourself,", "1.00"},
      {"TX1040,23,7,A,\"Wages, salaries, tips, etc.\",", "30000.00"},
  };
  for (const auto& [row, amount] : figures) {
    // The line feed before and the "0.00" with its line end after tie the match to a whole row
    // whose amount is still zero.
    const size_t at = lines.find(std::string("\n") + row + "0.00\r\n");
    EXPECT_NE(at, std::string::npos) << row;
    // Skips the line feed and the row's start, then replaces the four characters of "0.00". For
    // "TX1040,9,6a,A,Yourself," that is 1 + 23 characters past the match. A failed search must not
    // get here: npos + 1 wraps to 0 and the wrong text would be overwritten.
    if (at != std::string::npos) lines.replace(at + 1 + std::strlen(row), 4, amount);
  }
  return lines;
}

// Takes a new home through init, import, compute and list in that order. Each command is a process
// of its own, so figures pass from one to the next through the files on the drive alone.
TEST(CommandStatus, InitMakesAHomeThatImportComputeAndListUse) {
  ProgramHarness h(false);
  const std::string home = EmptyFolder(h, "new");
  const Ran init = RunQuillbox({"init", "--home", home}, {}, Output::File);
  ASSERT_EQ(init.Status, 0) << init.Err;
  EXPECT_EQ(init.Err, "");
  std::string said;
  for (size_t i = 0; i < kSuppliedFileCount; ++i) {
    const SuppliedFile& f = kSuppliedFiles[i];
    // An entry without data is not written, and init must not name it either.
    if (f.Data == nullptr) continue;
    said += std::string("wrote ") + f.Name + " on drive A\n";
    std::ifstream in(home + "/A/" + f.Name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), SuppliedFileBytes(f.Name)) << f.Name;
  }
  // The whole output is compared, so init has to name the files in the order of the table and say
  // nothing more.
  EXPECT_EQ(init.Out, said);
  EXPECT_TRUE(fs::is_directory(home + "/B") && fs::is_directory(home + "/C"));
  const Ran again = RunQuillbox({"--home", home, "init"}, {}, Output::File);
  EXPECT_EQ(again.Status, 0);
  // Running init again is not an error: the status stays 0 and a single line says there was
  // nothing to do.
  EXPECT_EQ(again.Out, "nothing to write: drive A (" + home + "/A) has every supplied file\n");

  // A return prepared without the screen: the figures imported over the
  // supplied blank form, computed, written and listed.
  std::ofstream(home + "/f1040.csv", std::ios::binary) << SingleFilerLines(home);
  const std::vector<std::string> import = {"import", home + "/f1040.csv", "--home", home};
  const Ran refused = RunQuillbox(import, {}, Output::File);
  EXPECT_EQ(refused.Status, 1);
  ExpectOneLine(refused, "MTX1040 .M84 on drive A exists; give --replace to replace it");
  std::vector<std::string> replace = import;
  replace.push_back("--replace");
  const Ran imported = RunQuillbox(replace, {}, Output::File);
  ASSERT_EQ(imported.Status, 0) << imported.Err;
  const Ran computed = RunQuillbox({"compute", "--home", home, "--write"}, {}, Output::File);
  ASSERT_EQ(computed.Status, 0) << computed.Err;
  // The table tax on 29,000: 5,705 + 34% of 200.
  EXPECT_NE(computed.Out.find("  38   Tax                     5,773.00\n"), std::string::npos) << computed.Out;
  const Ran listed = RunQuillbox({"list", "1", "--home", home}, {}, Output::File);
  ASSERT_EQ(listed.Status, 0) << listed.Err;
  EXPECT_NE(listed.Out.find("5,773.00"), std::string::npos) << listed.Out;
}

// Each command that uses drive A, run on an empty home, finds the supplied
// files there; export, which uses no drive, makes nothing.
TEST(CommandStatus, CommandsOnAnEmptyHomeWriteTheSuppliedFilesFirst) {
  ProgramHarness h;
  const std::string lines = h.Home + "/schb.csv";
  const Ran exported = RunQuillbox({"export", h.DrivePath('A') + "/MTXSCHB.M84"}, {}, Output::File);
  ASSERT_EQ(exported.Status, 0) << exported.Err;
  std::ofstream(lines, std::ios::binary) << exported.Out;
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
  };
  // Import gets --replace because the supplied files go onto the empty drive before its own file
  // is stored, and a file of the same name would make it refuse.
  const Case cases[] = {
      {"compute", {"compute"}},
      {"list", {"list", "1", "A"}},
      {"import", {"import", lines, "--replace"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A home for each command, so that files written for one can't satisfy the check for the next.
    const std::string home = EmptyFolder(h, c.Name);
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--home", home});
    const Ran ran = RunQuillbox(args, {}, Output::File);
    EXPECT_EQ(ran.Status, 0) << ran.Err;
    EXPECT_EQ(ran.Err, "");
    EXPECT_TRUE(fs::exists(home + "/A/QB-TXTBL.T84"));
  }
  const std::string untouched = EmptyFolder(h, "export");
  EXPECT_EQ(RunQuillbox({"export", h.DrivePath('A') + "/MTXSCHB.M84", "--home", untouched}, {}, Output::File).Status,
            0);
  // Export is given a home here and still must leave nothing in it, not even the drive folders.
  EXPECT_TRUE(fs::is_empty(untouched));
}

// An entry of a supplied file's name, in any case, is kept and not named;
// a drive A that cannot be made is said in one line.
TEST(CommandStatus, InitWritesOnlyWhatIsMissingAndSaysWhatFailed) {
  ProgramHarness h(false);
  h.WriteDriveFile('A', "qb-txhlp.t84", "my own help");
  const Ran init = RunQuillbox({"init", "--home", h.Home}, {}, Output::File);
  EXPECT_EQ(init.Status, 0) << init.Err;
  EXPECT_EQ(init.Out.find("QB-TXHLP.T84"), std::string::npos) << init.Out;
  EXPECT_NE(init.Out.find("wrote QB-TXTBL.T84 on drive A\n"), std::string::npos) << init.Out;
  EXPECT_EQ(h.ReadDriveFile('A', "qb-txhlp.t84"), "my own help");
  // On a file system that tells case apart, both spellings could stand side by side, so the kept
  // text alone would not show that no second help file was made.
  EXPECT_FALSE(fs::exists(h.DrivePath('A') + "/QB-TXHLP.T84"));

  const std::string blocked = EmptyFolder(h, "blocked");
  // A plain file takes the name that the folder of drive A needs, which makes creating the folder
  // fail. The temporary stream closes at the end of the statement, before init runs.
  std::ofstream(blocked + "/A") << "a file where drive A should be";
  const Ran failed = RunQuillbox({"init", "--home", blocked}, {}, Output::File);
  EXPECT_EQ(failed.Status, 1);
  ExpectOneLine(failed, "cannot make drive A (" + blocked + "/A): ");
  // No "wrote" line may appear when the drive could not be made.
  EXPECT_EQ(failed.Out, "");
}

}  // namespace
}  // namespace qb
