// The worksheets for Form 1040 lines 17b, 20b and 21b through the whole
// program: chosen with keys 7, 8 and 9, read from drive A, changed (amounts
// and the filing-status boxes), listed on the display and the printer in
// both layouts, written back and read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "console/amount.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

// The listing's end: the rest of the page, the page foot and the form feed.
std::vector<std::string> PageEnd(const std::string& margin, int pageLines) {
  std::vector<std::string> lines(1 + 58 - pageLines, "");
  lines.push_back(margin + "       For Paperwork Reduction Act Notice, see Form 1040 Instructions");
  lines.push_back(margin + "QBX84.8");
  lines.push_back("\f");
  return lines;
}

class WorksheetProgram : public ::testing::Test {
 protected:
  // From the start to the Process menu of the worksheet of the menu key,
  // read from drive A with extension M84.
  void Choose(char key) {
    Harness.Type(kToProcessMenu);
    Harness.Type(std::string("my") + key + "{Enter}{Enter}");
  }
  void Type(const std::string& keys) { Harness.Type(keys); }
  void Run() { Harness.Run(); }

  std::vector<std::string> Printed() const { return testing::SplitLines(Harness.Printer.Text()); }
  bool Saw(const std::string& text) const { return Harness.Saw(text); }

  // An amount line of a listing: label, the 59-character description, the
  // amount and a blank.
  static std::string AmountLine(const std::string& label, const std::string& text, double amount) {
    return label + testing::Desc(text) + MaskAmount(amount) + " ";
  }
  // Whether the screen showed the amount line (screen rows end without
  // their trailing blanks).
  bool SawAmountLine(const std::string& label, const std::string& text, double amount) const {
    std::string line = label + testing::Desc(text) + MaskAmount(amount);
    line.erase(line.find_last_not_of(' ') + 1);
    return Saw(line);
  }

  ProgramHarness Harness;
};

TEST_F(WorksheetProgram, Worksheet17bOnThePrinterInWorkLayout) {
  Choose('7');
  Type(
      "c"
      "2{Enter}"
      "12000{S-Enter}"
      "x"
      "{Enter}"
      "4000{S-Enter}"
      "x"
      "5{Enter}"
      "6000{S-Enter}"
      "x"
      "{Enter}"
      "1500.5{S-Enter}"
      "x"
      "{Esc}");
  Type(
      "p"
      "p2"
      "w"
      "x");
  Run();
  const std::string m = "  ";
  std::vector<std::string> expected = {
      m + "01-15-1985 10:30:00 TXWS17B M84 TXCOMN  M84 WORK COPY",
      m + "WORKSHEET         Other Pensions and Annuities        " + std::string(6, ' ') + "1984 * 00",
      m + "(Form 1040)" + std::string(39, ' ') + "Line 17b     " + " Page 1 ",
      "",
      m + std::string(41, ' ') + " SSN " + std::string(11, ' '),
      "",
      m + AmountLine(" A  2", "1   Your cost (investment) in the pension or annuity", 12000),
      m + AmountLine(" A  3", "2   Part of the cost recovered tax free before 1984", 4000),
      m + AmountLine(" N  4", "3   Cost not yet recovered. Subtract line 2 from line 1", 8000),
      "",
      m + AmountLine(" A  5", "4   Total received in 1984 (Form 1040, line 17a)", 6000),
      m + AmountLine(" A  6", "5   Part of line 4 that is a tax-free return of cost", 1500.5),
      m + AmountLine(" N  7", "6   Taxable amount. Line 4 less line 5 (1040, line 17b)", 4499.5),
  };
  // Header 4, name 2, six lines and the empty line after line 4.
  for (const std::string& line : PageEnd(m, 13)) expected.push_back(line);
  EXPECT_EQ(Printed(), expected);
  EXPECT_EQ(CommonAmount(kCommonOtherPensionsReceived), 6000);
  EXPECT_EQ(CommonAmount(kCommonOtherPensionsTaxable), 4499.5);
}

