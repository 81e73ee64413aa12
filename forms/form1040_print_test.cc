// Tests of the print onto the pre-printed Form 1040: both sides row by row
// for a filled-in return, the margin and the ruler, the marks that depend on
// the figures, the menu's skip and Esc, and the key check within a side.
#include "forms/form1040_print.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/amount.h"
#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"

namespace qb {
namespace {

// Prepares a return in memory, prints one side of it through the real menu with scripted keys, and
// compares the captured lines with rows built independently. Entries go in first, ComputeForm1040
// turns them into results, PrintedForm then sets the margin and opens the channel, and only after
// that may expected rows be built, since they read the margin and the computed lines. Expected
// amounts mostly come from the stored lines, so these tests mainly hold position and layout, not
// tax arithmetic. The ruler is spelt out here rather than taken from kAlignmentRuler, so a change
// to the printed ruler shows as a failure.
const std::string kRuler = "_________1_________2_________3_________4_________5_________6_________7_________";

using Placed = std::initializer_list<std::pair<int, std::string>>;

// Buffer, Amount and Middle mirror the three row layouts of the print: the full buffer, an amount
// after position 59 and an amount after position 44. They take the margin at the moment of the
// call, so a row built before PrintedForm would carry the wrong one.
class IrsForm1040 : public Form1040Fixture {
 protected:
  // The output goes onto the printed form with the margin chosen.
  void PrintedForm(int margin, bool printer = true) {
    // The printed margin is three columns wider than the one chosen: 0 gives 3 blanks and 2 gives
    // 5, which the spelt-out rows below rely on.
    UseLayout(true, printer, margin + 3);
    OutputSettings.UsePrintedForm = true;
    // PrintForm1040OnIrsForm expects the channel to be open already, so a test that prints has to
    // call this first.
    OpenOutputChannel(printer ? "LPT1:" : "SCRN:");
  }

  std::string Margin() const { return OutputSettings.Margin; }

  // A buffer row: the texts at their positions (from 1) in 71 blanks.
  std::string Buffer(Placed placed) const {
    std::string row(71, ' ');
    // Overwrites as many characters as the text has, so the row stays 71 long as long as the text
    // ends by position 71; a longer one would stretch the row.
    for (const auto& [position, text] : placed) row.replace(position - 1, text.size(), text);
    return Margin() + row;
  }
  std::string Amount(Placed placed, double amount) const {
    // The 59 characters kept and the 12 of the mask "####,###.##-" fill the 71 positions exactly.
    // Text placed beyond position 59 is cut off before the amount is appended.
    return Buffer(placed).substr(0, Margin().size() + 59) + MaskAmount(amount);
  }
  std::string Amount(int line) const { return Amount({}, Line(line)); }
  std::string Middle(Placed placed, double amount) const {
    return Buffer(placed).substr(0, Margin().size() + 44) + MaskAmount(amount);
  }
  std::string Middle(int line) const { return Middle({}, Line(line)); }
  static std::string Blanks(size_t n) { return std::string(n, ' '); }
  // Writes into the text of a line from a column counted from 1, leaving what stands around it. A
  // text that is too short is first filled with blanks: "BOTH HAD INCOME" from column 38 needs 37
  // + 15 = 52 characters.
  static void PutText(int line, size_t first, const std::string& text) {
    std::string& d = Text(line);
    d.resize(std::max(d.size(), first - 1 + text.size()), ' ');
    d.replace(first - 1, text.size(), text);
  }

  // A joint return with something on nearly every line.
  void FilledReturn() {
    SetIdentity();
    Common(kCommonUnemploymentRepaid) = 123.45;
    Common(kCommonTaxExemptInterest) = 77.5;
    Common(kCommonInterestIncome) = 400;
    Common(kCommonDividendIncome) = 600;
    Common(kCommonItemizedDeductions) = 3000;
    Common(kCommonChildCareCredit) = 75;

    Line(4) = 1;
    PutText(4, 38, "BOTH HAD INCOME");
    PutText(5, 38, "SPOUSE SEPARATE");
    PutText(6, 31, "QUALIFYING PERSON");
    PutText(7, 53, "83");
    Line(9) = 1;
    Line(10) = 1;
    Line(12) = 1;
    Line(15) = 2;
    PutText(16, 5, "ANN, BOB");
    Line(18) = 1;
    PutText(19, 5, "CAROL PUBLIC, MOTHER, 12 MONTHS");
    PutText(20, 5, "(NO OTHER)");
    // Entered amounts that differ from one another, so that a figure on a
    // wrong row shows.
    const int entered[] = {23, 27, 28, 32, 33, 34, 35, 38, 39, 40, 41, 43, 46, 47, 48,  49,  50,  51,  52,  60, 70,
                           72, 76, 77, 78, 81, 83, 86, 91, 92, 93, 94, 97, 98, 99, 100, 101, 102, 103, 108, 110};
    for (int line : entered) Line(line) = line == 60 || line == 70 || line == 72 || line == 83 || line == 86 ? 1 : line;
    // Has to follow the loop, which has just put 23 here. The wages must exceed the 3,000 of
    // deductions and 6,000 of exemptions by enough to leave a tax.
    Line(23) = 40000;
    PutText(43, 5, "JURY DUTY");
    ComputeForm1040(WorkInMemory());
  }

