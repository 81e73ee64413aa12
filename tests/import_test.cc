// The import of exported lines: export --exact then import gives back every
// data file byte for byte, and each kind of text that cannot be stored is
// refused with one line, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/export_command.h"
#include "shell/import_command.h"
#include "tests/drive_snapshot.h"
#include "tests/golden_case.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;

// The helpers call the export and import functions directly, without running the program's
// screens. They return values, so they check with EXPECT: gtest's ASSERT macros work only in
// functions that return void.
class ImportTest : public ::testing::Test {
 protected:
  // Exports the file, exactly, in the format.
  std::string Exported(const fs::path& file, const std::string& format) {
    std::ostringstream out, err;
    EXPECT_EQ(ExportDataFile(file.string(), format, true, out, err), 0) << err.str();
    return out.str();
  }

  // Imports the text (written to a file beside the drives) to the drive.
  int Import(const std::string& text, char drive, std::string* err, std::vector<std::string> options = {}) {
    // Refusals name this path, so the tests that compare whole messages build it the same way. The
    // file is opened as binary to keep the \r\n and damaged bytes as given, and the temporary
    // stream closes at the end of its statement, before the import reads the file.
    const std::string path = h_.Home + "/lines.txt";
    std::ofstream(path, std::ios::binary) << text;
    std::vector<std::string> args = {"import", path, "--drive", std::string(1, drive)};
    args.insert(args.end(), options.begin(), options.end());
    CommandLine line;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(args, {{"HOME", "/unused"}}, &line, &error)) << error;
    // The drives are set after parsing, so the import works on the harness's own directories
    // whatever the parser made of HOME.
    line.DriveDirectories = {{'A', h_.DrivePath('A')}, {'B', h_.DrivePath('B')}, {'C', h_.DrivePath('C')}};
    std::ostringstream e;
    const int status = ImportDataFile(line, h_.Disk, e);
    *err = e.str();
    // The message is handed over on success too, so callers must pass a string and can check that
    // it stayed empty.
    return status;
  }

  ProgramHarness h_;
};

// The files tried are the supplied ones on drive A and the expected files of the golden cases.
// Each goes through both formats and is compared with its original bytes.
TEST_F(ImportTest, ExactExportThenImportGivesTheSameBytes) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(h_.DrivePath('A'))) {
    const std::string name = entry.path().filename().string();
    if (name[0] == 'M' && entry.path().extension() == ".M84") files.push_back(entry.path());
  }
  // Counted before the golden files are added, so that each source can be checked for its own
  // minimum.
  const size_t supplied = files.size();
  for (const testing::GoldenCase& golden : testing::FindGoldenCases())
    for (const auto& entry : fs::recursive_directory_iterator(golden.Folder / "files"))
      if (entry.is_regular_file()) files.push_back(entry.path());
  // These floors keep the test from passing on an almost empty list, for instance when the cases
  // folder is not found.
  ASSERT_GE(supplied, 18u);
  ASSERT_GT(files.size(), supplied + 10);

  for (const fs::path& file : files) {
    const std::string original = testing::ReadWholeFile(file);
    for (const std::string format : {"csv", "json"}) {
      SCOPED_TRACE(file.string() + " as " + format);
      const std::string name = file.filename().string();
      // Both formats write the same name, and files of different cases may share one. Without the
      // removal the second import would be refused, as no --replace is given.
      fs::remove(h_.DrivePath('B') + "/" + name);
      std::string err;
      ASSERT_EQ(Import(Exported(file, format), 'B', &err), 0) << err;
      EXPECT_EQ(err, "");
      EXPECT_EQ(h_.ReadDriveFile('B', name), original);
    }
  }
}

TEST_F(ImportTest, AnExistingDataFileIsReplacedOnlyWhenAsked) {
  const std::string form1040 = h_.ReadDriveFile('A', "MTX1040.M84");
  std::string text = Exported(h_.DrivePath('A') + "/MTX1040.M84", "csv");
  // The row is matched up to its amount of 0, so the replacement changes only that amount; the
  // assertion below stops the test if the export's wording has changed.
  const std::string from = "TX1040,23,7,A,\"Wages, salaries, tips, etc.\",0";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << text.substr(0, 800);
  text.replace(at, from.size(), "TX1040,23,7,A,\"Wages, salaries, tips, etc.\",19100.5");
  h_.WriteDriveFile('B', "MTX1040.M84", form1040);

  std::string err;
  // Without --replace the import must fail and leave the file on drive B as it was, even though
  // the text itself can be stored.
  EXPECT_EQ(Import(text, 'B', &err), 1);
  EXPECT_EQ(err, "quillbox: MTX1040 .M84 on drive B exists; give --replace to replace it\n");
  EXPECT_EQ(h_.ReadDriveFile('B', "MTX1040.M84"), form1040);

  ASSERT_EQ(Import(text, 'B', &err, {"--replace"}), 0) << err;
  const std::string written = h_.ReadDriveFile('B', "MTX1040.M84");
  // The sizes are settled first because substr throws when it starts beyond the end of a string.
  ASSERT_EQ(written.size(), form1040.size());
  EXPECT_EQ(written.substr(0, 22 * 67 + 59), form1040.substr(0, 22 * 67 + 59));
  EXPECT_EQ(DecodeNumber(std::string_view(written).substr(22 * 67 + 59, 8)), 19100.5);
  EXPECT_EQ(written.substr(23 * 67), form1040.substr(23 * 67));
}

