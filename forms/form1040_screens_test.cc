// Tests of Form 1040's listing and change handlers: the identity block, the
// packed box lines of the IRS layout against the work layout, the figures
// written into descriptions, and the change screens of boxes, counts and
// the preparer's text lines.
#include "forms/form1040_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/amount.h"
#include "editor/line_change.h"
#include "editor/listing.h"
#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"

namespace qb {
namespace {

// Most tests list the whole form and look up printed lines by their first characters; others call
// a handler directly and read the sheet.
class Form1040Screens : public Form1040Fixture {
 protected:
  // A single return with one exemption and the taxable income given.
  void SingleWithTaxableIncome(double income) {
    Line(3) = 1;
    Line(9) = 1;
    // The 1000 added here goes off again as the one exemption, so the tax is worked out on the
    // income asked for.
    Line(23) = income + 1000;
  }

  // Lists the form on the printer with margin 0 in the layout given, as
  // the Process command does, and returns the printed lines.
  std::vector<std::string> ListOnPrinter(bool irs) {
    // Without this a second listing in the same test would also return the lines of the first.
    Printer.ClearText();
    // The keys are queued before ListForm runs, because it reads them as it goes. Margin 0 lets a
    // printed line begin with its label or description, which the searches below rely on.
    Headless().Type(std::string("p0") + (irs ? "i" : "w") + "n{Enter}x");
    ListForm();
    return SplitLines(Printer.Text());
  }

  // The printed line that starts with the text, or "" when there is none.
  static std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
    // Only the start is compared and the first match wins, so a search text must be long enough to
    // tell its line from earlier ones.
    for (const std::string& line : lines)
      if (line.compare(0, start.size(), start) == 0) return line;
    return "";
  }
  static int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
    int n = 0;
    for (const std::string& line : lines)
      if (line.compare(0, start.size(), start) == 0) ++n;
    return n;
  }
};

TEST_F(Form1040Screens, IrsLayoutPacksTheExemptionBoxesAndShowsCounts) {
  Line(3) = 1;
  Line(9) = 1;
  Line(15) = 2;
  const std::vector<std::string> lines = ListOnPrinter(true);

  // 59 is the width of a description; the masks of 6a to 6e must all line up behind it.
  const std::string yourself = Padded("6a  [CHK] Yourself [   ] 65 or over [   ] Blind", 59) + "[ 1 ]";
  const std::string spouse = Padded("6b  [   ] Spouse   [   ] 65 or over [   ] Blind", 59) + "[ 0 ]";
  auto at = std::find(lines.begin(), lines.end(), yourself);
  // Checked before the iterator is read, so that a missing line fails the test instead of running
  // past the end.
  ASSERT_NE(at, lines.end());
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), spouse);
  EXPECT_EQ(*(at + 2), Padded("6c  Number of your dependent children who lived with you", 59) + "[ 2 ]");
  EXPECT_EQ(LineStarting(lines, "6d  Number"), Padded("6d  Number of other dependents listed below", 59) + "[ 0 ]");
  EXPECT_EQ(LineStarting(lines, "6e"), Padded("6e  Total number of exemptions claimed", 59) + "[ 3 ]");
  // The companions of the packed lines are not shown on their own.
  EXPECT_EQ(CountStarting(lines, "6a"), 1);
  EXPECT_EQ(CountStarting(lines, "6b"), 1);
}

// Without packing, each box has its own line and shows its amount, not a mark. Only the filing
// status boxes carry "CHK", inside their descriptions.
TEST_F(Form1040Screens, WorkLayoutListsTheBoxesOneByOne) {
  Line(3) = 1;
  Line(9) = 1;
  Line(10) = 1;
  const std::vector<std::string> lines = ListOnPrinter(false);

  // A work layout line starts with a label of 5 characters, so the 59 of the description end at
  // 64. The label " A  3" and the description "1   [CHK] Single" run together as " A  31".
  EXPECT_EQ(LineStarting(lines, " A  3"), Padded(" A  31   [CHK] Single", 64));
  EXPECT_EQ(LineStarting(lines, " A  9"), Padded(" A  96a  Yourself", 64) + MaskAmount(1) + " ");
  EXPECT_EQ(LineStarting(lines, " A 10"), Padded(" A 106a  65 or over", 64) + MaskAmount(1) + " ");
  EXPECT_EQ(LineStarting(lines, " A 14"), Padded(" A 146b  Blind", 64) + MaskAmount(0) + " ");
  EXPECT_EQ(LineStarting(lines, " N 21"), Padded(" N 216e  Total number of exemptions claimed", 64) + "[ 2 ]");
}

