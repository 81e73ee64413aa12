// The import of exported lines: export --exact then import gives back every
// data file byte for byte; a text of only the figures makes the file that
// keying them in makes; and each kind of text that cannot be stored, or
// whose amount would not be counted, is refused with one line, nothing
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "shell/export_command.h"
#include "shell/import_command.h"
#include "core/fixed_text.h"
#include "forms/schedule_b.h"
#include "forms/schedule_w.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/drive_snapshot.h"
#include "tests/golden_case.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;

constexpr size_t kRecord = 67;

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
  struct Case {
    const char* Name;
    std::string Text;
    std::string Says;
  };
  const std::string wages = "\"index\":23,\"label\":\"7\",\"description\":\"Wages\"";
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
      // A CSV that ends inside a row was cut or is still being written.
      {"CSV cut inside its last row", "stem,index,amount\r\nTX1040,23,240",
       "row 2: the text ends inside the row, with no line end after it: it was cut short or is still being written"},
      {"CSV cut between CR and LF", "stem,index,amount\r\nTX1040,23,24000\r",
       "row 2: the text ends inside the row, with no line end after it: it was cut short or is still being written"},
      {"CSV cut after a comma", "stem,index,amount\r\nTX1040,23,",
       "row 2: the text ends inside the row, with no line end after it: it was cut short or is still being written"},
      {"CSV cut in its header", "stem,index,amo",
       "row 1: the text ends inside the row, with no line end after it: it was cut short or is still being written"},
      // Control characters in a text, whichever way the text carries them.
      {"ESC and BEL in a CSV description", "stem,index,description\r\nTX1040,43,\"\x1b]0;owned\x07\x1b[2J\"\r\n",
       "line 43: the description holds a control character (code 27 at byte 1)"},
      {"LF in a quoted CSV description", "stem,index,description\r\nTX1040,43,\"Prize\nmoney\"\r\n",
       "line 43: the description holds a control character (code 10 at byte 6)"},
      {"CR in a quoted CSV description", "stem,index,description\r\nTX1040,43,\"Prize\r\"\r\n",
       "line 43: the description holds a control character (code 13 at byte 6)"},
      {"NUL in a CSV label", std::string("stem,index,label\r\nTX1040,23,7") + '\0' + "\r\n",
       "line 23: the label holds a control character (code 0 at byte 2)"},
      {"DEL in a JSON description", OneLine("TX1040", "\"index\":43,\"description\":\"Prize\x7f\""),
       "line 43: the description holds a control character (code 127 at byte 6)"},
      {"escaped ESC in a JSON label", OneLine("TX1040", "\"index\":23,\"label\":\"\\u001b7\""),
       "line 23: the label holds a control character (code 27 at byte 1)"},
      // A key given twice: which of its values was meant cannot be told.
      {"JSON stem given twice", "{\"stem\":\"TX1040\",\"lines\":[],\"stem\":\"TXSCHA\"}",
       "the text: the field stem is given twice"},
      {"JSON stem given twice, once escaped", "{\"stem\":\"TX1040\",\"st\\u0065m\":\"TXSCHA\",\"lines\":[]}",
       "the text: the field stem is given twice"},
      {"JSON lines given twice", "{\"stem\":\"TX1040\",\"lines\":[],\"lines\":[{\"index\":23,\"amount\":1}]}",
       "the text: the field lines is given twice"},
      {"JSON amount given twice", OneLine("TX1040", "\"index\":23,\"amount\":1,\"amount\":2"),
       "line object 1: the field amount is given twice"},
      {"JSON key twice in an object read past", "{\"stem\":\"TX1040\",\"note\":{\"a\":1,\"a\":2},\"lines\":[]}",
       "the text: the field a is given twice"},
  };
  const auto before = testing::SnapshotDrives(h_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string err;
    EXPECT_EQ(Import(c.Text, 'B', &err), 1);
    EXPECT_EQ(err, "quillbox: " + h_.Home + "/lines.txt: " + c.Says + "\n");
  }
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

// A figure of a form: the line's amount, and on Schedule W's rows the
// taxpayer's column too, as typed.
struct Figure {
  int Line;
  const char* Amount;
  const char* Taxpayer = nullptr;
};

struct FormFigures {
  const char* MenuKey;
  const char* Stem;
  std::vector<Figure> Figures;
};

