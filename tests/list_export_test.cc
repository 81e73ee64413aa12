// The command-line work without the screen: "list" prints what the
// Process command prints on the printer, and "export" gives every line of a
// data file in CSV and JSON that parse back to the file's lines.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "forms/form_table.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/printer.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/export_command.h"
#include "shell/list_command.h"
#include "calc/shared_rules.h"
#include "core/fixed_text.h"
#include "store/number_layout.h"
#include "store/form_store.h"
#include "store/supplied_files.h"
#include "console/amount.h"
#include "tests/program_harness.h"
#include "tests/strict_json.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::kToProcessMenu;
using testing::ProgramHarness;

// The listing the program prints, made through the menus; then the same
// forms listed by the list command on the same drives and the same clock.
struct ListCase {
  // Handed to SCOPED_TRACE, so a failure inside the loop says which case it belongs to.
  const char* name;
  std::string menuKeys;  // from the Common File's Process menu
  // Operands for the list command, in the order the menu keys print the forms. An operand may be a
  // menu key such as A or a stem such as txscha.
  std::vector<std::string> forms;
};

// Runs ListForms directly on the harness's disk and returns what reached the printer. Margin 2
// answers the 2 in the menu keys "pp2w", and the layout and tax adjustment keep their defaults, so
// a change to those keys needs the same change here.
std::string ListedText(ProgramHarness& h, const std::vector<std::string>& forms) {
  CommandLine line;
  line.Mode = Command::List;
  line.Operands = forms;
  line.Margin = 2;
  UnattendedConsole console;
  console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
  CapturePrinter printer;
  std::ostringstream err;
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns a string. After a failure the text printed so far still goes back to the caller.
  EXPECT_EQ(ListForms(line, console, h.Disk, printer, err), 0) << err.str();
  return printer.Text();
}