TEST_F(Form1040Screens, IrsLayoutPacksTaxAdditionalTaxesAndCreditForms) {
  SingleWithTaxableIncome(20000);
  Line(70) = 30;
  Line(83) = 40;
  Line(86) = 60;
  const std::vector<std::string> lines = ListOnPrinter(true);

  EXPECT_EQ(LineStarting(lines, "38"),
            "38  Tax from [CHK] Table [   ] Sch XYZ [   ] Sch G       38 " + MaskAmount(3205));
  EXPECT_EQ(LineStarting(lines, "39"), "39  Tax from Form [CHK] 4970 [   ] 4972 [   ] 5544       39 " + MaskAmount(30));
  EXPECT_EQ(LineStarting(lines, "    From Form"), "    From Form [CHK] 3800 [   ] 3468 [   ] 5884 [CHK] 6478");
  EXPECT_EQ(LineStarting(lines, "48"), Padded("48  General business credit", 48) + MaskAmount(100) + " ");
  // These are the openings of lines that the packed rows replace. The blanks after "38  Tax" tell
  // the skipped total from the packed row, which goes on with "from".
  for (const char* hidden : {"38  Tax   ", "    Tax from", "    Additional tax", "    General business credit from"})
    EXPECT_EQ(LineStarting(lines, hidden), "") << hidden;
  EXPECT_EQ(CountStarting(lines, "38"), 1);
  EXPECT_EQ(CountStarting(lines, "39"), 1);

  // Over 50,000 the mark moves to the rate schedules.
  Fresh();
  SingleWithTaxableIncome(60000);
  // The first 40 characters end at the bracket of the Schedule G box, so the check covers the
  // first two marks and leaves the tax itself out.
  EXPECT_EQ(LineStarting(ListOnPrinter(true), "38").substr(0, 40), "38  Tax from [   ] Table [CHK] Sch XYZ [");
}

// The counterpart of the packing test: totals and their parts stand on separate lines. Totals have
// their amount behind column 64, parts in the inner column behind 53, which is the label of 5 and
// 48 characters of text.
TEST_F(Form1040Screens, WorkLayoutShowsTheTaxLinesOnTheirOwn) {
  SingleWithTaxableIncome(20000);
  Line(70) = 30;
  const std::vector<std::string> lines = ListOnPrinter(false);
  EXPECT_EQ(LineStarting(lines, " N 65"), Padded(" N 6538  Tax", 64) + MaskAmount(3205) + " ");
  EXPECT_EQ(LineStarting(lines, " N 66"), Padded(" N 66    Tax from the Tax Table", 53) + MaskAmount(3205) + " ");
  EXPECT_EQ(LineStarting(lines, " N 69"),
            Padded(" N 6939  Additional taxes (Forms 4970, 4972, 5544)", 64) + MaskAmount(30) + " ");
  EXPECT_EQ(LineStarting(lines, " A 70"), Padded(" A 70    Additional tax from Form 4970", 53) + MaskAmount(30) + " ");
  EXPECT_NE(LineStarting(lines, " A 84"), "");
}

