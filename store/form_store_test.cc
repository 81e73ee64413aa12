// Tests of the form store: record layouts, damaged files, the Read and Write
// commands and the template load through the headless console and drives
// on temporary directories, the safe-name rule and the atomic write.
#include "store/form_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "forms/form1040.h"
#include "forms/form_table.h"
#include "forms/side_forms.h"
#include "platform/devices.h"
#include "platform/headless_console.h"
#include "platform/run_error.h"
#include "shell/program.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/scripted_disk.h"
#include "tools/generator.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// Most tests run on this slot because its record 1 is a text record and its record 2 a line
// record, so one small file exercises both layouts.
constexpr FormIndex kScheduleA = 1;

// The store pads with blanks and the screens indent with them, so expected values are built from
// counted blanks rather than from literals that are hard to check by eye.
std::string Blanks(int n) { return std::string(n, ' '); }

// A data file of a form: records 1 to end - 1 with descriptions naming the
// line and amounts n * 1.25, record end "END" with amount 4.5, then the
// extra records given.
std::string FormFile(FormIndex form, int end, int extra = 0) {
  std::string bytes;
  for (int n = 1; n <= end + extra; ++n) {
    std::string text = n == end ? "END" : n > end ? "after " + std::to_string(n) : "  " + std::to_string(n) + " line";
    // Each record takes the layout that the form has at that position. A text record drops the
    // amount, so in a Schedule A file the amounts start with 2.5 in record 2.
    bytes += IsTextRecord(form, n) ? TextRecordBytes(text) : LineRecordBytes(text, n == end ? 4.5 : n * 1.25);
  }
  return bytes;
}

std::string TemplateFile(const std::vector<int16_t>& words) {
  std::string bytes;
  for (int16_t w : words) bytes += EncodeWord(w);
  return bytes;
}

// ---------------------------------------------------------------------------
// Records without the console.

TEST(SheetRecords, EndRecordStopsTheSheetAndIsWrittenBack) {
  SheetRecord sheet;
  const std::string file = FormFile(kScheduleA, 60);
  LoadSheetRecords(kScheduleA, file, sheet);
  EXPECT_EQ(sheet.LineCount, 59);
  EXPECT_EQ(sheet.Lines[1].Description, TextRecordBytes("  1 line"));
  EXPECT_EQ(sheet.Lines[2].Description, LineRecordBytes("  2 line", 0).substr(0, 59));
  EXPECT_EQ(sheet.Lines[2].Amount, 2.5);
  EXPECT_EQ(sheet.Lines[60].Description.substr(0, 3), "END");
  EXPECT_EQ(sheet.Lines[60].Amount, 4.5);
  // With no old file to copy from, all 60 records must come from the sheet, text record 1 and the
  // END amount 4.5 included.
  EXPECT_EQ(BuildSheetRecords(kScheduleA, sheet, ""), file);
}

TEST(SheetRecords, BlankDescriptionReadsAsAmountZeroExceptInTheCommonFile) {
  // The same three records are read twice, as a form and as the Common File. Only the form drops
  // the 99 beside the blank description, and only the form takes record 1 as text.
  const std::string file =
      LineRecordBytes("", 0) /* text line 1 */ + LineRecordBytes("", 99) + LineRecordBytes("END", 0);
  SheetRecord sheet;
  LoadSheetRecords(kScheduleA, file, sheet);
  EXPECT_EQ(sheet.Lines[2].Description, Blanks(59));
  EXPECT_EQ(sheet.Lines[2].Amount, 0);
  SheetRecord common;
  common.Capacity = kCommonFileLines;
  LoadSheetRecords(kCommonFileSlot, file, common);
  EXPECT_EQ(common.Lines[2].Amount, 99);
  EXPECT_EQ(common.Lines[1].Description, Blanks(59));  // no text record in the Common File
}

TEST(SheetRecords, TextRecordsLeaveTheAmount) {
  InstallFormTable();
  std::string file;
  for (int n = 1; n < 115; ++n) file += IsTextRecord(kForm1040Slot, n) ? TextRecordBytes("t") : LineRecordBytes("l", n);
  // A text record whose last 8 bytes would read as a number.
  file += std::string(67, 'x') + TextRecordBytes("END");
  SheetRecord sheet;
  sheet.Lines[115].Amount = 55;
  sheet.Lines[111].Amount = 55;
  LoadSheetRecords(kForm1040Slot, file, sheet);
  EXPECT_EQ(sheet.LineCount, 115);
  EXPECT_EQ(sheet.Lines[115].Description, std::string(67, 'x'));
  EXPECT_EQ(sheet.Lines[115].Amount, 55);
  EXPECT_EQ(sheet.Lines[111].Amount, 111);
  EXPECT_EQ(sheet.Lines[116].Description, TextRecordBytes("END"));
}

// The checks sit on the borders of the layouts: Form 1040 changes to text between records 111 and
// 112 and stays so to 141, Schedule A has text in record 1 but not in 2 or 112, and the Common
// File has none even in record 1.
TEST(SheetRecords, WhichRecordsAreText) {
  InstallFormTable();
  EXPECT_TRUE(IsTextRecord(kScheduleA, 1));
  EXPECT_FALSE(IsTextRecord(kScheduleA, 2));
  EXPECT_FALSE(IsTextRecord(kScheduleA, 112));
  EXPECT_FALSE(IsTextRecord(kForm1040Slot, 111));
  EXPECT_TRUE(IsTextRecord(kForm1040Slot, 112));
  EXPECT_TRUE(IsTextRecord(kForm1040Slot, 141));
  EXPECT_TRUE(IsTextRecord(kOrderFormSlot, 40));
  EXPECT_TRUE(IsTextRecord(kAppraisalFormSlot, 2));
  EXPECT_FALSE(IsTextRecord(kCommonFileSlot, 1));
}

// One damaged input and the LineCount expected after loading it. Without an END inside the sheet
// the count is the sheet's capacity, not the number of records present.
struct DamagedCase {
  const char* name;
  FormIndex form;
  std::string bytes;
  int lineCount;
};