// Prints the forms through the menus first, then lists them from the same harness's disk and
// compares the two texts byte for byte.
TEST(ListCommand, PrintsWhatTheProcessCommandPrints) {
  // P to the printer with margin 2 in work layout; Form 1040 also answers
  // the pre-printed form and the tax adjustment; a key ends each listing.
  const std::string form1040 = "my1{Enter}{Enter}pp2wn{Enter}x";
  // The third case goes from Form 1040 to a schedule and back, so a value left over from the
  // schedule would show in the second listing of Form 1040.
  const ListCase cases[] = {
      {"Form 1040", form1040, {"1"}},
      {"a schedule by its stem", "myA{Enter}{Enter}pp2wx", {"txscha"}},
      {"Form 1040, a schedule, Form 1040 again",
       form1040 + "myA{Enter}{Enter}pp2wx" + "my1{Enter}{Enter}pp2wn{Enter}x",
       {"1", "A", "1"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.Type(kToProcessMenu);
    h.Type(c.menuKeys);
    // The keys stop at x, without the confirming yy, so the run is expected to end with false
    // rather than as a finished session.
    EXPECT_FALSE(h.Run());
    const std::string printed = h.Printer.Text();
    // Two empty texts would compare equal, so an empty printout has to stop the test before the
    // comparison.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(ListedText(h, c.forms), printed);
  }
}

// The fields set on the command line mirror the keys: Margin 0 for "0", IrsLayout for "i" where
// the other test types "w", and TaxAdjustment -25 for "-25". Keys and fields have to be changed
// together, or the two printouts part ways.
TEST(ListCommand, AnswersComeFromTheCommandLine) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("my1{Enter}{Enter}pp0in-25{S-Enter}x");
  EXPECT_FALSE(h.Run());
  CommandLine line;
  line.Mode = Command::List;
  line.Operands = {"1"};
  line.Margin = 0;
  line.IrsLayout = true;
  // The flag goes with the value below, which lets an adjustment be told apart from none given.
  line.HasTaxAdjustment = true;
  line.TaxAdjustment = -25;
  UnattendedConsole console;
  console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
  CapturePrinter printer;
  std::ostringstream err;
  ASSERT_EQ(ListForms(line, console, h.Disk, printer, err), 0) << err.str();
  EXPECT_EQ(printer.Text(), h.Printer.Text());
}

// Checks the exit status, the exact message and an empty printer for refused lists. The menus are
// not run here; the harness supplies the drives and the disk.
TEST(ListCommand, MissingFilesAndUnknownFormsAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> forms;
    // A null pointer leaves the drive as supplied, for the cases where the operand itself is at
    // fault.
    const char* remove;  // a file taken off drive A first
    // 2 when an operand names no form, 1 when a file that the form needs is not on the drive.
    int status;
    const char* message;
  };
  // The first case puts the good form 1 before Z and still expects nothing printed, so operands
  // must be checked before printing starts. In the messages the name is padded to eight characters
  // before its extension: MTX1040 shows as "MTX1040 .M84", while QB-TXTBL already fills the eight.
  const Case cases[] = {
      {"unknown form",
       {"1", "Z"},
       nullptr,
       2,
       "quillbox: no form 'Z' (a menu key such as 1 or A, or a stem such as TXSCHA)\n"},
      {"empty slot",
       {"@"},
       nullptr,
       2,
       "quillbox: no form '@' (a menu key such as 1 or A, or a stem such as TXSCHA)\n"},
      {"missing data file", {"1"}, "MTX1040.M84", 1, "quillbox: no file MTX1040 .M84 on drive A\n"},
      {"missing Common File", {"1"}, "MTXCOMN.M84", 1, "quillbox: no file MTXCOMN .M84 on drive A\n"},
      {"missing template", {"1"}, "DTX1040.T84", 1, "quillbox: no file DTX1040 .T84 on drive A\n"},
      {"missing tax table", {"1"}, "QB-TXTBL.T84", 1, "quillbox: no file QB-TXTBL.T84 on drive A\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    // The file has to go before ListForms runs, since the command reads the drive during that
    // call.
    if (c.remove != nullptr) fs::remove(h.DrivePath('A') + "/" + c.remove);
    CommandLine line;
    line.Mode = Command::List;
    line.Operands = c.forms;
    UnattendedConsole console;
    CapturePrinter printer;
    std::ostringstream err;
    EXPECT_EQ(ListForms(line, console, h.Disk, printer, err), c.status);
    EXPECT_EQ(err.str(), c.message);
    EXPECT_EQ(printer.Text(), "");
  }
}

// The damaged forms of a good file, by the size of its records.
struct Damage {
  const char* Name;
  // True for a damage that applies to data files and is skipped for templates.
  bool DataFilesOnly;
  // Returns a damaged copy and leaves the good bytes alone. The lambdas in the table capture
  // nothing, which is what lets them convert to this plain function pointer.
  std::string (*Make)(const std::string& good, size_t recordSize);
};

// Puts one extra byte after each record. With records of 4 bytes, "ABCDEFGH" and CR become
// "ABCD\rEFGH\r", so the second record starts at 5 instead of 4 and the shift grows by one per
// record. The record size must not be 0, or the loop would not advance.
std::string WithLineEnds(const std::string& good, size_t recordSize, char end) {
  std::string bytes;
  for (size_t at = 0; at < good.size(); at += recordSize) bytes += good.substr(at, recordSize) + end;
  return bytes;
}

const Damage kListDamages[] = {
    {"empty", false, [](const std::string&, size_t) { return std::string(); }},
    {"all 0xFF", false, [](const std::string& good, size_t) { return std::string(good.size(), '\xff'); }},
    {"random bytes", false,
     [](const std::string& good, size_t) {
       // The fixed seed gives the same bytes on each run, since the standard defines the output of
       // mt19937, so a failure can be repeated.
       std::mt19937 rng(1984);
       std::string bytes(good.size(), '\0');
       for (char& c : bytes) c = static_cast<char>(rng() % 256);
       return bytes;
     }},
    {"no END record", true,
     [](const std::string& good, size_t recordSize) {
       std::string bytes = good;
       // Looks at the start of each record only, so the letters END inside a description stay as
       // they are. The END record becomes "XND" and the file keeps its length.
       for (size_t at = 0; at < bytes.size(); at += recordSize)
         if (bytes.compare(at, 3, "END") == 0) bytes[at] = 'X';
       return bytes;
     }},
    {"CR-only line ends", false, [](const std::string& good, size_t size) { return WithLineEnds(good, size, '\r'); }},
    {"LF-only line ends", false, [](const std::string& good, size_t size) { return WithLineEnds(good, size, '\n'); }},
    {"NUL bytes", false, [](const std::string& good, size_t) { return std::string(good.size(), '\0'); }},
};

// Damages one file at a time and lists Form 1040, which draws on all four files in the table. Two
// data files with seven damages and two templates with six make 26 runs.
TEST(ListCommand, DamagedDataFilesAndTemplatesAreNamedInOneLine) {
  struct File {
    const char* Name;
    // The name as the message shows it, padded to eight characters before the extension.
    const char* Shown;
    size_t RecordSize;
  };
  const File files[] = {
      {"MTXCOMN.M84", "MTXCOMN .M84", kRecordSize},
      {"MTX1040.M84", "MTX1040 .M84", kRecordSize},
      {"DTXCOMN.T84", "DTXCOMN .T84", kTemplateRecordSize},
      {"DTX1040.T84", "DTX1040 .T84", kTemplateRecordSize},
  };
  for (const File& file : files) {
    for (const Damage& damage : kListDamages) {
      // Data files and templates are told apart by record size alone, which works as long as the
      // two sizes differ.
      if (damage.DataFilesOnly && file.RecordSize != static_cast<size_t>(kRecordSize)) continue;
      SCOPED_TRACE(std::string(file.Name) + ", " + damage.Name);
      ProgramHarness h;
      // The good bytes are read as an argument, so they are in memory before the same file is
      // overwritten.
      h.WriteDriveFile('A', file.Name, damage.Make(h.ReadDriveFile('A', file.Name), file.RecordSize));
      CommandLine line;
      line.Mode = Command::List;
      line.Operands = {"1"};
      UnattendedConsole console;
      CapturePrinter printer;
      std::ostringstream err;
      EXPECT_EQ(ListForms(line, console, h.Disk, printer, err), 1);
      const std::string said = err.str();
      // rfind with position 0 can match only at the start, which makes this a prefix test. The
      // reason after the bracket differs by damage and is left open.
      EXPECT_EQ(said.rfind(std::string("quillbox: ") + file.Shown + " on drive A is damaged (", 0), 0u) << said;
      // The first line end must be the last character, so the message is a single line. An empty
      // text would also satisfy this, because npos equals size() - 1 when the size is 0; the
      // prefix check above rules that out.
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
      EXPECT_EQ(printer.Text(), "");
    }
  }
}

// A CSV text parsed by the rules of RFC 4180: records end with CR LF,
// fields with quotes may hold commas, quotes (doubled) and line ends.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  // True between an opening quote and its closing one; in that state commas and line ends are
  // ordinary characters of the field.
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Two quotes in a row stand for one: the field "a ""b""" reads as a "b". The pair must be
      // tested before the single quote, or its first half would close the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The line end closes the last field as well as the record, since no comma follows it. The
      // extra step of i passes over the LF.
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      ++i;
    } else {
      // A stray line end is reported and kept as text, so parsing goes on and the caller still
      // gets records to compare.
      EXPECT_TRUE(c != '\r' && c != '\n') << "a line end outside quotes that is not CR LF";
      field += c;
    }
  }
  // A record is moved out when its CR LF is read. Text ending in "a,b" without one leaves "a" in
  // record and "b" in field.
  EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no CR LF";
  return records;
}