TEST_F(WorksheetProgram, Worksheet20bBoxesOnThePrinterInIrsLayout) {
  Choose('8');
  Type(
      "c"
      "3{Enter}"
      "y"
      "x"
      "6{Enter}"
      "20000{S-Enter}"
      "x"
      "{Esc}");
  Type(
      "p"
      "p0"
      "i"
      "x");
  Run();
  const std::vector<std::string> printed = Printed();
  ASSERT_GE(printed.size(), 12u);
  EXPECT_EQ(printed[0], "WORKSHEET         Unemployment Compensation           " + std::string(6, ' ') + "1984 * 00");
  EXPECT_EQ(printed[1], "(Form 1040)" + std::string(39, ' ') + "Line 20b      Page 1 ");
  // No labels on the printer in IRS layout; the boxes show their marks and
  // no amount.
  EXPECT_EQ(printed[3], std::string(41, ' ') + " SSN " + std::string(11, ' '));
  EXPECT_EQ(printed[5], testing::Desc("    [   ] Single, head of household, widow(er)     $12,000"));
  EXPECT_EQ(printed[6], testing::Desc("    [CHK] Married filing a joint return            $18,000"));
  EXPECT_EQ(printed[8], testing::Desc("    [   ] Married filing separately, lived apart   $12,000"));
  EXPECT_EQ(printed[9], "");
  EXPECT_EQ(printed[10],
            testing::Desc("1   Unemployment compensation received (Form 1099-G)") + MaskAmount(20000) + " ");
  // No income from Form 1040: line 14 is 20,000 less the joint base amount
  // 18,000; half of it is taxable.
  auto shows = [&](const std::string& text, double amount) {
    const std::string line = testing::Desc(text) + MaskAmount(amount) + " ";
    for (const std::string& p : printed)
      if (p == line) return true;
    return false;
  };
  EXPECT_TRUE(shows("8   Base amount of the box checked above", 18000));
  EXPECT_TRUE(shows("9   Subtract line 8 from line 7 (not less than zero)", 2000));
  EXPECT_TRUE(shows("10  One half of line 9", 1000));
  EXPECT_TRUE(shows("11  Taxable amount. Line 3 or 10, the smaller (line 20b)", 1000));
  EXPECT_EQ(printed.back(), "\f");
  EXPECT_FALSE(Saw("Check Box Error"));
  EXPECT_EQ(CommonAmount(kCommonUnemploymentReceived), 20000);
  EXPECT_EQ(CommonAmount(kCommonUnemploymentTaxable), 1000);
}

