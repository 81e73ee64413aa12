// Form 1040 through the whole program: chosen with key 1, read from drive
// A, changed on its change screen, listed on the display and the printer in
// both layouts, printed front and back onto the pre-printed form, and
// written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "console/amount.h"
#include "platform/headless_console.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

const std::string kRuler = "_________1_________2_________3_________4_________5_________6_________7_________";
// From the Process menu of the Common File: Form 1040 chosen and read from
// drive A with extension M84.
constexpr const char* kToForm1040 = "my1{Enter}{Enter}";

class Form1040Program : public ::testing::Test {
 protected:
  void SetUp() override {
    Keys.Type(kToProcessMenu);
    Keys.Type(kToForm1040);
  }

  void Type(const std::string& keys) { Keys.Type(keys); }
  void Run() { Harness.Run(); }

  // The printed text in lines; a form feed is a line "\f".
  std::vector<std::string> PrintedLines() const { return testing::SplitLines(Harness.Printer.Text()); }
  // The printed pages: the lines between form feeds.
  std::vector<std::vector<std::string>> PrintedPages() const {
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : PrintedLines()) {
      if (line == "\f") {
        pages.emplace_back();
      } else {
        pages.back().push_back(line);
      }
    }
    if (pages.back().empty()) pages.pop_back();
    return pages;
  }
  bool Printed(const std::string& text) const { return Harness.Printer.Text().find(text) != std::string::npos; }
  bool Saw(const std::string& text) const {
    for (const std::string& row : Keys.Transcript())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  std::string Row(int row) { return Keys.Display().RowTrimmed(row); }

  // A few figures on the return: single, yourself, wages 30,000, withheld
  // 6,000; changed through the Change command.
  void TypeAReturn() {
    Type(
        "c"
        "3{Enter}"
        "y"
        "x");  // box 1, single
    Type(
        "9{S-Enter}"
        "y"
        "x");  // 6a yourself
    Type(
        "15{S-Enter}"
        "2"
        "x");  // 6c, two children
    Type(
        "23{S-Enter}"
        "30000{S-Enter}"
        "x");  // wages
    Type(
        "97{S-Enter}"
        "6000{S-Enter}"
        "x");  // withheld
    Type(
        "121"
        "SMITH TAX SERVICE{S-Enter}"
        "x");
    Type("{Esc}");
  }

  ProgramHarness Harness;
  HeadlessConsole& Keys = Harness.Console;
};

TEST_F(Form1040Program, WorkCopyOnThePrinterInThreePages) {
  TypeAReturn();
  Type(
      "p"
      "p2"
      "w"
      "n"
      "{Enter}"
      "x");
  Run();
  const std::vector<std::vector<std::string>> pages = PrintedPages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0][0].substr(0, 22), "  01-15-1985 10:30:00 ");
  EXPECT_NE(pages[0][0].find("TX1040  M84 TXCOMN  M84 WORK COPY"), std::string::npos);
  EXPECT_EQ(pages[0][1], "  Form 1040       U.S. Individual Income Tax Return        1984       Page 1 ");
  EXPECT_EQ(pages[1][1], "  Form 1040       U.S. Individual Income Tax Return        1984       Page 2 ");
  // Page 1 ends after line 29 (sheet line 52), page 2 after line 64 (104).
  EXPECT_NE(pages[0][pages[0].size() - 4].find(" A 5229  Alimony paid"), std::string::npos);
  EXPECT_EQ(pages[0][pages[0].size() - 2], "                      Form 1040   continues on Page 2 ");
  EXPECT_NE(pages[1][pages[1].size() - 5].find(" N10464  Add lines 57 through 63"), std::string::npos);
  // No page is longer than Form 1040's 60 lines and its foot.
  for (const auto& page : pages) EXPECT_LE(page.size(), 64u);

  EXPECT_TRUE(Printed("   A  31   [CHK] Single"));
  EXPECT_TRUE(Printed(" N 216e  Total number of exemptions claimed                     [ 3 ]"));
  // Taxable income 27,000, Schedule X: 4,115 + 30% of 3,500.
  EXPECT_TRUE(Printed(" N 6437  Taxable income. Subtract line 36 from line 35            27,000.00 "));
  EXPECT_TRUE(Printed(" N 6538  Tax                                                       5,165.00 "));
  EXPECT_TRUE(Printed(" N10766  Amount of line 65 to be REFUNDED TO YOU                     835.00 "));
  EXPECT_TRUE(Printed("   D121SMITH TAX SERVICE"));
  // The processing stamps close the work copy.
  EXPECT_TRUE(Printed("         MTX1040 .M84 01-15-1985 10:30:00"));
  EXPECT_EQ(CommonDescription(41).substr(0, 32), "MTX1040 .M84 01-15-1985 10:30:00");
}