using testing::JsonValue;

// The export's JSON read by the strict grammar; a text that is not JSON
// fails the test.
JsonValue ReadJson(const std::string& text) {
  JsonValue value;
  std::string error;
  EXPECT_TRUE(testing::StrictJson::Parse(text, &value, &error)) << error;
  return value;
}

// Gives each test its own folder holding a copy of the supplied files, so a test can add or alter
// files without touching another's. The test name and process id in the folder name keep test
// processes running side by side apart.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormTable();
    dir_ = fs::path(::testing::TempDir()) /
           ("export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    // Clears what an earlier run that broke off may have left under the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (size_t i = 0; i < kSuppliedFileCount; ++i) {
      const SuppliedFile& f = kSuppliedFiles[i];
      // The stream is a temporary, so it is flushed and closed at the end of this statement and
      // the file is complete before a test reads it.
      std::ofstream(dir_ / f.Name, std::ios::binary).write(reinterpret_cast<const char*>(f.Data), f.Size);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Exports with amounts as shown, not exact; tests of the exact form call ExportDataFile
  // themselves. Both strings are overwritten even when the export fails, so callers can reuse
  // them. The name is relative to the test folder and may include a subfolder.
  int Export(const std::string& name, const std::string& format, std::string* out, std::string* err) {
    std::ostringstream o, e;
    const int status = ExportDataFile((dir_ / name).string(), format, false, o, e);
    *out = o.str();
    *err = e.str();
    return status;
  }

  fs::path dir_;
};