// Each case enters one figure in the Common File, calculates the form and runs the handler for a
// single line. What counts is the text left in the description, not any printed output.
TEST_F(Form1040Screens, FiguresWrittenIntoDescriptions) {
  struct Case {
    int Line;
    int CommonLine;  // the figure's source
    double Figure;
    size_t First;
    std::string Expected;
  };
  // Zero blanks all three kinds of field. A negative figure blanks the dividends, but is written
  // out for the repayment.
  const Case cases[] = {
      {25, kCommonDividendIncome, 1234.56, 23, "1,234.56  "},
      {25, kCommonDividendIncome, 0.5, 23, "0.50      "},
      {25, kCommonDividendIncome, 0, 23, "          "},
      {25, kCommonDividendIncome, -40, 23, "          "},
      {39, kCommonUnemploymentRepaid, 123.45, 38, "   123.45repayment"},
      {39, kCommonUnemploymentRepaid, 0, 38, std::string(18, ' ')},
      // A text longer than its field keeps its leftmost characters.
      {39, kCommonUnemploymentRepaid, 123456.78, 38, "123,456.7repayment"},
      {39, kCommonUnemploymentRepaid, -5, 38, "    -5.00repayment"},
      {41, kCommonTaxExemptInterest, 77.5, 43, "TIE     77.50"},
      {41, kCommonTaxExemptInterest, 0, 43, std::string(13, ' ')},
  };
  for (const Case& c : cases) {
    // A fresh sheet for each case keeps the text of the case before it from passing as the result.
    Fresh();
    UseLayout(false, true, 0);
    OpenOutputChannel("LPT1:");
    Line(3) = 1;
    Line(9) = 1;
    Common(c.CommonLine) = c.Figure;
    ComputeForm1040(WorkInMemory());
    int line = c.Line;
    MakeLineLabel(line);
    EXPECT_EQ(ShowForm1040Line(line), ListingStep::ShowByFlags);
    // The handler may move the line it is given; for these it must leave it where it was.
    EXPECT_EQ(line, c.Line);
    EXPECT_EQ(Chars(c.Line, c.First, c.Expected.size()), c.Expected) << "line " << c.Line << " " << c.Figure;
    // The texts lie inside the 59 characters (the longest ends at 38 + 18 - 1 = 55), so the
    // description must not have grown.
    EXPECT_EQ(Text(c.Line).size(), 59u);
    // ShowByFlags leaves the showing to the caller, so the handler itself must have printed
    // nothing.
    EXPECT_EQ(Printer.Text(), "");
  }
}

TEST_F(Form1040Screens, DividendExclusionShownBesideTheDividends) {
  Line(4) = 1;
  Line(9) = 1;
  Common(kCommonDividendIncome) = 150;
  const std::string line25 = LineStarting(ListOnPrinter(true), "9a");
  // The exclusion shows in full even though the dividends of 150 are below it. The figure "150.00"
  // is padded to 10 characters, hence the gap before 9b.
  EXPECT_EQ(line25, Padded("9a  Dividends (Sch B) 150.00     9b Exclusion 200.00", 59));
  EXPECT_EQ(Chars(25, 47, 6), "200.00");

  Fresh();
  Line(3) = 1;
  Common(kCommonDividendIncome) = 150;
  ListOnPrinter(true);
  EXPECT_EQ(Chars(25, 47, 6), "100.00");
}

TEST_F(Form1040Screens, PenaltyOnTheAmountOwedLine) {
  struct Case {
    double Penalty;
    std::string Box, Field;
  };
  const Case cases[] = {{0, "   ", std::string(10, ' ')}, {50, "CHK", "     50.00"}, {1234.5, "CHK", "  1,234.50"}};
  for (const Case& c : cases) {
    Fresh();
    Line(3) = 1;
    Line(9) = 1;
    Line(91) = 300;
    Line(110) = c.Penalty;
    const std::vector<std::string> lines = ListOnPrinter(false);
    EXPECT_EQ(Chars(109, 42, 3), c.Box) << c.Penalty;
    EXPECT_EQ(Chars(109, 46, 10), c.Field) << c.Penalty;
    EXPECT_EQ(LineStarting(lines, " N109"),
              " N109" + Padded("68  AMOUNT YOU OWE   Form 2210 penalty  [" + c.Box + "]" + c.Field, 59) +
                  MaskAmount(300 + c.Penalty) + " ");
  }
}

TEST_F(Form1040Screens, AmountOwedLineTakesThePenaltyWithItInIrsLayout) {
  Line(3) = 1;
  Line(110) = 50;
  const std::vector<std::string> irs = ListOnPrinter(true);
  EXPECT_NE(LineStarting(irs, "68"), "");
  EXPECT_EQ(LineStarting(irs, "    Penalty"), "");

  Fresh();
  Line(110) = 50;
  const std::vector<std::string> work = ListOnPrinter(false);
  EXPECT_EQ(LineStarting(work, " A110"), Padded(" A110    Penalty from Form 2210 (2210F)", 53) + MaskAmount(50) + " ");
}