TEST(SheetRecords, DamagedFilesNeverGoBeyondTheSheet) {
  const std::string aLine = LineRecordBytes("  2 line", 7);
  // The sizes sit around the limits. END in record 141 leaves 140 lines, while END in record 145
  // lies past the sheet and gives 141. The cut at 2 * 67 + 30 leaves two whole records and 30
  // bytes of the third; the cut at 67 + 63 leaves 59 description bytes and 4 of the 8 amount
  // bytes.
  const DamagedCase cases[] = {
      {"empty file", kScheduleA, "", 141},
      {"empty Common File", kCommonFileSlot, "", 51},
      {"200 records without END", kScheduleA, FormFile(kScheduleA, 201).substr(0, 200 * 67), 141},
      {"200 Common File records", kCommonFileSlot, FormFile(kCommonFileSlot, 201).substr(0, 200 * 67), 51},
      {"END beyond the sheet", kScheduleA, FormFile(kScheduleA, 145), 141},
      {"END at the last line", kScheduleA, FormFile(kScheduleA, 141), 140},
      {"Common File END at 60", kCommonFileSlot, FormFile(kCommonFileSlot, 60), 51},
      {"END after record 150 is not seen", kScheduleA, FormFile(kScheduleA, 151), 141},
      {"truncated inside a description", kScheduleA, FormFile(kScheduleA, 10).substr(0, 2 * 67 + 30), 141},
      {"truncated inside an amount", kScheduleA, FormFile(kScheduleA, 10).substr(0, 67) + aLine.substr(0, 63), 141},
      {"a single byte", kScheduleA, "E", 141},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    SheetRecord sheet;
    // The loader takes its limit from the sheet, so the Common File's 51 lines have to be set
    // here; a new SheetRecord starts with 141.
    sheet.Capacity = c.form == kCommonFileSlot ? kCommonFileLines : kFormSheetLines;
    LoadSheetRecords(c.form, c.bytes, sheet);
    EXPECT_EQ(sheet.LineCount, c.lineCount);
    for (int n = sheet.Capacity + 1; n <= kFormSheetLines; ++n) EXPECT_TRUE(sheet.Lines[n].Description.empty()) << n;
  }
  // The missing part of a record reads as blanks and zeros.
  SheetRecord sheet;
  LoadSheetRecords(kScheduleA, FormFile(kScheduleA, 10).substr(0, 2 * 67 + 30), sheet);
  EXPECT_EQ(sheet.Lines[3].Description, (LineRecordBytes("  3 line", 0).substr(0, 30) + Blanks(29)));
  EXPECT_EQ(sheet.Lines[3].Amount, 0);
  // Record 4 is missing altogether, yet its line holds 59 blanks rather than an empty string,
  // because the loader goes on to the capacity as if blank records followed.
  EXPECT_EQ(sheet.Lines[4].Description, Blanks(59));
  LoadSheetRecords(kScheduleA, FormFile(kScheduleA, 10).substr(0, 67) + aLine.substr(0, 63), sheet);
  EXPECT_EQ(sheet.Lines[2].Description, aLine.substr(0, 59));
  EXPECT_EQ(sheet.Lines[2].Amount, 0);  // the exponent byte is missing
}

TEST(SheetRecords, GarbageBytesAreReadWithoutHarm) {
  // The seeds are fixed, so a failing round can be repeated from its number.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    // Lengths run from 1 to 15000 bytes. The longest is almost 224 records, well past the 141
    // lines of a sheet and the 150 records a load looks at.
    std::string bytes(1 + rng() % 15000, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    for (FormIndex form : {kScheduleA, kForm1040Slot, kOrderFormSlot, kCommonFileSlot}) {
      SheetRecord sheet;
      sheet.Capacity = form == kCommonFileSlot ? kCommonFileLines : kFormSheetLines;
      LoadSheetRecords(form, bytes, sheet);
      ASSERT_LE(sheet.LineCount, sheet.Capacity);
      // The line after LineCount holds the END record when one was found, so it is checked too.
      // The minimum keeps the loop inside the sheet when no END was found and LineCount equals the
      // capacity.
      for (int n = 1; n <= std::min(sheet.LineCount + 1, sheet.Capacity); ++n) {
        ASSERT_EQ(sheet.Lines[n].Description.size(), IsTextRecord(form, n) ? 67u : 59u);
        ASSERT_TRUE(std::isfinite(sheet.Lines[n].Amount));
      }
      // What was read can be written.
      EXPECT_NO_THROW(BuildSheetRecords(form, sheet, bytes));
    }
  }
}

// The sheet ends with END in record 5, while the old file has 70 records. The Write replaces
// records 1 to 5 and copies the rest from byte 5 * 67 = 335, so the old END at 60 and the records
// behind it survive.
TEST(SheetRecords, WriteKeepsTheOldRecordsAfterTheEnd) {
  SheetRecord sheet;
  LoadSheetRecords(kScheduleA, FormFile(kScheduleA, 5), sheet);
  sheet.Lines[2].Amount = 8;
  const std::string old = FormFile(kScheduleA, 60, 10);
  const std::string written = BuildSheetRecords(kScheduleA, sheet, old);
  ASSERT_EQ(written.size(), old.size());
  EXPECT_EQ(written.substr(67, 67), LineRecordBytes("  2 line", 8));
  EXPECT_EQ(written.substr(4 * 67, 67), LineRecordBytes("END", 4.5));
  EXPECT_EQ(written.substr(5 * 67), old.substr(5 * 67));
  // A shorter old file adds nothing.
  EXPECT_EQ(BuildSheetRecords(kScheduleA, sheet, old.substr(0, 100)).size(), 5u * 67);
}