// Loads each supplied data file with the program's own reader and holds both exports against that
// sheet, line by line.
TEST_F(ExportTest, EverySuppliedDataFileParsesBackInBothFormats) {
  int files = 0;
  for (size_t i = 0; i < kSuppliedFileCount; ++i) {
    const std::string name = kSuppliedFiles[i].Name;
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    if (name.size() < 5 || name[0] != 'M' || name.substr(name.size() - 4) != ".M84") continue;
    SCOPED_TRACE(name);
    ++files;
    // The sheet the program reads from the same bytes.
    const std::string stem = name.substr(1, name.size() - 5);
    const FormIndex form = FormOfStem(stem);
    ASSERT_NE(form, 0);
    SheetRecord sheet;
    // The capacity is set before loading because the Common File and the forms have different line
    // limits.
    sheet.Capacity = form == kCommonFileSlot ? kCommonFileLines : kFormSheetLines;
    LoadSheetRecords(form, SuppliedFileBytes(name), sheet);

    std::string out, err;
    ASSERT_EQ(Export(name, "csv", &out, &err), 0) << err;
    const auto records = ParseCsv(out);
    // One record more than the lines, for the header.
    ASSERT_EQ(records.size(), static_cast<size_t>(sheet.LineCount) + 1);
    const std::vector<std::string> fixed = {"stem", "index", "label", "letter", "description", "amount"};
    // At least six, not exactly six: forms with packed columns add their names after the fixed
    // ones.
    ASSERT_GE(records[0].size(), fixed.size());
    EXPECT_EQ(std::vector<std::string>(records[0].begin(), records[0].begin() + 6), fixed);
    ASSERT_EQ(Export(name, "json", &out, &err), 0) << err;
    const JsonValue json = ReadJson(out);
    EXPECT_EQ(json["file"].Chars, name);
    EXPECT_EQ(json["stem"].Chars, stem);
    const JsonValue& lines = json["lines"];
    ASSERT_EQ(lines.Items.size(), static_cast<size_t>(sheet.LineCount));
    // Sheet lines count from 1. In the CSV the header takes record 0, so line n is record n; in
    // JSON it is item n - 1.
    for (int n = 1; n <= sheet.LineCount; ++n) {
      const auto& csv = records[n];
      const JsonValue& line = lines.Items[n - 1];
      ASSERT_EQ(csv.size(), records[0].size());
      EXPECT_EQ(csv[0], stem);
      EXPECT_EQ(csv[1], std::to_string(n));
      EXPECT_EQ(line["index"].Value, n);
      EXPECT_EQ(csv[2], line["label"].Chars);
      // The template lies beside every supplied data file.
      EXPECT_EQ(csv[3].size(), 1u);
      EXPECT_EQ(line["letter"].Chars, csv[3]);
      EXPECT_EQ(csv[4], line["description"].Chars);
      // Label and description are the description as the program holds it.
      const std::string held = Cp437ToUtf8(sheet.Lines[n].Description);
      const bool labelled = form != kCommonFileSlot && !IsTextRecord(form, n);
      // The label takes up four columns of the description: label "7" and text "Wages" rebuild to
      // "7   Wages". Common File lines and text records have no label, so their description stands
      // alone.
      const std::string rebuilt = labelled ? FixedWidth(csv[2], 4) + csv[4] : csv[4];
      // Compares a prefix, since the held description may go on with trailing blanks or packed
      // amounts that the export leaves out of this column.
      EXPECT_EQ(held.substr(0, rebuilt.size()), rebuilt);
      // A text record has no amount: an empty field in CSV and null in JSON, which differs from an
      // amount of zero.
      if (IsTextRecord(form, n)) {
        EXPECT_EQ(csv[5], "");
        EXPECT_EQ(line["amount"].Kind, JsonValue::Null);
      } else {
        EXPECT_EQ(csv[5], CentsText(sheet.Lines[n].Amount));
        EXPECT_DOUBLE_EQ(line["amount"].Value, std::stod(csv[5]));
      }
    }
  }
  // Guards against a name filter that matches too little, which would let the loop pass without
  // checking anything.
  EXPECT_GE(files, 18);
}