TEST_F(Form1040Screens, InnerColumnLineAfterLine26) {
  Line(49) = 250;
  const std::vector<std::string> lines = ListOnPrinter(false);
  // The column is 44 here: the label of 5 and the 39 characters to which the handler cuts this
  // description.
  EXPECT_EQ(LineStarting(lines, " A 49"),
            Padded(" A 49    1985 IRA payments included in 26", 44) + MaskAmount(250) + " ");
}

// Two boxes are checked at once to show that each mark follows its own line's amount, with no
// choice made between them.
TEST_F(Form1040Screens, StatusBoxesMarkedInTheirDescriptions) {
  Line(5) = 1;
  Line(7) = 1;
  const std::vector<std::string> lines = ListOnPrinter(true);
  EXPECT_EQ(LineStarting(lines, "3   "), Padded("3   [CHK] Married filing separately:", 59));
  EXPECT_EQ(LineStarting(lines, "1   "), Padded("1   [   ] Single", 59));
  for (int line = 3; line <= 7; ++line) EXPECT_EQ(Chars(line, 6, 3), line == 5 || line == 7 ? "CHK" : "   ");
  // Unchecked again, the next listing clears the mark.
  Line(5) = 0;
  // The sheet is not made fresh, so the old "CHK" is still in the description and must be
  // overwritten with blanks. The other layout is used this time, since both write the marks.
  ListOnPrinter(false);
  EXPECT_EQ(Chars(5, 6, 3), "   ");
}

TEST_F(Form1040Screens, SignatureDatesAreThoseOfTheListing) {
  // Year, month and day come first here, while the date is listed as month, day, year with leading
  // zeros.
  Headless().SetNow({1985, 3, 4, 9, 0, 0});
  ListOnPrinter(false);
  EXPECT_EQ(Chars(117, 38, 10), "03-04-1985");
  EXPECT_EQ(Chars(120, 38, 10), "03-04-1985");
  // The signature lines are 67 characters long and keep that length; the date ends well inside, at
  // character 47.
  EXPECT_EQ(Text(117).size(), 67u);

  // The clock moves on between two listings of the same sheet: the second must replace the first
  // date, not keep it.
  Headless().SetNow({1985, 4, 15, 23, 59, 0});
  const std::vector<std::string> lines = ListOnPrinter(true);
  EXPECT_EQ(Chars(117, 38, 10), "04-15-1985");
  EXPECT_EQ(Chars(120, 38, 10), "04-15-1985");
  EXPECT_EQ(LineStarting(lines, "Your signature"),
            Padded("Your signature", 32) + "Date 04-15-1985  Spouse's signature");
}

// Calls the block directly with margin 2, so each line of text must begin with two blanks. The
// blank line at the end has none.
TEST_F(Form1040Screens, IdentityBlock) {
  SetIdentity();

  UseLayout(false, true, 2);
  OpenOutputChannel("LPT1:");
  ListingState.PageLines = 4;
  PrintForm1040IdentityBlock();
  EXPECT_EQ(Printer.Text(), "  " + Padded("JOHN Q AND MARY R PUBLIC", 41) + " 123-45-6789 " + Padded("CARPENTER", 19) +
                                "\n" + "  " + Padded("12 ELM STREET", 41) + " 987-65-4321 " + Padded("TEACHER", 19) +
                                "\n" + "  " + Padded("SPRINGFIELD IL 62701", 31) +
                                "P E Cam'pn You [YES][   ] Spouse [   ][NO ]\n" + "\n");
  // 4 lines counted before and 4 for the block.
  EXPECT_EQ(ListingState.PageLines, 8);

  // The IRS layout counts one line more.
  UseLayout(true, true, 0);
  // Starting from 3, the extra line and the usual 4 again make 8.
  ListingState.PageLines = 3;
  PrintForm1040IdentityBlock();
  EXPECT_EQ(ListingState.PageLines, 8);
}