// Figures on lines of every form that the screen changes by their flags
// (Schedule W's rows on their own two-column screen).
const std::vector<FormFigures>& EveryFormsFigures() {
  static const std::vector<FormFigures> forms = {
      {"M", "TXCOMN", {{12, "2"}, {14, "10665"}}},
      {"A", "TXSCHA", {{3, "400"}, {13, "1500.25"}, {42, "75.1"}}},
      {"B", "TXSCHB", {{3, "210.5"}, {38, "100"}, {39, "40.33"}}},
      {"C", "TXSCHC", {{19, "24000"}, {28, "350.75"}}},
      {"D", "TXSCHD", {{20, "500"}, {40, "310"}}},
      {"E", "TXSCHE", {{43, "800"}, {72, "120.4"}}},
      {"F", "TXSCHF", {{35, "500"}, {52, "250.6"}}},
      {"G", "TXSCHG", {{3, "20000"}, {4, "18000"}, {5, "15000"}}},
      {"S", "TXSCHSE", {{4, "12000"}, {16, "3000"}}},
      {"W", "TXSCHW", {{3, "14250", "38400"}, {7, "150", "200.5"}}},
      {"1", "TX1040", {{23, "38400"}, {27, "125.5"}, {97, "5000"}}},
      {"2", "TX2441", {{6, "3100"}, {7, "38400"}, {8, "14250"}}},
      {"4", "TX4562", {{33, "1500"}, {38, "220"}}},
      {"7", "TXWS17B", {{2, "5000"}, {5, "1200"}}},
      {"8", "TXWS20B", {{6, "1500"}}},
      {"9", "TXWS21B", {{6, "4000"}, {10, "300"}}},
  };
  return forms;
}

// The figures as the shortest CSV: the stem, the index and the amount (and
// the taxpayer's column where there is one).
std::string MinimalCsv(const FormFigures& form) {
  bool taxpayer = false;
  for (const Figure& f : form.Figures) taxpayer = taxpayer || f.Taxpayer != nullptr;
  std::ostringstream csv;
  csv << (taxpayer ? "stem,index,taxpayer,amount\r\n" : "stem,index,amount\r\n");
  for (const Figure& f : form.Figures) {
    csv << form.Stem << ',' << f.Line << ',';
    if (taxpayer) csv << (f.Taxpayer != nullptr ? f.Taxpayer : "") << ',';
    csv << f.Amount << "\r\n";
  }
  return csv.str();
}

// The same as a JSON object with lines of only index and amount.
std::string MinimalJson(const FormFigures& form) {
  std::ostringstream json;
  json << "{\"stem\":\"" << form.Stem << "\",\"lines\":[";
  for (size_t i = 0; i < form.Figures.size(); ++i) {
    const Figure& f = form.Figures[i];
    json << (i > 0 ? "," : "") << "{\"index\":" << f.Line << ",\"amount\":" << f.Amount;
    if (f.Taxpayer != nullptr) json << ",\"taxpayer\":" << f.Taxpayer;
    json << '}';
  }
  json << "]}";
  return json.str();
}

// The keys that type the figures on the change screen of the form read.
std::string KeysOf(const FormFigures& form) {
  std::string keys = "c";
  for (const Figure& f : form.Figures) {
    keys += std::to_string(f.Line) + "{S-Enter}";
    if (f.Taxpayer != nullptr) keys += std::string(f.Taxpayer) + "{S-Enter}";
    keys += std::string(f.Amount) + "{S-Enter}x";
  }
  return keys + "{Esc}";
}

TEST_F(ImportTest, AMinimalFileMakesTheDataFileThatKeyingTheFiguresInMakes) {
  // Through the screen: each form read from drive A as supplied, its
  // figures typed, written to drive B.
  std::string keys = testing::kToProcessMenu;
  for (const FormFigures& form : EveryFormsFigures()) {
    if (std::string(form.Stem) != "TXCOMN") keys += "my" + std::string(form.MenuKey) + "{Enter}{Enter}";
    keys += KeysOf(form) + "wb{Enter}";
  }
  h_.Type(keys);
  h_.Run();

  for (const FormFigures& form : EveryFormsFigures()) {
    const std::string name = "M" + std::string(form.Stem) + ".M84";
    ASSERT_TRUE(h_.DriveFileExists('B', name)) << name << "\n" << h_.ScreenText();
    const std::string keyed = h_.ReadDriveFile('B', name);
    ASSERT_NE(keyed, h_.ReadDriveFile('A', name)) << name << ": the figures were not keyed in";
    for (const std::string& text : {MinimalCsv(form), MinimalJson(form)}) {
      SCOPED_TRACE(text);
      fs::remove(h_.DrivePath('C') + "/" + name);
      std::string err;
      ASSERT_EQ(Import(text, 'C', &err), 0) << err;
      const std::string diff = testing::FirstDifferentByte(keyed, h_.ReadDriveFile('C', name));
      EXPECT_EQ(diff, "") << name;
    }
  }

  // A text that gives no line at all makes the form as supplied, the read
  // only forms too, which the screen never writes.
  for (const char* stem : {"TXORDRF", "TXAPVAL", "TX1040", "TXCOMN", "TXSCHE"}) {
    const std::string name = "M" + std::string(stem) + ".M84";
    std::string err;
    ASSERT_EQ(Import("{\"stem\":\"" + std::string(stem) + "\",\"lines\":[]}", 'C', &err, {"--replace"}), 0) << err;
    EXPECT_EQ(h_.ReadDriveFile('C', name), h_.ReadDriveFile('A', name)) << stem;
  }
}