// A JSON export of one line of a form, with the line's fields as given.
std::string OneLine(const std::string& stem, const std::string& fields) {
  // The fields are pasted in as raw JSON without escaping, so callers write the quotes themselves
  // and can pass values such as 1e999.
  return "{\"stem\":\"" + stem + "\",\"lines\":[{" + fields + "}]}";
}

TEST_F(ImportTest, WhatCannotBeStoredIsRefusedWithOneLine) {
  // Says is the message after the program's name and the path of the text; the loop adds both, and
  // the line end.
  struct Case {
    const char* Name;
    std::string Text;
    std::string Says;
  };
  // A line that can be stored as it stands; cases add one bad field to it, so that the added field
  // is what gets refused.
  const std::string wages = "\"index\":23,\"label\":\"7\",\"description\":\"Wages\"";
  // The long descriptions are one character over their limits. A label of 4 and a description of
  // 55 fill the 59 characters before the amount; with a packed column at offset 51 only 47 are
  // left, so the cases use 56 and 48. The two large amounts fail at different stages: 1e999 is
  // beyond a double, while 1e39 is a good double that the data file's layout cannot hold.
  const Case cases[] = {
      {"unknown form", OneLine("TXSCHZ", wages + ",\"amount\":1"), "the text: there is no form TXSCHZ"},
      {"no form at all", "{\"lines\":[]}", "the text: it has no stem and lines, so it is not an export"},
      {"line 0", OneLine("TX1040", "\"index\":0,\"amount\":1"),
       "line object 1: line 0 is outside the form, whose lines are 1 to 140"},
      {"past the form", OneLine("TXCOMN", "\"index\":51,\"amount\":1"),
       "line object 1: line 51 is outside the form, whose lines are 1 to 50"},
      {"line given twice", "{\"stem\":\"TX1040\",\"lines\":[{" + wages + "},{" + wages + "}]}",
       "line 23: the line is given twice"},
      {"description too long",
       OneLine("TX1040", "\"index\":23,\"label\":\"7\",\"description\":\"" + std::string(56, 'w') + "\""),
       "line 23: the description is too long for its record (at most 55 characters after the label)"},
      {"description over a packed column",
       OneLine("TXSCHW", "\"index\":3,\"label\":\"1\",\"description\":\"" + std::string(48, 'w') + "\""),
       "line 3: the description is too long for its record (at most 47 characters after the label)"},
      {"label too long", OneLine("TX1040", "\"index\":23,\"label\":\"17abc\",\"description\":\"Wages\""),
       "line 23: the label is longer than 4 characters"},
      {"not code page 437", OneLine("TX1040", "\"index\":23,\"label\":\"7\",\"description\":\"Wages \\u20ac\""),
       "line 23: the description holds a character that code page 437 cannot hold (at byte 7)"},
      {"begins with END", OneLine("TXCOMN", "\"index\":3,\"description\":\"END of the names\""),
       "line 3: the text begins with END, which would end the data file there"},
      {"label END", OneLine("TX1040", "\"index\":23,\"label\":\"END\",\"description\":\"\""),
       "line 23: the text begins with END, which would end the data file there"},
      {"amount too large for a double", OneLine("TX1040", wages + ",\"amount\":1e999"),
       "line 23: the amount '1e999' is not a finite number"},
      {"amount beyond the number layout", OneLine("TX1040", wages + ",\"amount\":1e39"),
       "line 23: the amount 1e+39 does not fit the number layout of the data file"},
      {"amount too small for the number layout", OneLine("TX1040", wages + ",\"amount\":1e-40"),
       "line 23: the amount 1e-40 does not fit the number layout of the data file"},
      {"amount as a text", OneLine("TX1040", wages + ",\"amount\":\"12\""),
       "line object 1: the field amount is not a number"},
      {"amount on a text line", OneLine("TX1040", "\"index\":1,\"description\":\"Form 1040\",\"amount\":5"),
       "line 1: a text line has no amount"},
      {"column of another form", OneLine("TX1040", wages + ",\"taxpayer\":5"),
       "line 23: the form has no field taxpayer"},
      {"column the line lacks", OneLine("TXSCHW", "\"index\":10,\"taxpayer\":5"),
       "line 10: the line has no column taxpayer"},
      {"two names of one amount", OneLine("TXSCHW", "\"index\":3,\"amount\":5,\"spouse\":6"),
       "line 3: the spouse amount and the amount differ (they are the same column)"},
      {"CSV amount not a number", "stem,index,label,description,amount\r\nTX1040,23,7,Wages,NaN\r\n",
       "line 23: the amount 'NaN' is not a number"},
      {"CSV of two forms", "stem,index,amount\r\nTX1040,23,1\r\nTXSCHA,9,1\r\n",
       "row 3: it names the form TXSCHA, the rows before it TX1040"},
      {"CSV row cut short", "stem,index,amount\r\nTX1040,23\r\n", "row 2: it has 2 fields, the header row 3"},
      {"not an export", "Dear Sir,\r\n", "the header row: it has no stem and index fields, so it is not an export"},
      {"JSON cut short", "{\"stem\":\"TX1040\",\"lines\":[{\"index\":23", "line object 1: an object does not end"},
      {"JSON nested deep", "{\"stem\":\"TX1040\",\"x\":" + std::string(100, '[') + ",\"lines\":[]}",
       "the text: it is nested too deep"},
  };
  const auto before = testing::SnapshotDrives(h_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string err;
    EXPECT_EQ(Import(c.Text, 'B', &err), 1);
    // The whole message is compared, so a second line or a different wording fails as well.
    EXPECT_EQ(err, "quillbox: " + h_.Home + "/lines.txt: " + c.Says + "\n");
  }
  // One comparison covers all the refusals above, on every drive in the snapshot. It has to come
  // before the template is removed, which itself changes drive A.
  EXPECT_EQ(testing::ChangedEntries(before, testing::SnapshotDrives(h_)), "");

  // A form whose template is missing from drive A.
  std::filesystem::remove(h_.DrivePath('A') + "/DTXSCHA.T84");
  std::string err;
  EXPECT_EQ(Import(OneLine("TXSCHA", "\"index\":2,\"amount\":1"), 'B', &err), 1);
  EXPECT_EQ(err, "quillbox: no file DTXSCHA .T84 on drive A, the template of TXSCHA\n");
  EXPECT_FALSE(h_.DriveFileExists('B', "MTXSCHA.M84"));
}