  // Keys: the side chosen, the key at the alignment question, Esc at the
  // menu afterwards.
  std::vector<std::string> PrintSide(const char* side) {
    Printer.ClearText();
    // The keys are queued before the call because the menu returns only on Esc; without the last
    // key it would go on asking.
    Headless().Type(std::string(side) + "{Enter}{Esc}");
    PrintForm1040OnIrsForm();
    // The first element is the ruler, so row r of the form is element r - 1; a whole side on the
    // printer gives 66 elements, the form feed being the last.
    return SplitLines(Printer.Text());
  }

  static void ExpectRows(const std::vector<std::string>& printed, const std::vector<std::string>& expected) {
    // Stops here on a different row count, so the loop cannot index past the end of the printed
    // rows. The row in the message counts from 1, like the numbers beside the expected rows.
    ASSERT_EQ(printed.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(printed[r], expected[r]) << "row " << r + 1;
  }
};

TEST_F(IrsForm1040, FrontRowByRow) {
  FilledReturn();
  PrintedForm(2);
  const std::vector<std::string> printed = PrintSide("f");
  const std::string m = Margin();

  // Skipped rows are empty strings without even the margin, unlike Buffer({}), which stands for
  // the margin and 71 blanks. The two are not interchangeable in the comparison.
  std::vector<std::string> rows = {kRuler, "", "", "", "", "", "", ""};
  // The heading rows bypass the buffer, so they end with their last field and are not filled up to
  // position 71.
  rows.push_back(m + "   " + Padded("JOHN Q AND MARY R PUBLIC", 41) + Blanks(14) + "123-45-6789");  // 9
  rows.push_back("");
  rows.push_back(m + "   " + Padded("12 ELM STREET", 41) + Blanks(14) + "987-65-4321");  // 11
  rows.push_back(m + Blanks(50) + Padded("CARPENTER", 19));                              // 12
  rows.push_back(m + "   " + Padded("SPRINGFIELD IL 62701", 39) + Blanks(10) + Padded("TEACHER", 19));
  // Position 45 is the mark for a campaign-fund answer of 1 and position 54 for anything else, so
  // here the taxpayer said yes and the spouse did not.
  rows.push_back(Buffer({{45, "XX"}}));                                // 14
  rows.push_back(Buffer({{54, "XX"}}));                                // 15
  rows.push_back(Buffer({}));                                          // 16
  rows.push_back(Buffer({{12, "XX"}, {54, "BOTH HAD INCOME "}}));      // 17
  rows.push_back(Buffer({{54, "SPOUSE SEPARATE "}}));                  // 18
  rows.push_back(Buffer({}));                                          // 19
  rows.push_back(Buffer({{39, Padded("QUALIFYING PERSON", 28)}}));     // 20
  rows.push_back(Buffer({{47, "83"}}));                                // 21
  rows.push_back(Buffer({{12, "XX"}, {30, "XX"}}));                    // 22
  rows.push_back(Buffer({{12, "XX"}, {69, " 3"}}));                    // 23
  rows.push_back("");                                                  // 24
  // The name was put at column 5 but the print starts one column earlier, hence the leading blank.
  // The 53 characters from position 7 end at 59.
  rows.push_back(Buffer({{7, Padded(" ANN, BOB", 53)}, {69, " 2"}}));  // 25
  rows.push_back("");
  rows.push_back("");
  rows.push_back(Buffer({{7, Padded(" CAROL PUBLIC, MOTHER, 12 MONTHS", 53)}, {69, " 1"}}));  // 28
  rows.push_back(Buffer({{7, Padded(" (NO OTHER)", 53)}}));                                   // 29
  rows.push_back(Buffer({{69, " 6"}}));                                                       // 30
  rows.push_back(Amount(23));
  rows.push_back(Amount(24));
  rows.push_back(Buffer({{32, "600.00    "}, {50, "200.00"}}));  // 33
  rows.push_back(Amount(26));
  rows.push_back("");                                                    // 35
  for (int line = 27; line <= 33; ++line) rows.push_back(Amount(line));  // 36-42
  rows.push_back(Middle(34));                                            // 43
  for (int line = 35; line <= 37; ++line) rows.push_back(Amount(line));  // 44-46
  rows.push_back(Middle(38));                                            // 47
  rows.push_back(Amount({{38, "   123.45repayment"}}, Line(39)));        // 48
  rows.push_back(Middle(40));                                            // 49
  rows.push_back(Amount({{43, "TIE     77.50"}}, Line(41)));             // 50
  rows.push_back("");                                                    // 51
  rows.push_back(Amount({{10, Padded(" JURY DUTY", 50)}}, Line(43)));    // 52
  rows.push_back(Amount(44));                                            // 53
  for (int line = 46; line <= 48; ++line) rows.push_back(Middle(line));  // 54-56
  rows.push_back("");                                                    // 57
  rows.push_back(m + Blanks(21) + MaskAmount(Line(49)));                 // 58
  for (int line = 50; line <= 53; ++line) rows.push_back(Middle(line));  // 59-62
  rows.push_back(Amount(54));                                            // 63
  rows.push_back("");                                                    // 64
  rows.push_back(Amount(56));                                            // 65
  rows.push_back("\f");
  ExpectRows(printed, rows);

  // A few rows spelt out in full: margin 2 gives 5 blanks before position 1.
  EXPECT_EQ(printed[13], Blanks(5 + 44) + "XX" + Blanks(25));
  EXPECT_EQ(printed[30], Blanks(5 + 59) + "  40,000.00 ");
  EXPECT_EQ(printed[42], Blanks(5 + 44) + "      34.00 ");
  // The figures of the filled return that the rows carry.
  EXPECT_EQ(Line(21), 6);
  EXPECT_EQ(Line(26), 400);
}

// Margin 0 leaves three blanks before position 1. The back marks its boxes with a single X where
// the front uses XX.
TEST_F(IrsForm1040, BackRowByRow) {
  FilledReturn();
  PrintedForm(0);
  const std::vector<std::string> printed = PrintSide("b");
  const std::string m = Margin();

  std::vector<std::string> rows = {kRuler, "", "", "", ""};
  rows.push_back(Amount(58));           // 6
  rows.push_back(Amount(59));           // 7
  rows.push_back("");                   // 8
  rows.push_back(Buffer({{17, "X"}}));  // 9
  rows.push_back("");
  rows.push_back("");
  for (int line = 61; line <= 64; ++line) rows.push_back(Amount(line));  // 12-15
  rows.push_back(Buffer({{29, "X"}}));                                   // 16
  rows.push_back(Amount(65));                                            // 17
  rows.push_back(Buffer({{49, "X"}}));                                   // 18
  rows.push_back(Amount({{21, "X"}}, Line(69)));                         // 19
  rows.push_back("");                                                    // 20
  rows.push_back(Amount(73));                                            // 21
  rows.push_back(Middle(75));                                            // 22
  rows.push_back("");                                                    // 23
  for (int line = 76; line <= 78; ++line) rows.push_back(Middle(line));  // 24-26
  rows.push_back(Amount(79));
  rows.push_back(Amount(80));
  rows.push_back(Middle(81));                     // 29
  rows.push_back(Buffer({{27, "X"}}));            // 30
  rows.push_back(Middle({{34, "X"}}, Line(82)));  // 31
  rows.push_back(Amount(87));
  rows.push_back(Amount(88));
  for (int line = 90; line <= 94; ++line) rows.push_back(Amount(line));    // 34-38
  rows.push_back("");                                                      // 39
  rows.push_back(Amount(95));                                              // 40
  for (int line = 97; line <= 100; ++line) rows.push_back(Middle(line));   // 41-44
  rows.push_back("");                                                      // 45
  for (int line = 101; line <= 103; ++line) rows.push_back(Middle(line));  // 46-48
  rows.push_back("");                                                      // 49
  rows.push_back(Amount(104));                                             // 50
  rows.push_back(Amount(106));
  rows.push_back(Amount(107));
  rows.push_back(Middle(108));                     // 53
  rows.push_back("");                              // 54
  rows.push_back(Amount(109));                     // 55
  rows.push_back(Middle({{15, "X"}}, Line(110)));  // 56
  for (int r = 57; r <= 60; ++r) rows.push_back("");
  rows.push_back(m + Blanks(15) + "NO PAID PREPARER");  // 61
  rows.push_back(m + Blanks(15) + "NO PAID PREPARER");  // 62
  rows.push_back("");
  rows.push_back("");
  rows.push_back(m + "QBX84.8 0000");  // 65
  rows.push_back("\f");
  ExpectRows(printed, rows);

  EXPECT_EQ(printed[15], "   " + Blanks(28) + "X" + Blanks(42));
  EXPECT_EQ(printed[64], "   QBX84.8 0000");
  // The figures behind the marks.
  EXPECT_NE(Line(66), 0);
  EXPECT_EQ(Line(67), 0);
}

TEST_F(IrsForm1040, RulerAtColumnOneFiguresAfterTheMargin) {
  // Two margins show that the ruler stays in column one while the figures move with the margin.
  for (int margin : {0, 5}) {
    Fresh();
    Line(3) = 1;
    Line(9) = 1;
    Line(23) = 5000;
    ComputeForm1040(WorkInMemory());
    PrintedForm(margin);
    const std::vector<std::string> printed = PrintSide("f");
    ASSERT_EQ(printed.size(), 66u);
    EXPECT_EQ(printed[0], kRuler);
    // Row 16 holds the single box at position 12, that is 11 blanks after the margin.
    EXPECT_EQ(printed[15], Blanks(3 + margin + 11) + "XX" + Blanks(58)) << margin;
    EXPECT_EQ(printed[30], Blanks(3 + margin + 59) + MaskAmount(5000)) << margin;
  }
}

TEST_F(IrsForm1040, CampaignFundMarks) {
  struct Case {
    double You, Spouse;
    int YouAt, SpouseAt;
  };
  // The spouse's row shows No whenever the answer is not 1, also on a
  // single return.
  const Case cases[] = {{0, 0, 54, 54}, {1, 1, 45, 45}, {0, 1, 54, 45}, {2, 0, 54, 54}};
  for (const Case& c : cases) {
    Fresh();
    Line(3) = 1;
    Common(kCommonCampaignFund) = c.You;
    Common(kCommonSpouseCampaignFund) = c.Spouse;
    ComputeForm1040(WorkInMemory());
    PrintedForm(0);
    const std::vector<std::string> printed = PrintSide("f");
    ASSERT_GE(printed.size(), 15u);
    // An answer of 2 is marked like 0, which the last case checks.
    EXPECT_EQ(printed[13], Buffer({{c.YouAt, "XX"}})) << c.You;
    EXPECT_EQ(printed[14], Buffer({{c.SpouseAt, "XX"}})) << c.Spouse;
  }
}

TEST_F(IrsForm1040, ExemptionBoxesAndCount) {
  Line(9) = 1;
  Line(12) = 1;
  ComputeForm1040(WorkInMemory());
  PrintedForm(0);
  const std::vector<std::string> printed = PrintSide("f");
  ASSERT_GE(printed.size(), 30u);
  EXPECT_EQ(printed[21], Buffer({{12, "XX"}}));
  EXPECT_EQ(printed[22], Buffer({{12, "XX"}, {69, " 2"}}));
  // Finds the count without the Buffer helper: three margin blanks and 68 positions put it at 69.
  EXPECT_EQ(printed[22].substr(3 + 68, 2), " 2");
  EXPECT_EQ(printed[29], Buffer({{69, " 2"}}));
}

TEST_F(IrsForm1040, UncheckedCaveatBoxLeavesAnEmptyRowAndScheduleGIsMarked) {
  Line(3) = 1;
  Line(9) = 1;
  Line(23) = 30000;
  Common(kCommonScheduleGTax) = 4000;
  ComputeForm1040(WorkInMemory());
  PrintedForm(0);
  const std::vector<std::string> printed = PrintSide("b");
  ASSERT_EQ(printed.size(), 66u);
  EXPECT_EQ(printed[8], "");
  EXPECT_EQ(printed[11], Amount(61));
  // Schedule G: its mark, no other box of line 38.
  EXPECT_EQ(printed[15], Buffer({}));
  EXPECT_EQ(printed[16], Amount({{10, "X"}}, 4000));
  EXPECT_EQ(printed[64], "   QBX84.8 0000");
}

TEST_F(IrsForm1040, TwoCharacterCounts) {
  EXPECT_EQ(TwoCharacterCount(2), " 2");
  EXPECT_EQ(TwoCharacterCount(12), "12");
  EXPECT_EQ(TwoCharacterCount(0), " 0");
  // Only the last two characters survive, so a count of 100 or more loses its leading digits.
  EXPECT_EQ(TwoCharacterCount(123), "23");
  // A negative number gets no leading blank, as its sign already fills the first place.
  EXPECT_EQ(TwoCharacterCount(-1), "-1");
}

TEST_F(IrsForm1040, SkipFeedsOneSheetAndPrintsNothing) {
  PrintedForm(0);
  // Skipping asks no alignment question, so no Enter is queued between the choice and Esc.
  Headless().Type("s{Esc}");
  PrintForm1040OnIrsForm();
  EXPECT_EQ(Printer.Text(), "\f\n");
  // On the screen nothing is fed.
  Fresh();
  PrintedForm(0, false);
  Headless().Type("s{Esc}");
  PrintForm1040OnIrsForm();
  EXPECT_EQ(Printer.Text(), "");
}

TEST_F(IrsForm1040, MenuAsksAgainAfterAnyOtherAnswerAndLeavesOnEsc) {
  PrintedForm(0);
  // Three keys give three prompts: q and Enter are both refused and asked again, and Esc leaves.
  Headless().Type("q{Enter}{Esc}");
  PrintForm1040OnIrsForm();
  EXPECT_EQ(Printer.Text(), "");
  EXPECT_EQ(ScreenRowsWith(std::string(10, ' ') + "Print front or back of Form 1040 or skip next form? f/b/s").size(),
            3u);
  EXPECT_FALSE(SawOnScreen("Set printer to top of printed Form 1040"));
}

TEST_F(IrsForm1040, EscWithinASideDropsTheRestAndFeedsThePage) {
  Line(3) = 1;
  ComputeForm1040(WorkInMemory());
  PrintedForm(0);
  // Esc typed while the rows flow: seen at the key check after row 14, the
  // first buffer row.
  Headless().Type(
      "f{Enter}~{Esc}"
      "b{Enter}{Esc}");
  PrintForm1040OnIrsForm();
  const std::vector<std::string> printed = SplitLines(Printer.Text());
  // The cancelled side gives its first 14 rows and a form feed, 15 elements, so the next side
  // starts on a fresh sheet; the complete back adds 66.
  ASSERT_EQ(printed.size(), 15u + 66u);
  EXPECT_EQ(printed[0], kRuler);
  EXPECT_EQ(printed[13], Buffer({{45, "XX"}}));
  EXPECT_EQ(printed[14], "\f");
  // The menu came back and printed the whole back.
  EXPECT_EQ(printed[15], kRuler);
  EXPECT_EQ(printed[15 + 64], "   QBX84.8 0000");
}

TEST_F(IrsForm1040, AnyKeyWithinASidePausesUntilTheNext) {
  PrintedForm(0);
  Headless().Type(
      "b{Enter}~x"
      "y"
      "{Esc}");
  PrintForm1040OnIrsForm();
  // The first key only holds the print and the second releases it: the side still has its full 66
  // elements, and no key is left over.
  EXPECT_EQ(SplitLines(Printer.Text()).size(), 66u);
  EXPECT_EQ(Headless().KeysLeft(), 0u);
}

TEST_F(IrsForm1040, PreviewOnTheScreen) {
  FilledReturn();
  PrintedForm(0, false);
  Headless().Type("f{Enter}{Esc}");
  PrintForm1040OnIrsForm();
  // The form feed is for the printer only, so a preview must leave the printer's text empty.
  EXPECT_EQ(Printer.Text(), "");
  EXPECT_TRUE(SawOnScreen(std::string(20, ' ') + "Set printer to top of printed Form 1040"));
  EXPECT_TRUE(SawOnScreen(kRuler));
  EXPECT_TRUE(SawOnScreen("      JOHN Q AND MARY R PUBLIC"));
  // The last character is the place of the minus sign, blank for a positive amount; leaving it out
  // keeps the check from depending on a trailing blank.
  EXPECT_TRUE(SawOnScreen(Amount(56).substr(0, Amount(56).size() - 1)));
}

TEST_F(IrsForm1040, ClearHintRowBlanksRow25AndKeepsTheCursor) {
  ShowScrollHint();
  // Makes sure the row has something in it first; otherwise the blank row expected below would
  // prove nothing.
  ASSERT_NE(Headless().Display().RowTrimmed(25), "");
  Scr().SetCursor(7, 12);
  ClearHintRow();
  EXPECT_EQ(Headless().Display().RowText(25), std::string(80, ' '));
  EXPECT_EQ(Headless().Display().Row(), 7);
  EXPECT_EQ(Headless().Display().Column(), 12);
}

}  // namespace
}  // namespace qb