// The bytes of a data file of the form with the lines given, from line 1.
std::string DataFileOf(FormIndex form, const std::vector<FormLine>& lines) {
  SheetRecord sheet;
  for (size_t n = 0; n < lines.size(); ++n) sheet.Lines[n + 1] = lines[n];
  sheet.Lines[lines.size() + 1].Description = "END";
  return BuildSheetRecords(form, sheet, "");
}

// Builds a small form by hand so that whole rows can be compared, first with rounded amounts and
// then with the stored ones.
TEST_F(ExportTest, Form1040LinesGiveLabelDescriptionAndTheAmountAsShown) {
  std::vector<FormLine> lines(23);
  lines[0].Description = "Form 1040";
  for (int n = 1; n < 22; ++n) lines[static_cast<size_t>(n)].Description = "    text";
  // An amount just under 59680 shows which export rounds: 59680.00 as shown, 59679.99997153878
  // when exact. The quotes and commas in the text also exercise CSV and JSON quoting.
  lines[22] = {"7   Wages, \"salaries\", tips", 59679.99997153878};
  std::ofstream(dir_ / "MTX1040.X01", std::ios::binary) << DataFileOf(11, lines);
  std::string out, err;
  ASSERT_EQ(Export("MTX1040.X01", "csv", &out, &err), 0) << err;
  auto rows = ParseCsv(out);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"stem", "index", "label", "letter", "description", "amount"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"TX1040", "1", "", "N", "Form 1040", ""}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"TX1040", "2", "", "N", "text", "0.00"}));
  EXPECT_EQ(rows[23], (std::vector<std::string>{"TX1040", "23", "7", "A", "Wages, \"salaries\", tips", "59680.00"}));
  ASSERT_EQ(Export("MTX1040.X01", "json", &out, &err), 0) << err;
  const JsonValue wages = ReadJson(out)["lines"].Items[22];
  EXPECT_EQ(wages["label"].Chars, "7");
  EXPECT_EQ(wages["description"].Chars, "Wages, \"salaries\", tips");
  EXPECT_EQ(wages["amount"].Value, 59680);
  // Looks at the raw text because the parsed number 59680 would not show whether the two decimals
  // were written.
  EXPECT_NE(out.find("\"amount\":59680.00}"), std::string::npos);

  // The exact export gives the amount as stored.
  std::ostringstream exact, e;
  ASSERT_EQ(ExportDataFile((dir_ / "MTX1040.X01").string(), "csv", true, exact, e), 0) << e.str();
  rows = ParseCsv(exact.str());
  EXPECT_EQ(rows[23][5], "59679.99997153878");
  EXPECT_EQ(rows[2][5], "0");
}

