// Form 2441 through the whole program: its supplied files on drive A, the
// count, the yes/no boxes and the amounts changed, the listing on the
// printer and the display with the credit passed to Form 1040, and the form
// written, read back and written again byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "calc/cross_form.h"
#include "console/amount.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kToProcessMenu;
using testing::ProgramHarness;

// From the Process menu of the Common File: Form 2441 chosen and read from
// drive A with extension M84.
constexpr const char* kToForm2441 = "my2{Enter}{Enter}";
constexpr int kRecords = 15;  // 14 lines and the END record

// An amount as a screen row shows it at its end: the mask without the blank
// of a positive sign, since rows are read without trailing blanks.
std::string OnScreen(double amount) {
  std::string text = MaskAmount(amount);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Record(const std::string& bytes, int n) { return bytes.substr((n - 1) * kRecordSize, kRecordSize); }

class Form2441Program : public ::testing::Test {
 protected:
  void SetUp() override {
    Keys.Type(kToProcessMenu);
    Keys.Type(kToForm2441);
  }

  void Type(const std::string& keys) { Keys.Type(keys); }
  bool Printed(const std::string& text) const { return Harness.Printer.Text().find(text) != std::string::npos; }

  // Two persons, the first question answered yes, expenses of 6,000 and
  // earned incomes of 20,000 and 3,000.
  void TypeTheForm() {
    Type("c");
    Type(
        "2{S-Enter}"
        "2"
        "x");
    Type(
        "3{S-Enter}"
        "y"
        "x");
    Type(
        "6{S-Enter}"
        "6000{S-Enter}"
        "x");
    Type(
        "7{S-Enter}"
        "20000{S-Enter}"
        "x");
    Type(
        "8{S-Enter}"
        "3000{S-Enter}"
        "x");
    Type("{Esc}");
  }

  ProgramHarness Harness;
  HeadlessConsole& Keys = Harness.Console;
};

TEST(Form2441Files, SuppliedFilesAreWrittenOntoDriveA) {
  ProgramHarness h;
  const std::string data = h.ReadDriveFile('A', "MTX2441.M84");
  const std::string flags = h.ReadDriveFile('A', "DTX2441.T84");
  ASSERT_EQ(data.size(), static_cast<size_t>(kRecords * kRecordSize));
  ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
  EXPECT_EQ(Record(data, kRecords).substr(0, 3), "END");
  // The template opens the count, the boxes and the entered amounts.
  for (int n = 1; n <= kTemplateRecords; ++n) {
    const bool entered = n == 2 || n == 3 || n == 4 || n == 6 || n == 7 || n == 8 || n == 13;
    const int16_t open = DecodeWord(flags.substr((n - 1) * 2, 2)) & (AmountChangeable | DescriptionChangeable);
    EXPECT_EQ(open, entered ? AmountChangeable : 0) << n;
  }
}

TEST_F(Form2441Program, CreditListedOnThePrinterAndTakenByForm1040) {
  TypeTheForm();
  Type(
      "p"
      "p0"
      "w"
      "x");
  // Form 1040 listed after it takes the credit as its line 41.
  Type(
      "my1{Enter}{Enter}"
      "p"
      "p0"
      "w"
      "n"
      "{Enter}"
      "x");
  Harness.Run();
  EXPECT_TRUE(Harness.Saw("Enter number"));
  EXPECT_TRUE(Harness.Saw("Yes or No"));
  // No adjusted gross income was posted yet: 30 percent of the smaller
  // income.
  EXPECT_TRUE(
      Printed("\n A  2" + Desc("1   Number of qualifying persons who were cared for in 1984") + MaskAmount(2) + " \n"));
  EXPECT_TRUE(Printed("\n A  3" + Desc("    Were the care payments subject to social security tax?") + "[YES][   ]\n"));
  EXPECT_TRUE(Printed("\n A  4" + Desc("    If yes, have you filed the employment tax returns due?") + "[   ][NO ]\n"));
  EXPECT_TRUE(
      Printed("\n A  6" + Desc("2   Qualified expenses you incurred and paid in 1984") + MaskAmount(4800) + " \n"));
  EXPECT_TRUE(
      Printed("\n N 11" + Desc("5   Percentage from the table for adjusted gross income") + MaskAmount(30) + " \n"));
  EXPECT_TRUE(Printed("\n N 14" + Desc("8   Credit. Add lines 6 and 7. Enter on Form 1040, line 41") + MaskAmount(900) +
                      " \n"));
  EXPECT_EQ(CommonAmount(kCommonChildCareCredit), 900);
  EXPECT_EQ(CommonFile.Lines[42].Description.substr(0, 13), "MTX2441 .M84 ");
  EXPECT_EQ(FormSheet.Lines[75].Amount, 900);
}

TEST_F(Form2441Program, WrittenReadBackAndWrittenAgainByteForByte) {
  TypeTheForm();
  Type(
      "p"
      "d0"
      "i"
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
  EXPECT_TRUE(Harness.Saw("Form 2441 Credit for Child and Dependent Care Expenses      1984 * 23"));
  EXPECT_TRUE(
      Harness.Saw(" N 14" + Desc("8   Credit. Add lines 6 and 7. Enter on Form 1040, line 41") + OnScreen(900)));
  const std::string first = Harness.ReadDriveFile('A', "MTX2441.M84");
  ASSERT_EQ(first.size(), static_cast<size_t>(kRecords * kRecordSize));
  EXPECT_EQ(Harness.ReadDriveFile('A', "MTX2441.M85"), first);
  auto amount = [&](int n) { return DecodeNumber(Record(first, n).substr(59, 8)); };
  EXPECT_EQ(amount(2), 2);
  EXPECT_EQ(amount(3), 1);
  EXPECT_EQ(amount(6), 4800);
  EXPECT_EQ(amount(14), 900);
  EXPECT_EQ(FormSheet.Lines[14].Amount, 900);
}

}  // namespace
}  // namespace qb