TEST_F(WorksheetProgram, Worksheet20bChangedListedWrittenAndReadBack) {
  Choose('8');
  Type(
      "c"
      "2{Enter}"
      "y"
      "x"
      "6{Enter}"
      "15000{S-Enter}"
      "x"
      "{Enter}"
      "500{S-Enter}"
      "x"
      "{Esc}");
  Type(
      "p"
      "{Enter}{Enter}"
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
  Run();
  // On the display: the labels, the box mark and the amounts.
  EXPECT_TRUE(Saw("   A  2    [CHK] Single, head of household, widow(er)     $12,000"));
  EXPECT_TRUE(Saw("   A  3    [   ] Married filing a joint return"));
  EXPECT_TRUE(SawAmountLine("   N  8", "3   Subtract line 2 from line 1 (Form 1040, line 20a)", 14500));
  // 14,500 less 12,000; half of it.
  EXPECT_TRUE(SawAmountLine("   N 17", "11  Taxable amount. Line 3 or 10, the smaller (line 20b)", 1250));
  EXPECT_EQ(CommonAmount(kCommonUnemploymentRepaid), 500);

  const std::string bytes = Harness.ReadDriveFile('A', "MTXWS20B.M84");
  ASSERT_EQ(bytes.size(), 18u * 67u);
  auto amount = [&](int record) { return DecodeNumber(bytes.substr((record - 1) * 67 + 59, 8)); };
  auto text = [&](int record) { return bytes.substr((record - 1) * 67, 67); };
  EXPECT_EQ(amount(2), 1);
  EXPECT_EQ(amount(6), 15000);
  EXPECT_EQ(amount(17), 1250);
  EXPECT_EQ(text(2).substr(0, 10), "    [CHK] ");
  EXPECT_EQ(text(18).substr(0, 3), "END");

  // Read again: the sheet holds what was written.
  EXPECT_EQ(FormSheet.LineCount, 17);
  EXPECT_EQ(FormSheet.Lines[2].Amount, 1);
  EXPECT_EQ(FormSheet.Lines[7].Amount, 500);
  EXPECT_EQ(FormSheet.Lines[17].Amount, 1250);
  EXPECT_EQ(FormSheet.Lines[2].Description.substr(4, 5), "[CHK]");
}

TEST_F(WorksheetProgram, BoxChangeOffersTheCheckBoxAndEscKeepsIt) {
  Choose('9');
  Type(
      "c"
      "3{Enter}"
      "y"
      "x"
      "3{Enter}"
      "{Esc}"
      "{Esc}");
  Run();
  // The box line in 48 characters and the box, before and after the answer.
  const std::string shown = " A  3" + testing::Desc("    [   ] Married filing a joint return").substr(0, 48);
  EXPECT_TRUE(Saw(shown + "[   ]"));
  EXPECT_TRUE(Saw(shown + "[CHK]"));
  EXPECT_TRUE(Saw("Check [Box]? Yes or No"));
  EXPECT_EQ(FormSheet.Lines[3].Amount, 1);
}

TEST_F(WorksheetProgram, Worksheet21bPostsBenefitsAndInterest) {
  Choose('9');
  Type(
      "c"
      "5{Enter}"
      "y"
      "x"
      "6{Enter}"
      "30000{S-Enter}"
      "x"
      "10{Enter}"
      "16000{S-Enter}"
      "x"
      "{Esc}");
  Type(
      "p"
      "{Enter}{Enter}"
      "i"
      "x");
  Run();
  // Half the benefits 15,000 and the interest 16,000 are 6,000 above the
  // base amount 25,000: 3,000 of the benefits are taxable.
  EXPECT_TRUE(Saw("    A  5    [CHK] Married filing separately, lived apart   $25,000"));
  EXPECT_TRUE(SawAmountLine("    N 11", "5   Add lines 2, 3 and 4", 31000));
  EXPECT_TRUE(SawAmountLine("    N 18", "11  Taxable amount. Line 2 or 10, the smaller (line 21b)", 3000));
  EXPECT_EQ(CommonAmount(kCommonSocialSecurityReceived), 30000);
  EXPECT_EQ(CommonAmount(kCommonSocialSecurityTaxable), 3000);
  EXPECT_EQ(CommonAmount(kCommonTaxExemptInterest), 16000);
}

TEST_F(WorksheetProgram, NoBoxCheckedGivesTheNoticeAndTheListingGoesOn) {
  Choose('8');
  Type(
      "p"
      "{Enter}{Enter}"
      "w"
      "x");
  Run();
  EXPECT_TRUE(Saw(std::string(32, ' ') + " Check Box Error"));
  EXPECT_TRUE(SawAmountLine("   N 13", "8   Base amount of the box checked above", 0));
  EXPECT_TRUE(Saw("Press any key to continue"));
}

TEST(SuppliedWorksheetsAndSideForms, StartUpWritesThemOntoDriveA) {
  ProgramHarness h;
  for (const char* stem : {"TXWS17B", "TXWS20B", "TXWS21B", "TXORDRF", "TXAPVAL"}) {
    const std::string data = h.ReadDriveFile('A', std::string("M") + stem + ".M84");
    EXPECT_FALSE(data.empty()) << stem;
    EXPECT_EQ(data.size() % 67, 0u) << stem;
    EXPECT_EQ(data.substr(data.size() - 67, 3), "END") << stem;
    EXPECT_EQ(h.ReadDriveFile('A', std::string("D") + stem + ".T84").size(), 282u) << stem;
  }
}

}  // namespace
}  // namespace qb