// The taxpayer's amount is packed into the description and the spouse's is the line's own amount,
// so the amount and spouse columns agree.
TEST_F(ExportTest, PackedColumnsComeUnderTheFormsNames) {
  struct Case {
    const char* Name;
    FormIndex Form;
    std::string Stem;
    std::vector<FormLine> Lines;
    int Row;  // the line shown
    std::vector<std::string> Header;
    std::vector<std::string> Shown, Exact;
  };
  const std::string wHeader = "1   Wages";
  // Blanks and a packed 0 both show as 0.00; the exact export keeps them apart as an empty field
  // and 0. The value 25000.004 shows the rounding in a packed column.
  const Case cases[] = {
      {"Schedule W, both spouses",
       9,
       "TXSCHW",
       {{"Schedule W", 0}, {"    Step 1", 0}, {WithSecondColumn(wHeader, 25000.004), 31000.5}},
       3,
       {"stem", "index", "label", "letter", "description", "amount", "taxpayer", "spouse"},
       {"TXSCHW", "3", "1", "A", "Wages", "31000.50", "25000.00", "31000.50"},
       {"TXSCHW", "3", "1", "A", "Wages", "31000.5", "25000.004", "31000.5"}},
      {"Schedule W, a taxpayer's column of blanks",
       9,
       "TXSCHW",
       {{"Schedule W", 0}, {"    Step 1", 0}, {wHeader, 31000.5}},
       3,
       {"stem", "index", "label", "letter", "description", "amount", "taxpayer", "spouse"},
       {"TXSCHW", "3", "1", "A", "Wages", "31000.50", "0.00", "31000.50"},
       {"TXSCHW", "3", "1", "A", "Wages", "31000.5", "", "31000.5"}},
      {"Schedule W, a taxpayer's column of 0",
       9,
       "TXSCHW",
       {{"Schedule W", 0}, {"    Step 1", 0}, {WithSecondColumn(wHeader, 0), 31000.5}},
       3,
       {"stem", "index", "label", "letter", "description", "amount", "taxpayer", "spouse"},
       {"TXSCHW", "3", "1", "A", "Wages", "31000.50", "0.00", "31000.50"},
       {"TXSCHW", "3", "1", "A", "Wages", "31000.5", "0", "31000.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = "M" + c.Stem + ".X01";
    // The cases share one stem and so one file name; truncating makes sure nothing of the previous
    // case remains.
    std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << DataFileOf(c.Form, c.Lines);
    for (bool exact : {false, true}) {
      std::ostringstream out, err;
      ASSERT_EQ(ExportDataFile((dir_ / file).string(), "csv", exact, out, err), 0) << err.str();
      const auto rows = ParseCsv(out.str());
      EXPECT_EQ(rows[0], c.Header);
      EXPECT_EQ(rows[static_cast<size_t>(c.Row)], exact ? c.Exact : c.Shown);
    }
  }
}

TEST_F(ExportTest, ScheduleEColumnsComeUnderTheirHeadings) {
  std::vector<FormLine> lines(48);
  lines[0].Description = "Schedule E";
  for (size_t n = 1; n < lines.size(); ++n) lines[n].Description = "    text";
  // Property A is 1200, B is eight blanks in place of a packed number, and C is -75.25. The line's
  // amount is their total: 1200 - 75.25 = 1124.75.
  lines[9] = {FixedWidth("3a  Rents received", 35) + EncodeNumber(1200) + "        " + EncodeNumber(-75.25), 1124.75};
  // Here the packed second column is the loss, 300, and the line's amount is the income, 950.
  lines[47] = {WithSecondColumn(FixedWidth("26A Smith and Jones", 36) + "12-3456789", 300), 950};
  std::ofstream(dir_ / "MTXSCHE.X01", std::ios::binary) << DataFileOf(5, lines);
  std::string out, err;
  ASSERT_EQ(Export("MTXSCHE.X01", "csv", &out, &err), 0) << err;
  const auto rows = ParseCsv(out);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"stem", "index", "label", "letter", "description", "amount",
                                               "property_a", "property_b", "property_c", "total", "loss", "income"}));
  // The blank property B shows as 0.00, while loss and income, which do not belong to this line,
  // stay empty.
  EXPECT_EQ(rows[10], (std::vector<std::string>{"TXSCHE", "10", "3a", "A", "Rents received", "1124.75", "1200.00",
                                                "0.00", "-75.25", "1124.75", "", ""}));
  // The description keeps its inner blanks: 36 columns less 4 for the label leave 32 before the
  // number.
  EXPECT_EQ(rows[48],
            (std::vector<std::string>{"TXSCHE", "48", "26A", "B", "Smith and Jones                 12-3456789",
                                      "950.00", "", "", "", "", "300.00", "950.00"}));
  ASSERT_EQ(Export("MTXSCHE.X01", "json", &out, &err), 0) << err;
  const JsonValue json = ReadJson(out);
  const JsonValue& rents = json["lines"].Items[9];
  EXPECT_EQ(rents["property_a"].Value, 1200);
  EXPECT_EQ(rents["property_c"].Value, -75.25);
  EXPECT_EQ(rents["total"].Value, 1124.75);
  EXPECT_EQ(rents["loss"].Kind, JsonValue::Null);
  EXPECT_EQ(json["lines"].Items[47]["loss"].Value, 300);
  EXPECT_EQ(json["lines"].Items[2]["property_a"].Kind, JsonValue::Null);
}