// What a line of a CSV gives, field by field, is kept; what it leaves out
// is the supplied form's.
TEST_F(ImportTest, EachFieldALineLeavesOutIsTheSuppliedFormsOwn) {
  std::string err;
  ASSERT_EQ(Import("stem,index,description,amount\r\nTXSCHB,7,FIRST SAVINGS BANK,600\r\n", 'B', &err), 0) << err;
  SheetRecord sheet = EmptySheet(kFormSheetLines);
  LoadSheetRecords(kScheduleBSlot, h_.ReadDriveFile('B', "MTXSCHB.M84"), sheet);
  // The label of line 2 stays before the payer's name.
  EXPECT_EQ(sheet.Lines[7].Description, FixedWidth("2   FIRST SAVINGS BANK", 59));
  EXPECT_EQ(sheet.Lines[7].Amount, 600);
  EXPECT_EQ(sheet.Lines[3].Description, FixedWidth("1   Interest income from seller-financed mortgages", 59));

  // A line past the supplied form's END line moves the END line after it.
  const std::string supplied = h_.ReadDriveFile('A', "MTXSCHW.M84");
  SheetRecord w = EmptySheet(kFormSheetLines);
  LoadSheetRecords(kScheduleWSlot, supplied, w);
  const int past = w.LineCount + 3;
  ASSERT_EQ(Import("stem,index,label,description,amount\r\nTXSCHW," + std::to_string(past) + ",,Note,7\r\n", 'B', &err),
            0)
      << err;
  const std::string written = h_.ReadDriveFile('B', "MTXSCHW.M84");
  const size_t end = static_cast<size_t>(w.LineCount) * kRecord;
  ASSERT_EQ(written.size(), static_cast<size_t>(past + 1) * kRecord);
  EXPECT_EQ(written.substr(0, end), supplied.substr(0, end));
  EXPECT_EQ(written.substr(end, 2 * kRecord), LineRecordBytes("", 0) + LineRecordBytes("", 0));
  EXPECT_EQ(written.substr(end + 2 * kRecord, kRecord), LineRecordBytes("    Note", 7));
  EXPECT_EQ(written.substr(end + 3 * kRecord), supplied.substr(end));
}

TEST_F(ImportTest, AnAmountThatItsEmptyLineWouldNotCountIsRefusedInTheFormsWords) {
  struct Case {
    const char* Stem;
    int Line;
    const char* Says;
  };
  const char* kPayer = "an amount without the payer's name is not counted: give the name";
  const char* kProperty = "an amount without a description of the property is not counted: give the description";
  const char* kAnyLine = "an amount without a label or a description is not counted: give the description";
  const Case cases[] = {
      {"TXSCHB", 7, kPayer},
      {"TXSCHB", 36, kPayer},
      {"TXSCHA", 8, "an amount without the kind of expense is not counted: give the kind"},
      {"TXSCHA", 18, "an amount without the kind of tax is not counted: give the kind"},
      {"TXSCHA", 27, "an amount without whom the interest was paid to is not counted: give the name"},
      {"TXSCHA", 37, "an amount without the organization's name is not counted: give the name"},
      {"TXSCHA", 50, "an amount without the type of deduction is not counted: give the type"},
      {"TX1040", 43, "an amount without the nature and source of the income is not counted: give them"},
      {"TXSCHD", 3, kProperty},
      {"TXSCHD", 34, kProperty},
      {"TX4562", 6, kProperty},
      {"TX4562", 32, "an amount without the class of the property is not counted: give the class"},
      {"TX4562", 42, "an amount without a description of the costs is not counted: give the description"},
      // Any other line of a form the listing shows line by line.
      {"TXSCHC", 19, kAnyLine},
      {"TXWS17B", 2, kAnyLine},
  };
  const auto before = testing::SnapshotDrives(h_);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Stem) + " line " + std::to_string(c.Line));
    const std::string row = std::string(c.Stem) + "," + std::to_string(c.Line);
    std::string err;
    EXPECT_EQ(Import("stem,index,label,description,amount\r\n" + row + ",,,5\r\n", 'B', &err), 1);
    EXPECT_EQ(err, "quillbox: " + h_.Home + "/lines.txt: line " + std::to_string(c.Line) + ": " + c.Says + "\n");
  }
  // Form 4562's expense rows are empty as supplied: an amount needs its
  // description there even in the shortest file.
  std::string err;
  EXPECT_EQ(Import("stem,index,amount\r\nTX4562,7,5\r\n", 'B', &err), 1);
  EXPECT_EQ(err, "quillbox: " + h_.Home + "/lines.txt: line 7: " + kProperty + "\n");
  EXPECT_EQ(testing::ChangedEntries(before, testing::SnapshotDrives(h_)), "");

  // Counted: the payer's line with its label kept, the row with its
  // description, an empty line's 0, and a Common File line, which has no
  // such rule.
  for (const std::string& text : {std::string("stem,index,amount\r\nTXSCHB,7,5\r\n"),
                                  std::string("stem,index,label,description,amount\r\nTXSCHB,7,,,0\r\n"),
                                  std::string("stem,index,description,amount\r\nTX4562,7,OFFICE DESK,5\r\n"),
                                  std::string("stem,index,amount\r\nTXCOMN,31,5\r\n")}) {
    EXPECT_EQ(Import(text, 'C', &err, {"--replace"}), 0) << text << err;
  }
}

