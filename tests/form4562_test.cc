// Form 4562 through the whole program: its supplied files on drive A, rows
// entered on its own screens, the listing on the printer and the display,
// and the form written, read back and written again byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "console/amount.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

// From the Process menu of the Common File: Form 4562 chosen and read from
// drive A with extension M84.
constexpr const char* kToForm4562 = "my4{Enter}{Enter}";
constexpr int kRecords = 47;  // 46 lines and the END record

// An amount as a screen row shows it at its end: the mask without the blank
// of a positive sign, since rows are read without trailing blanks.
std::string OnScreen(double amount) {
  std::string text = MaskAmount(amount);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Record(const std::string& bytes, int n) { return bytes.substr((n - 1) * kRecordSize, kRecordSize); }

std::string Padded(const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

TEST(Form4562Files, SuppliedFilesAreWrittenOntoDriveA) {
  ProgramHarness h;
  const std::string data = h.ReadDriveFile('A', "MTX4562.M84");
  const std::string flags = h.ReadDriveFile('A', "DTX4562.T84");
  ASSERT_EQ(data.size(), static_cast<size_t>(kRecords * kRecordSize));
  ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
  EXPECT_EQ(Record(data, kRecords).substr(0, 3), "END");
  EXPECT_EQ(Record(data, 46).substr(0, 4), "15  ");
  auto flagsOf = [&](int n) { return DecodeWord(flags.substr((n - 1) * 2, 2)); };
  // The template opens exactly the rows and the further amounts.
  for (int n = 1; n <= kTemplateRecords; ++n) {
    const bool row = (n >= 6 && n <= 8) || (n >= 13 && n <= 32) || (n >= 42 && n <= 45);
    const bool amount = n >= 33 && n <= 38;
    const int16_t open = flagsOf(n) & (AmountChangeable | DescriptionChangeable);
    EXPECT_EQ(open, row ? AmountChangeable | DescriptionChangeable : amount ? AmountChangeable : 0) << n;
  }
  // Every asset row carries its marks, so it is never an empty line.
  for (int n : {13, 24, 31, 42, 45}) EXPECT_FALSE(IsBlankDescription(Record(data, n).substr(0, 59))) << n;
}

class Form4562Program : public ::testing::Test {
 protected:
  void SetUp() override {
    Keys.Type(kToProcessMenu);
    Keys.Type(kToForm4562);
  }

  void Type(const std::string& keys) { Keys.Type(keys); }
  bool Printed(const std::string& text) const { return Harness.Printer.Text().find(text) != std::string::npos; }

  // An amortization row, an ACRS row, an expense row and a further amount,
  // through the Change command.
  void TypeRows() {
    Type("c");
    Type(
        "42{S-Enter}"
        "OFFICE LEASE{S-Enter}"
        "07/01/84"
        "12,000{S-Enter}"
        "178{S-Enter}"
        "60 mo"
        "1200{S-Enter}");
    Type(
        "13{S-Enter}"
        "20000{S-Enter}"
        "3 yrs{S-Enter}"
        "ACRS{S-Enter}"
        "5000{S-Enter}");
    Type(
        "6{S-Enter}"
        "USED TRUCK{S-Enter}"
        "8000{S-Enter}"
        "6000{S-Enter}"
        "x");
    Type(
        "33{S-Enter}"
        "700{S-Enter}"
        "x");
    Type("{Esc}");
  }

  ProgramHarness Harness;
  HeadlessConsole& Keys = Harness.Console;
};

const std::string kLeaseRow = "OFFICE LEASE           |07/01/84|12,000   |178      |60 mo ";
const std::string kAcrsRow = "3a  3-year property    |  1984  |20000    |3 yrs    |ACRS  ";

TEST_F(Form4562Program, RowsEnteredAreListedOnThePrinter) {
  TypeRows();
  Type(
      "p"
      "p0"
      "w"
      "x");
  Harness.Run();
  EXPECT_TRUE(Printed("\n B 42" + kLeaseRow + MaskAmount(1200) + " \n"));
  EXPECT_TRUE(Printed("\n B 13" + kAcrsRow + MaskAmount(5000) + " \n"));
  EXPECT_TRUE(Printed("\n B  6" + Padded("USED TRUCK", 48) + "|8000      " + MaskAmount(6000) + " \n"));
  EXPECT_TRUE(Printed("\n N 11A. Class of property   |B. Date |C. Cost  |D. Period|E Met'd F Deduct'n\n"));
  // The expense deduction is limited to 5,000; the total adds the ACRS row
  // and the further amount.
  EXPECT_TRUE(Printed(Padded(" N  92   Total expense deduction (not more than $5,000)", 64) + MaskAmount(5000)));
  EXPECT_TRUE(Printed(Padded(" N 3913  Total (lines 2 to 12). Enter on your return", 64) + MaskAmount(10700)));
  EXPECT_TRUE(Printed(Padded(" N 4615  Total amortization. Enter on other deductions line", 64) + MaskAmount(1200)));
  EXPECT_TRUE(Printed("For Paperwork Reduction Act Notice, see Form 1040 Instructions"));
  EXPECT_EQ(CommonFile.Lines[43].Description.substr(0, 13), "MTX4562 .M84 ");
}

TEST_F(Form4562Program, IrsLayoutOnTheDisplay) {
  TypeRows();
  Type(
      "p"
      "d0"
      "i"
      "x");
  Harness.Run();
  EXPECT_TRUE(Harness.Saw(Padded("Form 4562          Depreciation and Amortization", 54) + "      1984 * 67"));
  EXPECT_TRUE(Harness.Saw("(Form 1040)" + std::string(39, ' ') + "OMB 1545-0172 Page 1"));
  EXPECT_TRUE(Harness.Saw(" N 41A. Description         |B. Date |C. Cost  |D. Code  |E P/Pct F Amort'tn"));
  EXPECT_TRUE(Harness.Saw(" B 42" + kLeaseRow + OnScreen(1200)));
  EXPECT_EQ(Harness.Printer.Text(), "");
}

TEST_F(Form4562Program, WrittenReadBackAndWrittenAgainByteForByte) {
  TypeRows();
  Type(
      "p"
      "p0"
      "w"
      "x");
  Type(
      "w"
      "{Enter}{Enter}"
      "y"
      "y");
  Type(
      "r"
      "{Enter}{Enter}");
  Type(
      "w"
      "{Enter}"
      "M85");
  Harness.Run();
  const std::string first = Harness.ReadDriveFile('A', "MTX4562.M84");
  const std::string again = Harness.ReadDriveFile('A', "MTX4562.M85");
  ASSERT_EQ(first.size(), static_cast<size_t>(kRecords * kRecordSize));
  EXPECT_EQ(again, first);
  EXPECT_EQ(Record(first, 42), kLeaseRow + EncodeNumber(1200));
  EXPECT_EQ(Record(first, 13), kAcrsRow + EncodeNumber(5000));
  EXPECT_EQ(Record(first, 6), Padded("USED TRUCK", 48) + "|8000      " + EncodeNumber(6000));
  // The totals the listing computed are written with the form.
  EXPECT_EQ(DecodeNumber(Record(first, 39).substr(59, 8)), 10700);
  EXPECT_EQ(Record(first, kRecords).substr(0, 3), "END");
  // The sheet read back holds the row as entered.
  EXPECT_EQ(FormSheet.Lines[42].Description, kLeaseRow);
  EXPECT_EQ(FormSheet.Lines[42].Amount, 1200);
}

}  // namespace
}  // namespace qb