// Copies the data file by itself into a subfolder, so no template lies beside it. The lower-case
// name shows that the form is recognised in either case.
TEST_F(ExportTest, WithoutItsTemplateALineHasNoLetter) {
  fs::create_directory(dir_ / "alone");
  fs::copy_file(dir_ / "MTX1040.M84", dir_ / "alone" / "mtx1040.m84");
  std::string out, err;
  ASSERT_EQ(Export("alone/mtx1040.m84", "csv", &out, &err), 0) << err;
  const auto rows = ParseCsv(out);
  // Makes sure the loop below has rows to check.
  ASSERT_GT(rows.size(), 100u);
  for (size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r][3], "");
  ASSERT_EQ(Export("alone/mtx1040.m84", "json", &out, &err), 0) << err;
  EXPECT_EQ(ReadJson(out)["lines"].Items[6]["letter"].Kind, JsonValue::Null);
}

// Each bad file must give status 1, no output at all and a one-line message.
TEST_F(ExportTest, MissingDamagedAndForeignFilesAreRefused) {
  // Opening and closing the stream without writing leaves an empty file.
  std::ofstream(dir_ / "MTXSCHB.E01", std::ios::binary);
  std::ofstream(dir_ / "MTXSCHC.G01", std::ios::binary) << std::string(5000, 'x');
  std::ofstream(dir_ / "NOTES.TXT", std::ios::binary) << "notes";
  // A folder with a data file's name, so the name alone would pass.
  fs::create_directory(dir_ / "MTXSCHD.D01");
  struct Case {
    const char* name;
    const char* message;
  };
  // The first file is not created anywhere, which makes it the missing one.
  const Case cases[] = {
      {"MTXSCHA.NO1", "quillbox: no file "},         {"MTXSCHB.E01", "is damaged (no END record)"},
      {"MTXSCHC.G01", "is damaged (no END record)"}, {"MTXSCHD.D01", "MTXSCHD.D01 is a folder, not a file"},
      {"NOTES.TXT", "is not a form data file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    EXPECT_EQ(Export(c.name, "csv", &out, &err), 1);
    EXPECT_EQ(out, "");
    // Finding the message also proves that err is not empty, which the line-end check below relies
    // on.
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1);
  }
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Walks the guide from one CR LF to the next, so text after the last one fails as an unfinished
// line.
TEST(UserGuide, IsSuppliedIn80ColumnsWithCrLfLineEnds) {
  const std::string text = SuppliedFileBytes("QUILLBOX.DOC");
  ASSERT_GT(text.size(), 1000u);
  size_t start = 0;
  int lines = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF at " << start;
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    // Read as unsigned char, so bytes above 127 count as large values and pass. Tabs, other
    // control codes and a CR or LF standing alone are below 32 and fail.
    for (unsigned char c : line) EXPECT_GE(c, 32) << line;
    // Steps over both CR and LF; the loop ends when the last pair closes the text.
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 100);
}

}  // namespace
}  // namespace qb