// Damaged exports (bytes changed, cut, doubled) are either imported or
// refused with one line; nothing crashes or hangs, and a refusal writes
// nothing.
TEST_F(ImportTest, DamagedExportsAreImportedOrRefusedInOneLine) {
  // The fixed seed gives the same damage on every run. The generator carries on from round to
  // round and from csv to json, so a failing round comes out the same only if the rounds before it
  // are run too.
  std::mt19937 rng(1984);
  for (const std::string format : {"csv", "json"}) {
    const std::string good = Exported(h_.DrivePath('A') + "/MTXSCHE.M84", format);
    for (int round = 0; round < 400; ++round) {
      std::string text = good;
      // One to four edits a round, each applied to the result of the one before.
      for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
        // The text must not be empty here, or the remainder would divide by zero. An edit removes
        // at most 39 characters, so four take at most 156 from the export.
        const size_t at = rng() % text.size();
        switch (rng() % 4) {
          case 0:
            text[at] = static_cast<char>(rng() % 256);
            break;
          case 1:
            // The length may be 0, which changes nothing, or run past the end, where erase stops
            // by itself.
            text.erase(at, rng() % 40);
            break;
          case 2:
            text.insert(at, text.substr(at, rng() % 40));
            break;
          default:
            // The string holds 14 characters that carry meaning in CSV, JSON or numbers. The 14
            // must change with it, or some are never picked or the index runs beyond them.
            text.insert(at, 1, "\",{}[]:\\\r\n0-e."[rng() % 14]);
            break;
        }
      }
      SCOPED_TRACE(format + " round " + std::to_string(round));
      // A file left by an earlier round would make this import refuse for the wrong reason, and
      // would spoil the check that a refusal writes nothing.
      fs::remove(h_.DrivePath('B') + "/MTXSCHE.M84");
      std::string err;
      const int status = Import(text, 'B', &err);
      // Damage can still leave a text that imports, for instance one changed letter in a
      // description, so both outcomes are accepted and each is held to its own rules.
      if (status == 0) {
        EXPECT_EQ(err, "");
        EXPECT_TRUE(h_.DriveFileExists('B', "MTXSCHE.M84"));
      } else {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.rfind("quillbox: ", 0), 0u) << err;
        // The first line end must be the last character, which makes the message exactly one line.
        // An empty message would slip through here, since npos equals 0 - 1 in size_t, but the
        // check above catches it.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_FALSE(h_.DriveFileExists('B', "MTXSCHE.M84"));
      }
    }
  }
}

}  // namespace
}  // namespace qb