// Every way to cut an export is refused unless the cut falls at the end of
// a row, where the rows it keeps are a text of their own and the lines cut
// off are the supplied form's.
TEST_F(ImportTest, ACsvCutInsideARowIsRefused) {
  const std::string supplied = h_.ReadDriveFile('A', "MTXSCHW.M84");
  const std::string csv = Exported(h_.DrivePath('A') + "/MTXSCHW.M84", "csv");
  const size_t header = csv.find('\n') + 1;
  for (size_t cut = 1; cut < csv.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    fs::remove(h_.DrivePath('B') + "/MTXSCHW.M84");
    std::string err;
    const int status = Import(csv.substr(0, cut), 'B', &err);
    if (csv[cut - 1] == '\n' && cut > header) {
      ASSERT_EQ(status, 0) << err;
      EXPECT_EQ(h_.ReadDriveFile('B', "MTXSCHW.M84"), supplied);
    } else {
      ASSERT_EQ(status, 1);
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      EXPECT_FALSE(h_.DriveFileExists('B', "MTXSCHW.M84"));
    }
  }
}

// The records a data file holds after its END line (storage lines of an
// older file) stay as they were when import replaces the file, as the W
// command keeps them.
TEST_F(ImportTest, ReplacingADataFileKeepsTheRecordsAfterItsEndLine) {
  const std::string supplied = h_.ReadDriveFile('A', "MTXSCHW.M84");
  const std::string storage =
      LineRecordBytes("storage 25", 30000) + LineRecordBytes("storage 26", 0) + LineRecordBytes("storage 27", 1250.5);
  h_.WriteDriveFile('B', "MTXSCHW.M84", supplied + storage);
  std::string err;
  ASSERT_EQ(Import("stem,index,taxpayer,amount\r\nTXSCHW,3,38400,14250\r\n", 'B', &err, {"--replace"}), 0) << err;
  const std::string written = h_.ReadDriveFile('B', "MTXSCHW.M84");
  ASSERT_EQ(written.size(), supplied.size() + storage.size());
  EXPECT_EQ(written.substr(supplied.size()), storage);
  EXPECT_EQ(written.substr(2 * kRecord + 59, 8), EncodeNumber(14250));
}

// The return of the README prepared without the screen: the single wage
// earner's figures, in the shortest files, imported over the supplied
// forms and computed, give the files that keying the return in gives.
TEST(ImportGoldenReturn, TheSingleWageEarnersFiguresComputeToItsReturn) {
  testing::GoldenCase wageEarner;
  for (const testing::GoldenCase& c : testing::FindGoldenCases())
    if (c.Name == "single_wage_earner") wageEarner = c;
  ASSERT_FALSE(wageEarner.Name.empty());
  ProgramHarness h;
  auto parsed = [&](const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(args, {}, &line, &error)) << error;
    return line;
  };
  for (const auto& figures : fs::directory_iterator(wageEarner.Folder / "figures")) {
    std::ostringstream err;
    const CommandLine line = parsed({"import", figures.path().string(), "--replace", "--home", h.Home});
    ASSERT_EQ(ImportDataFile(line, h.Disk, err), 0) << err.str();
  }

  const CommandLine line = parsed({"compute", "--write", "--home", h.Home});
  UnattendedConsole console;
  console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
  std::ostringstream out, err;
  ASSERT_EQ(ComputeReturn(line, console, h.Disk, out, err), 0) << err.str();

  const auto expected = testing::ExpectedFiles(wageEarner);
  ASSERT_FALSE(expected.empty());
  for (const auto& [key, bytes] : expected)
    EXPECT_EQ(testing::FirstDifferentByte(bytes, h.ReadDriveFile('A', key.second)), "") << key.second;
}

}  // namespace
}  // namespace qb