// Line 1 as the listing runs it: the calculation, with what the entry
// lists in its course, then the handler.
ListingStep ListLineOne() {
  FormWork work = WorkInMemory();
  // Must be set before Calculate runs, because the identity block is listed from within the
  // calculation. The handler called afterwards only skips the line.
  work.ListingPart = kForm1040Entry.ListedWithinCalculation;
  kForm1040Entry.Calculate(work);
  int line = 1;
  return Form1040Listing(line);
}

TEST_F(Form1040Screens, LineOneComputesAndPrintsTheIdentityBlockUnlessOnThePrintedForm) {
  Common(kCommonInterestIncome) = 20;
  UseLayout(true, false, 0);
  EXPECT_EQ(ListLineOne(), ListingStep::SkipLine);
  EXPECT_EQ(Line(24), 20);
  EXPECT_TRUE(SawOnScreen("P E Cam'pn You [YES][   ] Spouse [YES][   ]"));
  // The identity block comes between the exemption notice and the line-14
  // notice.
  Fresh();
  Common(kCommonScheduleBDistributions) = 5;
  Common(kCommonScheduleDDistributions) = 1;
  UseLayout(true, false, 0);
  ListLineOne();
  // Collects the three notices in the order in which they appeared. Comparing the whole list also
  // fails if one is missing or shown twice.
  std::vector<std::string> order;
  for (const std::string& row : Headless().Transcript()) {
    if (row.find("EXEMPTIONS") != std::string::npos) order.push_back("exemptions");
    if (row.find("P E Cam'pn") != std::string::npos) order.push_back("identity");
    if (row.find("CHECK 1040 line 14") != std::string::npos) order.push_back("line 14");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"exemptions", "identity", "line 14"}));

  Fresh();
  Common(kCommonInterestIncome) = 20;
  UseLayout(true, true, 3);
  OutputSettings.UsePrintedForm = true;
  OpenOutputChannel("LPT1:");
  EXPECT_EQ(ListLineOne(), ListingStep::SkipLine);
  EXPECT_EQ(Line(24), 20);
  EXPECT_EQ(Printer.Text(), "");
}

TEST_F(Form1040Screens, PrintedFormTakesOverTheListingAtLine2) {
  UseLayout(true, true, 3);
  OutputSettings.UsePrintedForm = true;
  OpenOutputChannel("LPT1:");
  // Queued in advance to answer the question about front or back; escaping it ends the listing
  // with nothing printed.
  Headless().Type("{Esc}");
  int line = 2;
  EXPECT_EQ(ShowForm1040Line(line), ListingStep::ListingEnded);
  EXPECT_EQ(Printer.Text(), "");
  EXPECT_TRUE(SawOnScreen("Print front or back of Form 1040 or skip next form? f/b/s"));
}