// No line holds END, so the writer goes on to the capacity: 141 records for a form and 51 for the
// Common File. Descriptions longer than their field are cut, so that each record stays 67 bytes
// and the following ones keep their place.
TEST(SheetRecords, WriteWithoutEndStopsAtTheSheetsCapacity) {
  SheetRecord sheet;
  sheet.Lines[1].Description = std::string(80, 't');  // a text line is cut to 67
  sheet.Lines[2].Description = std::string(70, 'd');  // a line record's text to 59
  sheet.Lines[2].Amount = -3;
  const std::string written = BuildSheetRecords(kScheduleA, sheet, "");
  ASSERT_EQ(written.size(), 141u * 67);
  EXPECT_EQ(written.substr(0, 67), std::string(67, 't'));
  EXPECT_EQ(written.substr(67, 67), std::string(59, 'd') + EncodeNumber(-3));
  EXPECT_EQ(written.substr(2 * 67, 67), Blanks(59) + EncodeNumber(0));  // never read: blank
  SheetRecord common;
  common.Capacity = kCommonFileLines;
  common.Lines[1].Description = "name";
  EXPECT_EQ(BuildSheetRecords(kCommonFileSlot, common, "").size(), 51u * 67);
  // The Common File's first line is written as a line record, with 59 bytes of text and then the
  // amount, where a form like Schedule A has 67 bytes of text.
  EXPECT_EQ(BuildSheetRecords(kCommonFileSlot, common, "").substr(0, 67), LineRecordBytes("name", 0));
}

TEST(SheetRecords, AnAmountTooLargeForTheLayoutIsOverflow) {
  SheetRecord sheet;
  sheet.Lines[2].Amount = 1e300;
  // A try block is used instead of EXPECT_THROW because the error number matters as well as the
  // type. The explicit failure after the call catches the case where nothing is thrown.
  try {
    BuildSheetRecords(kScheduleA, sheet, "");
    ADD_FAILURE() << "no overflow";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kOverflow);
  }
}

// Text from character 36 on does not count: 35 blanks and "text" is blank, while 34 blanks and "t"
// is not, as the letter is the 35th character.
TEST(SheetRecords, BlankDescriptionLooksAtTheFirst35Characters) {
  EXPECT_TRUE(IsBlankDescription(""));
  EXPECT_TRUE(IsBlankDescription(Blanks(59)));
  EXPECT_TRUE(IsBlankDescription(Blanks(35) + "text"));
  EXPECT_FALSE(IsBlankDescription(Blanks(34) + "t"));
}

TEST(SheetRecords, FileNamesKeepThePaddedStem) {
  InstallFormTable();
  RunOptions = RunOptionsRecord{};
  // The default drive is set to B so that the two name builders can be told apart: a data file
  // takes the drive it is given, a template takes the default one.
  RunOptions.DefaultDrive = 'B';
  EXPECT_EQ(DataFileName('A', kScheduleA, "M84"), "A:MTXSCHA .M84");
  // This stem fills all seven places, so no blank stands before the dot. The next case has a blank
  // stem, which still takes its seven places.
  EXPECT_EQ(DataFileName('C', 8, "X"), "C:MTXSCHSE.X");
  EXPECT_EQ(DataFileName('A', 10, "M84"), "A:M       .M84");
  EXPECT_EQ(TemplateFileName(kCommonFileSlot), "B:DTXCOMN .T84");
  // RunOptions is shared by the whole test program, so the changed default drive is put back for
  // the tests that follow.
  RunOptions = RunOptionsRecord{};
}

// Only the two lowest bits decide the letter. The cases with other bits set, up to -1 with all of
// them, show that the rest are masked out and not compared.
TEST(LineFlags, LetterFollowsTheTwoChangeBits) {
  ResetFormStore();
  const std::pair<int16_t, char> cases[] = {
      {AmountChangeable | DescriptionChangeable, 'B'},
      {DescriptionChangeable, 'D'},
      {AmountChangeable, 'A'},
      {0, 'N'},
      {TextOnly | BlankAfter, 'N'},
      {AmountChangeable | ShortDescription, 'A'},
      {-1, 'B'},
  };
  for (const auto& [flags, letter] : cases) {
    Flags[7] = flags;
    EXPECT_EQ(LineLetter(7), letter) << flags;
  }
  EXPECT_EQ(LineLetter(0), 'N');
  EXPECT_EQ(LineLetter(142), 'N');
  ResetFormStore();
}

// The fields are first set to values that a reset must undo, so the test doesn't pass merely
// because a new process starts with the right ones.
TEST(FormStoreReset, SheetsGetTheirCapacities) {
  FormSheet.Capacity = 3;
  CommonFile.LineCount = 9;
  FilesInUse.LastExtension = "X";
  ResetFormStore();
  EXPECT_EQ(FormSheet.Capacity, 141);
  EXPECT_EQ(CommonFile.Capacity, 51);
  EXPECT_EQ(CommonFile.LineCount, 0);
  EXPECT_EQ(FilesInUse.FormFileStem, "********");
  EXPECT_EQ(FilesInUse.CommonFileExtension, "***");
  EXPECT_EQ(FilesInUse.LastExtension, "");
}

// ---------------------------------------------------------------------------
// The commands through the headless console, drives on temporary directories.

class FormStoreCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string, and it
    // holds the real directory name afterwards.
    std::string pattern = (fs::path(::testing::TempDir()) / "qbstoreXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Each drive gets its own directory under one root, so a single walk of the root sees what a
    // command left on any of them.
    for (char d : {'A', 'B', 'C'}) {
      fs::create_directory(root_ / std::string(1, d));
      disk_.SetDrive(d, (root_ / std::string(1, d)).string());
    }
  }
  void TearDown() override {
    // The form of remove_all that takes an error code doesn't throw, so a failed clean-up cannot
    // hide the result of the test.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Files on the host carry no padding blank: "MTXSCHA.M84" is what the screen and the store name
  // "MTXSCHA .M84". A name may also start with "../" to place a file outside the drive.
  fs::path PathOf(char drive, const std::string& name) const { return root_ / std::string(1, drive) / name; }
  void Put(char drive, const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the whole file is
    // there before a command reads it.
    std::ofstream(PathOf(drive, name), std::ios::binary) << bytes;
  }
  // A missing file gives an empty string here, not an error.
  std::string Get(char drive, const std::string& name) const {
    std::ifstream in(PathOf(drive, name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names of every file under the temporary root, drives included.
  std::set<std::string> AllFiles() const {
    // Paths are relative to the root, such as "A/MTXSCHA.M84". Comparing this set before and after
    // a failed Write also reveals a leftover temporary file.
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root_))
      if (e.is_regular_file()) names.insert(fs::relative(e.path(), root_).string());
    return names;
  }
  // Whether a row seen on the screen (scrolled off or not) reads exactly so.
  bool SawRow(const std::string& row) const {
    for (const std::string& r : console_.Transcript())
      if (r == row) return true;
    return false;
  }
  bool SawText(const std::string& text) const {
    for (const std::string& r : console_.Transcript())
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
  // Keys are queued before the command runs, as it takes its answers from the queue. KeysLeft
  // being 0 afterwards shows that the command asked as many questions as the test expected.
  void Keys(const std::string& keys) { console_.Type(keys); }

  // Schedule A and its template on drive A, read into the form sheet.
  void ReadScheduleA(const std::string& file) {
    Put('A', "MTXSCHA.M84", file);
    Put('A', "DTXSCHA.T84", TemplateFile({0, 3, 2, 1}));
    Shell.CurrentForm = kScheduleA;
    // The first Enter accepts the offered drive A, the second the offered extension M84.
    Keys("{Enter}{Enter}");
    ReadFormFile();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(console_.KeysLeft(), 0u);
    ASSERT_EQ(FilesInUse.FormFileStem, "TXSCHA ");
  }

  // The console and the disk are declared before run_, which holds pointers to them. Members are
  // built in this order and destroyed in reverse, so both outlive the scope that uses them.
  HeadlessConsole console_;
  DirectoryDisk disk_;
  const RunScope run_{DeviceSet{&console_, &disk_, nullptr}};
  fs::path root_;
};

TEST_F(FormStoreCommands, ReadOfTheCommonFileLeavesTheFormSheet) {
  std::string common;
  for (int n = 1; n <= 50; ++n) common += LineRecordBytes(n == 3 ? "" : "common " + std::to_string(n), n);
  common += LineRecordBytes("END", 0);
  Put('A', "MTXCOMN.M84", common);
  Put('A', "DTXCOMN.T84", TemplateFile({3, 3, 2}));
  // The form sheet, its line count and a flag past the short template are given values, so that
  // what the Read leaves alone and what it replaces can both be seen.
  FormSheet.Lines[5] = {"kept", 9};
  FormSheet.LineCount = 7;
  Flags[100] = 77;

  Keys("{Enter}{Enter}");
  ReadFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_TRUE(SawRow(Blanks(30) + "Enter drive A, B or C A"));
  EXPECT_TRUE(SawRow(Blanks(30) + "Enter File Extension  M84"));
  EXPECT_TRUE(SawRow(Blanks(30) + "Reading A:MTXCOMN .M84 file"));

  EXPECT_EQ(CommonFile.LineCount, 50);
  EXPECT_EQ(CommonFile.Lines[1].Description, LineRecordBytes("common 1", 0).substr(0, 59));
  EXPECT_EQ(CommonFile.Lines[3].Amount, 3);  // blank, but the Common File keeps amounts
  EXPECT_EQ(CommonFile.Lines[50].Amount, 50);
  EXPECT_EQ(CommonFile.Lines[51].Description.substr(0, 3), "END");
  EXPECT_EQ(FormSheet.Lines[5].Description, "kept");
  EXPECT_EQ(FormSheet.Lines[5].Amount, 9);
  EXPECT_EQ(FormSheet.LineCount, 7);
  EXPECT_EQ(Flags[1], 3);
  EXPECT_EQ(Flags[3], 2);
  EXPECT_EQ(Flags[100], 0);  // the template replaces all 141 flags
  EXPECT_EQ(FilesInUse.CommonFileStem, "TXCOMN ");
  EXPECT_EQ(FilesInUse.CommonFileExtension, "M84");
  EXPECT_EQ(FilesInUse.FormFileStem, "********");
  EXPECT_EQ(FilesInUse.FormFileExtension, "***");
  EXPECT_EQ(FilesInUse.LastExtension, "M84");
}

TEST_F(FormStoreCommands, ReadOfAFormClearsItsSheetAndLeavesTheCommonFile) {
  CommonFile.Lines[10] = {"agi", 777};
  CommonFile.LineCount = 50;
  FormSheet.Lines[100] = {"old", 5};
  FormSheet.Lines[140] = {"old", 5};
  FormSheet.Lines[141] = {"old 141", 6};
  ReadScheduleA(FormFile(kScheduleA, 60));
  EXPECT_TRUE(SawRow(Blanks(30) + "Reading A:MTXSCHA .M84 file"));
  EXPECT_EQ(FormSheet.LineCount, 59);
  EXPECT_EQ(FormSheet.Lines[59].Amount, 59 * 1.25);
  EXPECT_EQ(FormSheet.Lines[100].Description, "");
  EXPECT_EQ(FormSheet.Lines[100].Amount, 0);
  EXPECT_EQ(FormSheet.Lines[140].Description, "");
  EXPECT_EQ(FormSheet.Lines[141].Description, "old 141");  // lines 1 to 140 are cleared
  EXPECT_EQ(CommonFile.Lines[10].Amount, 777);
  EXPECT_EQ(CommonFile.LineCount, 50);
  EXPECT_EQ(FilesInUse.FormFileExtension, "M84");
  EXPECT_EQ(FilesInUse.CommonFileStem, "********");
  EXPECT_EQ(Flags[2], 3);
  EXPECT_EQ(LineLetter(2), 'B');
  EXPECT_EQ(LineLetter(3), 'D');
  EXPECT_EQ(LineLetter(4), 'A');
  EXPECT_EQ(LineLetter(5), 'N');
}

TEST_F(FormStoreCommands, ReadOfForm1040AndTheOrderFormLeavesTextAmountsAtZero) {
  // Text records whose last bytes would read as numbers.
  std::string file;
  for (int n = 1; n < 125; ++n)
    file += IsTextRecord(kForm1040Slot, n) ? std::string(67, 'x')
                                           : LineRecordBytes(std::string("l").append(std::to_string(n)), n);
  file += TextRecordBytes("END");
  Put('A', "MTX1040.M84", file);
  // The loader itself would leave this 55, since record 119 is text. It becomes 0 because the Read
  // command clears the sheet first.
  FormSheet.Lines[119].Amount = 55;  // the tax adjustment of the last listing
  Shell.CurrentForm = kForm1040Slot;
  Keys("{Enter}{Enter}x");  // the missing template is reported
  ReadFormFile();
  EXPECT_EQ(FormSheet.LineCount, 124);
  EXPECT_EQ(FormSheet.Lines[111].Amount, 111);
  for (int n = 112; n <= 124; ++n) EXPECT_EQ(FormSheet.Lines[n].Amount, 0) << n;
  EXPECT_EQ(FormSheet.Lines[119].Description, std::string(67, 'x'));

  Put('A', "MTXORDRF.M84", std::string(67 * 5, 'x') + TextRecordBytes("END"));
  Shell.CurrentForm = kOrderFormSlot;
  Keys("{Enter}{Enter}x");
  ReadFormFile();
  EXPECT_EQ(FormSheet.LineCount, 5);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(FormSheet.Lines[n].Amount, 0) << n;
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(FormStoreCommands, WriteBackAfterTwoConfirmations) {
  const std::string old = FormFile(kScheduleA, 60, 10);
  ReadScheduleA(old);
  FormSheet.Lines[2].Amount = 8;
  // Two Enters answer drive and extension, then each of the two confirmations takes its own y.
  Keys("{Enter}{Enter}yy");
  WriteFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  const std::string question = Blanks(10) + "Do you want this file to REPLACE the file on drive A? y/N ";
  EXPECT_TRUE(SawRow(question + "y"));
  EXPECT_TRUE(SawRow(Blanks(10) + "AGAIN -"));  // rows are seen without trailing blanks
  EXPECT_TRUE(SawRow(Blanks(30) + "Writing A:MTXSCHA .M84 file"));
  const std::string written = Get('A', "MTXSCHA.M84");
  ASSERT_EQ(written.size(), old.size());
  EXPECT_EQ(written.substr(67, 67), LineRecordBytes("  2 line", 8));
  EXPECT_EQ(written.substr(0, 67), old.substr(0, 67));
  EXPECT_EQ(written.substr(2 * 67), old.substr(2 * 67));  // END at 60 and the old records after it
}

// The last three answer strings pass the first question and fail the second, so one yes is not
// enough. Enter alone counts as no.
TEST_F(FormStoreCommands, AnyAnswerButYesWritesNothing) {
  const std::string old = FormFile(kScheduleA, 8);
  for (const char* answers : {"n", "{Enter}", "{Esc}", "x", "yn", "y{Enter}", "y{Esc}"}) {
    SCOPED_TRACE(answers);
    // The file and the sheet are set up again in each round, because the round before left a
    // changed amount in memory.
    ReadScheduleA(old);
    FormSheet.Lines[2].Amount = 8;
    Keys(std::string("{Enter}{Enter}") + answers);
    WriteFormFile();
    EXPECT_EQ(console_.KeysLeft(), 0u);
    EXPECT_EQ(Get('A', "MTXSCHA.M84"), old);
    EXPECT_FALSE(SawText("Writing"));
    console_.Display().Clear();
  }
}

TEST_F(FormStoreCommands, WriteToANewFileAsksNothing) {
  ReadScheduleA(FormFile(kScheduleA, 8));
  // Drive B and a new extension typed over the offered one.
  Keys("bX1{S-Enter}");
  WriteFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_TRUE(SawRow(Blanks(30) + "NEW FILE WILL BE CREATED"));
  EXPECT_FALSE(SawText("REPLACE"));
  EXPECT_EQ(Get('B', "MTXSCHA.X1"), FormFile(kScheduleA, 8));
  EXPECT_EQ(RunOptions.DataDrive, 'B');
  // The header goes on showing the file read; the extension typed last is
  // offered next.
  EXPECT_EQ(FilesInUse.FormFileExtension, "M84");
  EXPECT_EQ(FilesInUse.LastExtension, "X1");
  console_.Display().Clear();
  // The third key answers the report of the missing file, since the new file went to drive B and
  // the question offers A again.
  Keys("{Enter}{Enter}x");
  ReadFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_TRUE(SawRow(Blanks(30) + "Enter drive A, B or C A"));
  EXPECT_TRUE(SawRow(Blanks(30) + "Enter File Extension  X1"));
  EXPECT_FALSE(SawText("Reading A:MTXSCHA .X1"));  // it is on drive B
  EXPECT_TRUE(SawText(" No file MTXSCHA .X1 on drive A"));
}

TEST_F(FormStoreCommands, DriveAndExtensionQuestions) {
  Put('C', "MTXSCHA.M84", FormFile(kScheduleA, 4));
  // The data file is on C and the template stays on A, so the answer to the drive question must
  // affect the data file only.
  Put('A', "DTXSCHA.T84", TemplateFile({1}));
  Shell.CurrentForm = kScheduleA;
  // "d" asks the drive again; an empty extension is refused once.
  Keys("dc{S-Enter}{Enter}");
  ReadFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(RunOptions.DataDrive, 'C');
  EXPECT_TRUE(SawRow(Blanks(30) + "MUST USE EXTENSION"));
  EXPECT_EQ(console_.Pauses(), 1);
  EXPECT_TRUE(SawRow(Blanks(30) + "Reading C:MTXSCHA .M84 file"));
  EXPECT_EQ(FormSheet.LineCount, 3);
}

TEST_F(FormStoreCommands, EscAtEitherQuestionDoesNothing) {
  Put('A', "MTXSCHA.M84", FormFile(kScheduleA, 4));
  Shell.CurrentForm = kScheduleA;
  FormSheet.Lines[2] = {"kept", 1};
  // Esc is pressed at the drive question, then at the extension question, each for Read and Write.
  // All four must leave the sheet, the files in use and the drive as they were.
  for (const char* keys : {"{Esc}", "{Enter}{Esc}"}) {
    for (bool write : {false, true}) {
      Keys(keys);
      write ? WriteFormFile() : ReadFormFile();
      EXPECT_EQ(console_.KeysLeft(), 0u);
      EXPECT_EQ(FormSheet.Lines[2].Description, "kept");
      EXPECT_EQ(FilesInUse.FormFileStem, "********");
      EXPECT_EQ(Get('A', "MTXSCHA.M84"), FormFile(kScheduleA, 4));
    }
  }
}

TEST_F(FormStoreCommands, MissingDataFileIsReportedAndChangesNothing) {
  Shell.CurrentForm = kScheduleA;
  FormSheet.Lines[2] = {"kept", 1};
  Keys("{Enter}{Enter}x");
  ReadFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_TRUE(SawRow(Blanks(23) + " No file MTXSCHA .M84 on drive A"));
  EXPECT_EQ(RunOptions.FileStatus, "NF");
  EXPECT_EQ(FormSheet.Lines[2].Description, "kept");
  EXPECT_EQ(FilesInUse.FormFileStem, "********");
}

TEST_F(FormStoreCommands, MissingTemplateKeepsTheFlagsAndEscGoesToTheEnd) {
  Put('A', "MTXSCHA.M84", FormFile(kScheduleA, 4));
  Shell.CurrentForm = kScheduleA;
  // The flag has a value of its own, so the test can tell a template that was not loaded from one
  // that was read as zeros.
  Flags[2] = 2;
  Keys("{Enter}{Enter}x");
  ReadFormFile();
  EXPECT_TRUE(SawRow(Blanks(23) + " No file DTXSCHA .T84 on drive A"));
  EXPECT_EQ(FormSheet.LineCount, 3);  // the data stays
  EXPECT_EQ(Flags[2], 2);
  EXPECT_EQ(FilesInUse.FormFileStem, "TXSCHA ");

  // The same report is left with Esc this time, which raises GoToEndSequence out of the Read,
  // where another key lets the command finish.
  Keys("{Enter}{Enter}{Esc}");
  EXPECT_THROW(ReadFormFile(), GoToEndSequence);
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(FormSheet.LineCount, 3);
}

TEST_F(FormStoreCommands, TemplateLoadWithoutReportRecordsTheStem) {
  Shell.CurrentForm = kCommonFileSlot;
  Flags[1] = 9;
  // The first argument suppresses the report and the second records the stem. The stem goes into
  // the form file entry even though the current slot is the Common File.
  ReadTemplate(false, true);  // missing, not reported: nothing changes
  EXPECT_EQ(Flags[1], 9);
  EXPECT_EQ(FilesInUse.FormFileStem, "********");
  EXPECT_EQ(console_.KeysLeft(), 0u);

  // A template of 5 bytes: two whole words and half of the third.
  Flags.fill(-1);
  Put('A', "DTXCOMN.T84", std::string("\x03\x00\x02\x00\x01", 5));
  ReadTemplate(false, true);
  EXPECT_EQ(Flags[1], 3);
  EXPECT_EQ(Flags[2], 2);
  EXPECT_EQ(Flags[3], 1);
  for (int n = 4; n <= 141; ++n) ASSERT_EQ(Flags[n], 0) << n;
  EXPECT_EQ(FilesInUse.FormFileStem, "TXCOMN ");

  // A longer template: only 141 words count.
  std::vector<int16_t> words(200, 1);
  Put('A', "DTXCOMN.T84", TemplateFile(words));
  ReadTemplate(true, false);
  // Flags ends at index 141, so the 59 further words of this template must be ignored rather than
  // stored past it.
  EXPECT_EQ(Flags[141], 1);
}

TEST_F(FormStoreCommands, ReadOnlyFormsAreNotWritten) {
  for (FormIndex form : {kOrderFormSlot, kAppraisalFormSlot}) {
    Shell.CurrentForm = form;
    // The single key dismisses the message. The refusal comes before the drive question, so no
    // more keys are taken.
    Keys("x");
    WriteFormFile();
    EXPECT_EQ(console_.KeysLeft(), 0u);
    EXPECT_TRUE(SawRow(Blanks(32) + " Read ONLY File"));
    EXPECT_FALSE(SawText("Enter drive"));
    EXPECT_TRUE(AllFiles().empty());
  }
}

TEST_F(FormStoreCommands, DamagedFileReadsAndWritesBack) {
  std::mt19937 rng(7);
  std::string garbage(5000, '\0');
  for (char& b : garbage) b = static_cast<char>(rng());
  ReadScheduleA(garbage);
  EXPECT_LE(FormSheet.LineCount, 141);
  Keys("{Enter}{Enter}yy");
  WriteFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  // Only a lower limit holds for all contents. An END among the records keeps the old file's tail
  // and so its size; without one the sheet is written to 141 records, 9447 bytes, which is more
  // than the 5000 read.
  EXPECT_GE(Get('A', "MTXSCHA.M84").size(), garbage.size());
}

// Extensions that are not diskette names, as typed over the offered "M84".
const char* const kUnsafeExtensions[][2] = {
    {"a/b", "a/b"},   {"../", "../"},        {"/..", "/.."},
    {"a:b", "a:b"},   {".x{S-Enter}", ".x"}, {"a b", "a b"},
    {"a\\b", "a\\b"}, {"M8*", "M8*"},        {"{Ins}1{Enter}", "1M84"},
};

TEST_F(FormStoreCommands, UnsafeExtensionAtReadIsAMissingFile) {
  // A file the blanks-dropped name would reach.
  Put('A', "MTXSCHA.AB", FormFile(kScheduleA, 4));
  // This file lies beside the drive directories, where an extension or name with "../" could lead
  // if it were passed on to the host.
  Put('A', "../MTXSCHA.M84", FormFile(kScheduleA, 4));
  Shell.CurrentForm = kScheduleA;
  for (const auto& ext : kUnsafeExtensions) {
    SCOPED_TRACE(ext[1]);
    // Emptying the last extension makes the question offer M84 again, which the typed keys in the
    // table count on: "{Ins}1{Enter}" gives "1M84" only then.
    FilesInUse.LastExtension = "";
    Keys(std::string("{Enter}") + ext[0] + "x");
    ReadFormFile();
    EXPECT_EQ(console_.KeysLeft(), 0u);
    // The extension is remembered as typed even though no file can have it.
    EXPECT_EQ(FilesInUse.LastExtension, ext[1]);
    EXPECT_TRUE(SawRow(Blanks(23) + " No file MTXSCHA ." + ext[1] + " on drive A"));
    EXPECT_EQ(RunOptions.FileStatus, "NF");
    EXPECT_EQ(FormSheet.LineCount, 0);
    EXPECT_EQ(FilesInUse.FormFileStem, "********");
  }
}

TEST_F(FormStoreCommands, UnsafeExtensionAtWriteIsBadFileName) {
  Put('A', "MTXSCHA.AB", "old");
  const std::set<std::string> before = AllFiles();
  Shell.CurrentForm = kScheduleA;
  // The sheet gets an END line with no lines before it, so it could be written, and the name alone
  // is the reason for the refusal.
  FormSheet.Lines[2] = {"END", 0};
  for (const auto& ext : kUnsafeExtensions) {
    SCOPED_TRACE(ext[1]);
    FilesInUse.LastExtension = "";
    // No key follows the extension, unlike at Read: a Write raises the error instead of showing a
    // report that waits for a key.
    Keys(std::string("{Enter}") + ext[0]);
    try {
      WriteFormFile();
      ADD_FAILURE() << "written";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, errors::kBadFileName);
    }
    EXPECT_EQ(console_.KeysLeft(), 0u);
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(Get('A', "MTXSCHA.AB"), "old");
  }
  EXPECT_FALSE(SawText("REPLACE"));
  EXPECT_FALSE(SawText("Writing"));
}

TEST_F(FormStoreCommands, SafeExtensionSignsAreAccepted) {
  ReadScheduleA(FormFile(kScheduleA, 4));
  Keys("{Enter}#_{S-Enter}");
  WriteFormFile();
  EXPECT_EQ(Get('A', "MTXSCHA.#_"), FormFile(kScheduleA, 4));
}

TEST_F(FormStoreCommands, FailedWriteLeavesTheOldFile) {
  const std::string old = FormFile(kScheduleA, 8, 3);
  ReadScheduleA(old);
  FormSheet.Lines[2].Amount = 8;
  // The failing disk is put in only after the Read, so the sheet is loaded through the working
  // one.
  testing::ScriptedDisk failing(disk_);
  Devices.Drives = &failing;
  for (int number : {errors::kDiskFull, errors::kDiskWriteProtected, errors::kDiskNotReady}) {
    failing.FailWrite = number;
    // Both confirmations are given, so the error comes from the write itself and must reach the
    // caller with its number unchanged.
    Keys("{Enter}{Enter}yy");
    try {
      WriteFormFile();
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, number);
    }
    EXPECT_EQ(console_.KeysLeft(), 0u);
    EXPECT_EQ(Get('A', "MTXSCHA.M84"), old);
  }
}

// A typed text that begins with END ("ENDO PHARMA") would end the data file
// at its line, and the lines after it would be lost at the next Read: the
// Write is refused until the line is changed, and the old file stays.
TEST_F(FormStoreCommands, LineBeginningWithEndIsNotWritten) {
  const std::string old = FormFile(kScheduleA, 8, 3);
  ReadScheduleA(old);
  ASSERT_EQ(FormSheet.LineCount, 7);
  for (int line : {2, 7}) {
    SCOPED_TRACE(line);
    const std::string kept = FormSheet.Lines[line].Description;
    FormSheet.Lines[line].Description = "ENDO PHARMA";
    // One key is enough, as the message comes before the drive and extension questions.
    Keys("x");
    WriteFormFile();
    EXPECT_EQ(console_.KeysLeft(), 0u);
    EXPECT_NE(console_.ScreenText().find("Line " + std::to_string(line) + " begins with END - change it before Write"),
              std::string::npos);
    EXPECT_EQ(Get('A', "MTXSCHA.M84"), old);
    // The description is put back because the next round and the final Write use the same sheet.
    FormSheet.Lines[line].Description = kept;
  }
  // The END line itself, after the last line, is written as before.
  Keys("{Enter}{Enter}yy");
  WriteFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  // Record 8 starts at byte 7 * 67 = 469. The END there lies beyond LineCount, so it does not
  // count as a line that blocks the Write.
  EXPECT_EQ(Get('A', "MTXSCHA.M84").substr(7 * kRecordSize, 3), "END");
}

TEST_F(FormStoreCommands, ReadOnlyOldFileIsNotReplaced) {
  // Readable but read-only, and not readable at all (then offered as new).
  for (mode_t mode : {mode_t{0444}, mode_t{0}}) {
    SCOPED_TRACE(mode);
    const std::string old = FormFile(kScheduleA, 8, 3);
    ReadScheduleA(old);
    ASSERT_EQ(chmod(PathOf('A', "MTXSCHA.M84").c_str(), mode), 0);
    const std::set<std::string> before = AllFiles();
    // An unreadable file is taken for a new one (the super-user reads all).
    const bool readable = access(PathOf('A', "MTXSCHA.M84").c_str(), R_OK) == 0;
    // A readable file brings the two questions about replacing it. One that cannot be read is
    // taken for a new file, so no confirmation keys are queued for it.
    Keys(readable ? "{Enter}{Enter}yy" : "{Enter}{Enter}");
    try {
      WriteFormFile();
      ADD_FAILURE() << "replaced";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, errors::kDiskWriteProtected);
    }
    EXPECT_EQ(console_.KeysLeft(), 0u);
    // The mode is restored before the contents are compared, since mode 0 would keep the test from
    // reading the file, and so that the next round can write it again.
    chmod(PathOf('A', "MTXSCHA.M84").c_str(), 0644);
    EXPECT_EQ(Get('A', "MTXSCHA.M84"), old);
    EXPECT_EQ(AllFiles(), before);
  }
}