TEST_F(Form1040Program, IrsLayoutOnThePrinterInTwoPagesEndingAtLine123) {
  TypeAReturn();
  Type(
      "p"
      "p0"
      "i"
      "n"
      "{Enter}"
      "x");
  Run();
  const std::vector<std::vector<std::string>> pages = PrintedPages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][0], "Form 1040       U.S. Individual Income Tax Return        1984      ");
  EXPECT_EQ(pages[0][3].substr(0, 12), "            ");
  // The page ends after printed line 32 (sheet line 56).
  EXPECT_EQ(pages[0][pages[0].size() - 2], "                    Form 1040   continues on Page 2 ");
  EXPECT_NE(pages[1][0].find("Form 1040       U.S. Individual"), std::string::npos);
  EXPECT_EQ(pages[1].back(), "Preparer's social security no. and E.I. no.:" + std::string(23, ' '));
  EXPECT_EQ(pages[1][pages[1].size() - 3], "SMITH TAX SERVICE" + std::string(50, ' '));
  for (const auto& page : pages) EXPECT_LE(page.size(), 64u);

  EXPECT_TRUE(Printed("6a  [CHK] Yourself [   ] 65 or over [   ] Blind            [ 1 ]"));
  EXPECT_TRUE(Printed("38  Tax from [CHK] Table [   ] Sch XYZ [   ] Sch G       38 " + MaskAmount(5165) + "\n"));
  EXPECT_FALSE(Printed("WORK COPY"));
  // No stamp in IRS layout.
  EXPECT_EQ(CommonDescription(41).substr(0, 4), "    ");
}

TEST_F(Form1040Program, IrsLayoutOnTheDisplay) {
  TypeAReturn();
  Type(
      "p"
      "{Enter}{Enter}"
      "i"
      "n"
      "{Enter}"
      "x");
  Run();
  EXPECT_TRUE(
      Saw("  A  9"
          "6a  [CHK] Yourself [   ] 65 or over [   ] Blind            [ 1 ]"));
  EXPECT_TRUE(
      Saw("  N 66"
          "38  Tax from [CHK] Table"));
  EXPECT_FALSE(Saw("  A 10"));
  EXPECT_EQ(Harness.Printer.Text(), "");
}

TEST_F(Form1040Program, PrintedFormFrontAndBackThenTheProcessMenu) {
  TypeAReturn();
  // Work layout answered, then the printed form: the IRS layout with 3 more
  // blanks of margin.
  Type(
      "p"
      "p2"
      "w"
      "y"
      "{Enter}"
      "f"
      "{Enter}"
      "b"
      "{Enter}"
      "{Esc}");
  Run();
  EXPECT_TRUE(Saw("Adjust tax amount? +/-"));
  EXPECT_TRUE(Saw("Print front or back of Form 1040 or skip next form? f/b/s"));
  const std::vector<std::vector<std::string>> pages = PrintedPages();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 65u);
  ASSERT_EQ(pages[1].size(), 65u);
  EXPECT_EQ(pages[0][0], kRuler);
  EXPECT_EQ(pages[1][0], kRuler);
  EXPECT_EQ(pages[0][15], std::string(5 + 11, ' ') + "XX" + std::string(58, ' '));
  EXPECT_EQ(pages[0][21], std::string(5 + 11, ' ') + "XX" + std::string(58, ' '));
  EXPECT_EQ(pages[0][22], std::string(5 + 68, ' ') + " 1 ");
  EXPECT_EQ(pages[0][24].substr(5 + 68, 2), " 2");
  EXPECT_EQ(pages[0][30], std::string(5 + 59, ' ') + MaskAmount(30000));
  EXPECT_EQ(pages[1][16], std::string(5 + 59, ' ') + MaskAmount(5165));
  EXPECT_EQ(pages[1][51], std::string(5 + 59, ' ') + MaskAmount(835));
  EXPECT_EQ(pages[1][64], "     QBX84.8 0000");
  // Esc at the menu ends the listing: straight back to the Process menu,
  // no stamp.
  EXPECT_EQ(Row(1), std::string(35, ' ') + "PROCESS MENU");
  EXPECT_EQ(CommonDescription(41).substr(0, 4), "    ");
}

TEST_F(Form1040Program, EscAtThePrintedFormMenuPrintsNothing) {
  Type(
      "p"
      "p0"
      "i"
      "y"
      "{Enter}"
      "{Esc}");
  Run();
  EXPECT_EQ(Harness.Printer.Text(), "");
  EXPECT_EQ(Row(1), std::string(35, ' ') + "PROCESS MENU");
}

TEST_F(Form1040Program, ChangedReturnIsWrittenBack) {
  TypeAReturn();
  Type(
      "p"
      "{Enter}{Enter}"
      "w"
      "n"
      "{Enter}"
      "x");
  Type(
      "w"
      "{Enter}{Enter}"
      "y"
      "y");
  Run();
  EXPECT_TRUE(Saw("   A 237   Wages, salaries, tips, etc.                              30,000.00"));
  const std::string bytes = Harness.ReadDriveFile('A', "MTX1040.M84");
  ASSERT_EQ(bytes.size(), 124u * 67u);
  auto amount = [&](int record) { return DecodeNumber(bytes.substr((record - 1) * 67 + 59, 8)); };
  auto text = [&](int record) { return bytes.substr((record - 1) * 67, 67); };
  EXPECT_EQ(amount(3), 1);
  EXPECT_EQ(amount(9), 1);
  EXPECT_EQ(amount(15), 2);
  EXPECT_EQ(amount(23), 30000);
  EXPECT_EQ(amount(65), 5165);
  EXPECT_EQ(text(3).substr(0, 16), "1   [CHK] Single");
  EXPECT_EQ(text(117).substr(32, 15), "Date 01-15-1985");
  EXPECT_EQ(text(121).substr(0, 17), "SMITH TAX SERVICE");
  EXPECT_EQ(text(124).substr(0, 3), "END");
}

}  // namespace
}  // namespace qb