// The cases sit on the borders: 2.5 for rounding away from zero, -1 for a sign that still fits,
// 123 for a count too wide, and asterisks for a text without a number.
TEST_F(Form1040Screens, CountMaskAndLeadingNumber) {
  EXPECT_EQ(CountMask(2), "[ 2 ]");
  EXPECT_EQ(CountMask(12), "[12 ]");
  EXPECT_EQ(CountMask(0), "[ 0 ]");
  EXPECT_EQ(CountMask(2.5), "[ 3 ]");
  EXPECT_EQ(CountMask(-1), "[-1 ]");
  EXPECT_EQ(CountMask(123), "[%123 ]");
  EXPECT_EQ(LeadingNumber("1,234.56"), 1);
  EXPECT_EQ(LeadingNumber("  0.50"), 0.5);
  EXPECT_EQ(LeadingNumber("-5.00"), -5);
  EXPECT_EQ(LeadingNumber("**********"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
}

TEST_F(Form1040Screens, ChangeStepsOfTheLines) {
  for (int line : {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 60})
    EXPECT_EQ(Form1040Change(line), ChangeStep::ChangeCheckBox) << line;
  for (int line : {15, 18}) EXPECT_EQ(Form1040Change(line), ChangeStep::EnterCount) << line;
  for (int line : {2, 8, 16, 21, 23, 43, 59, 110, 119})
    EXPECT_EQ(Form1040Change(line), ChangeStep::ChangeByFlags) << line;
  EXPECT_EQ(Printer.Text(), "");
}

TEST_F(Form1040Screens, PreparerTextLines) {
  Headless().Type("SMITH TAX SERVICE{S-Enter}");
  EXPECT_EQ(Form1040Change(121), ChangeStep::ChangeFinished);
  // The text is stored blank padded to all 67 characters, not at its typed length.
  EXPECT_EQ(Text(121), Padded("SMITH TAX SERVICE", 67));
  EXPECT_TRUE(SawOnScreen("Change description"));
  // The field holds the whole line: 67 characters from column 2.
  EXPECT_TRUE(SawOnScreen(" D121" + std::string("SMITH TAX SERVICE")));

  // A copy, to compare with after the escape: the typed "XYZ" must not have reached the sheet.
  const std::string before = Text(122);
  Headless().Type("XYZ{Esc}");
  EXPECT_EQ(Form1040Change(122), ChangeStep::AskLineAgain);
  EXPECT_EQ(Text(122), before);

  // Enter keeps the text as it was, all 67 characters.
  Text(123) = Padded("Preparer's social security no. and E.I. no.:", 60) + "1234567";
  // The digits at the end fill characters 61 to 67, so an edit field shorter than the line would
  // lose some of them.
  Headless().Type("{Enter}");
  EXPECT_EQ(Form1040Change(123), ChangeStep::ChangeFinished);
  EXPECT_EQ(Text(123), Padded("Preparer's social security no. and E.I. no.:", 60) + "1234567");
}

// Three answers in a row on the same line: yes sets the mark, escape leaves it, and Enter takes
// the preset no and clears it.
TEST_F(Form1040Screens, SelfEmployedBoxOfThePreparer) {
  // An odd amount put there on purpose: it must still be 7 afterwards, since the mark belongs to
  // the description alone.
  Line(120) = 7;
  Headless().Type("y");
  EXPECT_EQ(Form1040Change(120), ChangeStep::ChangeFinished);
  EXPECT_EQ(Chars(120, 64, 3), "CHK");
  EXPECT_EQ(Chars(120, 1, 20), "Preparer's signature");
  // The mark at characters 64 to 66 must overwrite blanks inside the line and not lengthen it.
  EXPECT_EQ(Text(120).size(), 67u);
  EXPECT_EQ(Line(120), 7);
  EXPECT_TRUE(SawOnScreen("Check [Box]? Yes or No"));

  Headless().Type("{Esc}");
  EXPECT_EQ(Form1040Change(120), ChangeStep::AskLineAgain);
  EXPECT_EQ(Chars(120, 64, 3), "CHK");

  Headless().Type("{Enter}");
  EXPECT_EQ(Form1040Change(120), ChangeStep::ChangeFinished);
  EXPECT_EQ(Chars(120, 64, 3), "   ");
}

// Runs the whole change command, so the steps the handler returns are seen to lead to the right
// entry screens.
TEST_F(Form1040Screens, ChangeCommandOnBoxesCountsAndTextLines) {
  FormSheet.LineCount = 123;
  // Line 4: the box, then its description; line 15: a count; line 121: a
  // text; line 24: computed, refused.
  Headless().Type(
      "4{Enter}"
      "y"
      "{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}"
      "{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}"
      "JANE DOE{Enter}"
      "x");
  // Each group is a line number, its answer and an "x" before the next number.
  Headless().Type(
      "15{Enter}"
      "2"
      "x");
  Headless().Type(
      "121"
      "ACME{S-Enter}"
      "x");
  Headless().Type("24{S-Enter}");
  Headless().Type("{Esc}");
  // All keys must be queued by now, since this call reads them until the final escape.
  ChangeLines();
  EXPECT_EQ(Line(4), 1);
  // The amount is 1 but the mark is still blank: the change only sets the amount, and the mark is
  // written when the line is next listed.
  EXPECT_EQ(Chars(4, 1, 37), "2   [   ] Married filing joint return");
  // The name was typed behind the 37 characters of fixed wording, which must have survived the
  // edit.
  EXPECT_EQ(Chars(4, 38, 8), "JANE DOE");
  EXPECT_EQ(Line(15), 2);
  EXPECT_EQ(Text(121), Padded("ACME", 67));
  EXPECT_TRUE(SawOnScreen("N LINE - CAN NOT BE CHANGED"));
}

}  // namespace
}  // namespace qb