TEST_F(FormStoreCommands, NamedPipeIsNoFileAndNeverBlocks) {
  // Opening a pipe for reading normally waits until someone opens it for writing, so a Read that
  // simply opened it would hang the test. It must be treated as no file.
  ASSERT_EQ(mkfifo(PathOf('A', "MTXSCHA.M84").c_str(), 0644), 0);
  Shell.CurrentForm = kScheduleA;
  Keys("{Enter}{Enter}x");
  ReadFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_TRUE(SawRow(Blanks(23) + " No file MTXSCHA .M84 on drive A"));
  EXPECT_THROW(disk_.ReadFile('A', "MTXSCHA.M84"), RunError);
}

TEST_F(FormStoreCommands, FailedReadLeavesMemory) {
  Put('A', "MTXSCHA.M84", FormFile(kScheduleA, 8));
  Shell.CurrentForm = kScheduleA;
  FormSheet.Lines[2] = {"kept", 1};
  testing::ScriptedDisk failing(disk_);
  failing.FailRead = errors::kDiskNotReady;
  Devices.Drives = &failing;
  // There is no third key: a drive error is raised, whereas a missing file is reported and waits
  // for one.
  Keys("{Enter}{Enter}");
  try {
    ReadFormFile();
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDiskNotReady);
  }
  EXPECT_EQ(FormSheet.Lines[2].Description, "kept");
  EXPECT_EQ(FilesInUse.FormFileStem, "********");
}

TEST_F(FormStoreCommands, FileSizeLimitFailsTheWriteWithoutHarm) {
  const std::string old = FormFile(kScheduleA, 5);
  ReadScheduleA(FormFile(kScheduleA, 60));
  // The smaller file replaces the one that was read, so memory has 60 records and the drive 5.
  Put('A', "MTXSCHA.M84", old);
  const std::set<std::string> before = AllFiles();
  // The file changed since the Read: the Write asks once more.
  Keys("{Enter}{Enter}yyy");

  // The new file (60 records) is larger than the limit, the old one not.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // The limit of 1000 bytes lies between the old file's 5 * 67 = 335 and the new one's 60 * 67 =
  // 4020. Only the soft limit is lowered, so the process may raise it again.
  small.rlim_cur = 1000;
  // Going over the limit sends SIGXFSZ, which by default ends the process. While it is ignored,
  // the write call returns an error that can become a RunError.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int number = 0;
  try {
    WriteFormFile();
  } catch (const RunError& e) {
    // The number is kept and checked later, so that the limit and the signal handler are restored
    // first whatever the Write does; the 0 it starts with means that nothing was raised.
    number = e.Number;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(number, errors::kDiskFull);
  EXPECT_EQ(Get('A', "MTXSCHA.M84"), old);
  EXPECT_EQ(AllFiles(), before);  // no temporary file left
}

TEST_F(FormStoreCommands, SuppliedCommonFileIsTheCompiledSource) {
  std::ifstream in(std::string(QB_SOURCE_DIR) + "/data/forms/TXCOMN.form", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Compiling the form source must give exactly two files, the data file and its template.
  std::vector<gen::GeneratedFile> files;
  std::string error;
  ASSERT_TRUE(gen::CompileFormSource("TXCOMN.form", text.str(), &files, &error)) << error;
  ASSERT_EQ(files.size(), 2u);
  for (const gen::GeneratedFile& f : files) {
    bool embedded = false;
    // Each compiled file is looked up by name among the supplied ones and compared byte for byte,
    // so an embedded copy that lags behind its source fails here.
    for (size_t i = 0; i < kSuppliedFileCount; ++i)
      if (f.Name == kSuppliedFiles[i].Name)
        embedded =
            std::string(reinterpret_cast<const char*>(kSuppliedFiles[i].Data), kSuppliedFiles[i].Size) == f.Bytes;
    EXPECT_TRUE(embedded) << f.Name;
  }

  // Installed on drive A and read as at start-up.
  InstallSuppliedFiles(disk_, 'A');
  Keys("{Enter}{Enter}");
  ReadFormFile();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(Get('A', "MTXCOMN.M84").size(), 51u * 67);
  EXPECT_EQ(CommonFile.LineCount, 50);
  EXPECT_EQ(CommonFile.Lines[51].Description, LineRecordBytes("END", 0).substr(0, 59));
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(Flags[n] & DescriptionChangeable);
    bool answer = n == 1 || n == 2 || n == 7 || n == 8;  // campaign fund answers and methods
    EXPECT_EQ((Flags[n] & AmountChangeable) != 0, answer);
    EXPECT_EQ(CommonFile.Lines[n].Amount, answer ? 1 : 0);
  }
  for (int n = 10; n <= 50; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(LineLetter(n), 'A');
    // A blank description would make a listing show the line as empty, so each of the amount lines
    // needs some text within its first 35 characters.
    EXPECT_FALSE(IsBlankDescription(CommonFile.Lines[n].Description));
    EXPECT_EQ(CommonFile.Lines[n].Amount, 0);
  }
  // A stamp line is not empty, so a listing stores its stamp there, and its
  // characters 5 to 13 are blank until it does.
  for (int n = 31; n <= 43; ++n) EXPECT_EQ(CommonFile.Lines[n].Description.substr(0, 33), Blanks(33)) << n;
}

}  // namespace
}  // namespace qb
