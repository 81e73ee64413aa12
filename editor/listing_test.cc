// Tests of the listing: printed pages character for character (headers,
// labels, masks, page breaks, forced breaks, page foot, form feed), the
// display, the key check, the processing stamp and printer failures; and of
// the line display routines.
#include "editor/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "output/page_header.h"
#include "platform/run_error.h"
#include "tests/listing_fixture.h"

namespace qb {
namespace {

// Pads or cuts the start to 54 characters, so the OMB number begins at character 55 and the whole
// title is 67 long. The tests take substr(0, 54) of it where a header prints its own text after
// the title.
std::string Title(const std::string& start) {
  std::string t = start;
  t.resize(54, ' ');
  return t + "OMB 1545-0074";
}

// The test form's listing handler: line 1 prints the name heading, the
// lines named below are shown as boxes, every other line by its flags.
struct HandlerScript {
  // 0 means no line is shown as a box, since the listing numbers its lines from 1.
  int YesNoLine = 0;
  int CheckBoxLine = 0;
  // Lines 3, 6 and 7 printed by the handler itself.
  bool OwnLines = false;
  // What the handler of line 7 adds to the page's line count.
  int OwnCount = 2;
  int Calls = 0;
};
// Global because TestHandler receives nothing but the line number; SetUp resets it so that one
// test's script does not reach the next.
HandlerScript Script;

// Stands in for a form's listing handler. The step it returns decides whether ListLines displays
// the line, counts it, tests for a full page or only checks the keys; changing line moves the
// listing on.
ListingStep TestHandler(int& line) {
  ++Script.Calls;
  if (line == 1) {
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (Script.OwnLines) {
    if (line == 3) {
      OutputLine("own 3 to 5");
      line = 5;
      return ListingStep::AlreadyShown;
    }
    if (line == 6) {
      OutputLine("own 6");
      // The row is printed but not counted, so this page comes out one row longer than its count
      // says.
      return ListingStep::CheckKeysOnly;
    }
    if (line == 7) {
      OutputLine("own 7a");
      OutputLine("own 7b");
      // CheckPageOnly leaves the counting to the handler: the listing goes directly to the
      // page-full test, on the display as well as on the printer.
      ListingState.PageLines += Script.OwnCount;
      return ListingStep::CheckPageOnly;
    }
  }
  if (line == Script.YesNoLine) return ListingStep::ShowYesNoBox;
  if (line == Script.CheckBoxLine) return ListingStep::ShowCheckBox;
  return ListingStep::ShowByFlags;
}

// The name part is 41 characters wide and the number follows it; the heading prints the two with "
// SSN " between them, hence substr(0, 41) in the expected rows.
const std::string kName = "JOHN Q AND MARY PUBLIC                   123-45-6789";

class ListingTest : public ListingFixture {
 protected:
  void SetUp() override {
    ListingFixture::SetUp();
    Script = HandlerScript{};
    // The test forms are listed by the test handler alone.
    for (FormIndex form : {2, 4, 7, 11, 15}) {
      FormCatalogue[form].Listing = TestHandler;
      // Without a calculation CalculateForm returns at once, so the amounts a test sets are the
      // ones listed.
      FormCatalogue[form].Calculate = nullptr;
    }
    ReadCommonFile();
    CommonFile.Lines[1].Description = Desc(kName);
    CommonFile.Lines[32].Description = Desc(std::string(33, ' ') + "Sch B processing stamp");
    CommonFile.Lines[41].Description = Desc(std::string(33, ' ') + "Form 1040 processing stamp");
  }

  // Schedule B with one line of each kind.
  void ReadSmallScheduleB() {
    ReadForm(2, 8, Title("SCHEDULE B         Interest and Dividend Income"));
    SetLine(2, "    1  Interest income", 1234.5, AmountChangeable);
    SetLine(3, "", 7, AmountChangeable);
    SetLine(4, "    Part II  Dividend Income", 0, TextOnly);
    SetLine(5, "    2  Short one", -7, AmountChangeable | ShortDescription);
    SetLine(6, "    3  Yes/no", 1, AmountChangeable | DescriptionChangeable);
    SetLine(7, "    4  Check", 0, DescriptionChangeable);
    SetLine(8, "    5  Total", 1227.5, AmountChangeable | BlankAfter);
    Script.YesNoLine = 6;
    Script.CheckBoxLine = 7;
  }

  // A form of numbered amount lines 2 to count, amount = line number.
  void ReadNumberedForm(FormIndex form, int count, const std::string& title) {
    ReadForm(form, count, Title(title));
    // With the amount equal to the line number, a printed row identifies its line twice, by text
    // and by amount.
    for (int i = 2; i <= count; ++i) SetLine(i, "    Line " + std::to_string(i), i, AmountChangeable);
  }

  static std::string Line(const std::string& margin, const std::string& label, int i) {
    // The blank after the cents is the place of the minus sign. The amount is filled to the 12
    // characters of the mask, "2.00 " getting 7 blanks in front, and PrintLine adds one more
    // blank. There is no thousands comma, so this holds below 1000.
    std::string amount = std::to_string(i) + ".00 ";
    return margin + label + Desc("    Line " + std::to_string(i)) + std::string(12 - amount.size(), ' ') + amount + " ";
  }

  // Index of the first printed line that contains the text, or -1.
  int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    // Tests that index relative to a found row check the result first where a missing row would
    // give a wrong index.
    return -1;
  }
};

TEST_F(ListingTest, PrintedWorkCopyCharacterForCharacter) {
  ReadSmallScheduleB();
  // The keys answer in order: p for the printer, 1 for a margin of one blank, w for the work copy.
  // The x ends the final prompt, and KeysLeft() shows below that nothing was left over or missing.
  console_.Type(
      "p1w"
      "x");
  ListForm();

  const std::string m = " ";
  std::vector<std::string> expected = {
      m + "01-15-1985 10:30:00 TXSCHB  M84 TXCOMN  M84 WORK COPY",
      m + Title("SCHEDULE B         Interest and Dividend Income").substr(0, 54) + "      1984 * 08",
      m + "(Form 1040)" + std::string(39, ' ') + "OMB 1545-0074 Page 1 ",
      "",
      m + kName.substr(0, 41) + " SSN 123-45-6789",
      "",
      m + " A  2" + Desc("    1  Interest income") + "   1,234.50  ",
      m + " A  3",
      m + " N  4" + Desc("    Part II  Dividend Income"),
      m + " A  5" + Desc("    2  Short one").substr(0, 48) + "       7.00- ",
      m + " B  6" + Desc("    3  Yes/no") + "[YES][   ]",
      m + " D  7" + Desc("    4  Check") + "[   ]",
      m + " A  8" + Desc("    5  Total") + "   1,227.50  ",
      "",
  };
  // 14 lines counted on the page: one empty line and 58 - 14 more.
  for (int n = 0; n < 45; ++n) expected.push_back("");
  expected.push_back(m + "       For Paperwork Reduction Act Notice, see Form 1040 Instructions");
  expected.push_back(m + "QBX84.8");
  expected.push_back("\f");
  // The form feed ends with a line end, so the split text leaves one empty entry at the end. The
  // sizes expected in other tests include it.
  expected.push_back("");
  EXPECT_EQ(PrintedLines(), expected);

  EXPECT_FALSE(printer_.IsOpen());
  EXPECT_FALSE(OutputChannelOpen());
  EXPECT_EQ(console_.KeysLeft(), 0u);
  // The empty line is not handed to the handler, and its amount is 0 now.
  EXPECT_EQ(Script.Calls, 7);
  EXPECT_EQ(FormSheet.Lines[3].Amount, 0);
  EXPECT_EQ(CommonFile.Lines[32].Description, Desc("MTXSCHB .M84 01-15-1985 10:30:00"));
  EXPECT_EQ(CommonFile.Lines[32].Amount, 0);
}

TEST_F(ListingTest, DisplayListingScrollsWithoutPageFoot) {
  ReadSmallScheduleB();
  // A time other than the fixture's shows that the heading and the stamp both take theirs from the
  // console clock, read once at the start of the listing.
  console_.SetNow(DateTime{1985, 4, 2, 9, 5, 7});
  console_.Type(
      "d0w"
      "x");
  ListForm();
  EXPECT_EQ(printer_.Text(), "");
  EXPECT_TRUE(SawOnScreen("04-02-1985 09:05:07 TXSCHB  M84 TXCOMN  M84 WORK COPY"));
  EXPECT_TRUE(SawOnScreen(" A  2" + Desc("    1  Interest income") + "   1,234.50"));
  EXPECT_TRUE(SawOnScreen(" B  6" + Desc("    3  Yes/no") + "[YES][   ]"));
  // The page foot belongs to the printer, but a complete display listing still stores the stamp.
  EXPECT_FALSE(SawOnScreen("Paperwork Reduction"));
  EXPECT_FALSE(SawOnScreen("QBX84.8"));
  EXPECT_TRUE(SawOnScreen(" Press any key to continue"));
  EXPECT_EQ(CommonFile.Lines[32].Description, Desc("MTXSCHB .M84 04-02-1985 09:05:07"));
}

TEST_F(ListingTest, PrinterInIrsLayoutHasNoLabels) {
  ReadSmallScheduleB();
  console_.Type(
      "p0i"
      "x");
  ListForm();
  const std::vector<std::string> lines = PrintedLines();
  EXPECT_EQ(lines[0], Title("SCHEDULE B         Interest and Dividend Income").substr(0, 54) + "      1984 * 08");
  EXPECT_EQ(lines[5], Desc("    1  Interest income") + "   1,234.50  ");
  EXPECT_EQ(lines[6], "");  // the empty line
}

TEST_F(ListingTest, PageBreakAfterTheFullPage) {
  ReadNumberedForm(2, 70, "SCHEDULE B");
  console_.Type(
      "p0w"
      "x");
  ListForm();
  const std::vector<std::string> lines = PrintedLines();
  // Header (4) and name (2), then lines 2 to 54: 59 lines counted.
  EXPECT_EQ(lines[6], Line("", " A  2", 2));
  // 6 rows and the 53 lines from 2 to 54 make 59, the first count above the page length of 58. The
  // break comes after the line that passes the limit, not before it.
  EXPECT_EQ(lines[58], Line("", " A 54", 54));
  // A break on a full page adds no empty rows; only ForcedPageBreak fills the page first. The foot
  // here has the notice but not the version mark, which comes at the end of the listing.
  EXPECT_EQ(lines[59], std::string(20, ' ') + "Schedule B  continues on Page 2 ");
  EXPECT_EQ(lines[60], "       For Paperwork Reduction Act Notice, see Form 1040 Instructions");
  EXPECT_EQ(lines[61], "\f");
  EXPECT_EQ(lines[62].substr(0, 20), "01-15-1985 10:30:00 ");
  EXPECT_EQ(lines[64].substr(lines[64].size() - 8), " Page 2 ");
  EXPECT_EQ(lines[66], kName.substr(0, 41) + " SSN 123-45-6789");
  EXPECT_EQ(lines[68], Line("", " A 55", 55));
  EXPECT_EQ(lines[83], Line("", " A 70", 70));
  // Page 2 counts 6 + 16 lines: one empty line and 36 more, foot, mark.
  for (int i = 84; i < 84 + 37; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[121].substr(0, 10), "       For");
  EXPECT_EQ(lines[122], "QBX84.8");
  EXPECT_EQ(lines[123], "\f");
  EXPECT_EQ(lines.size(), 125u);
  EXPECT_EQ(ListingState.PageNumber, 2);
}

TEST_F(ListingTest, ScheduleDBreaksAfterLine44OnThePrinterOnly) {
  ReadNumberedForm(4, 50, "SCHEDULE D");
  console_.Type(
      "p0i"
      "x");
  ListForm();
  std::vector<std::string> lines = PrintedLines();
  // IRS layout: header 3, name 2, lines 2 to 44: 48 counted; one empty line
  // and 10 more fill the page.
  const int at44 = Find(lines, Desc("    Line 44"));
  ASSERT_EQ(at44, 47);
  for (int i = at44 + 1; i <= at44 + 11; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[at44 + 12], std::string(20, ' ') + "Schedule D  continues on Page 2 ");
  EXPECT_EQ(lines[at44 + 14], "\f");
  EXPECT_EQ(lines[at44 + 16].find("(Form 1040)"), 0u);
  EXPECT_EQ(lines[at44 + 20], Desc("    Line 45") + "      45.00  ");

  // The second run expects no printer text at all, so the first run's output has to go. On the
  // display the lines are not counted and the forced breaks are not looked up.
  printer_.ClearText();
  console_.Type(
      "d0w"
      "x");
  ListForm();
  EXPECT_EQ(printer_.Text(), "");
  EXPECT_FALSE(SawOnScreen("continues on Page"));
}

TEST_F(ListingTest, Form1040InIrsLayoutStopsAfterLine123WithoutStamp) {
  ReadNumberedForm(11, 130, "FORM 1040");
  const std::string stampBefore = CommonFile.Lines[41].Description;
  // The header of this form asks questions of its own: n and {Enter} answer them, and x is left
  // for the final prompt.
  console_.Type(
      "p0i"
      "n"
      "{Enter}"
      "x");
  ListForm();
  const std::vector<std::string> lines = PrintedLines();
  EXPECT_EQ(lines[0], Title("FORM 1040"));
  // Forced break after line 56: page full with 60 lines, so one empty line.
  const int at56 = Find(lines, Desc("    Line 56"));
  ASSERT_GT(at56, 0);
  EXPECT_EQ(lines[at56 + 1], "");
  EXPECT_EQ(lines[at56 + 2], std::string(20, ' ') + "Form 1040   continues on Page 2 ");
  // A full page breaks after line 112.
  const int at112 = Find(lines, Desc("    Line 112"));
  EXPECT_EQ(lines[at112 + 1].find("continues on Page 3"), 32u);
  const int at123 = Find(lines, Desc("    Line 123"));
  ASSERT_GT(at123, 0);
  EXPECT_EQ(lines[at123 + 1], "\f");
  EXPECT_EQ(static_cast<int>(lines.size()), at123 + 3);
  EXPECT_EQ(Find(lines, "QBX84.8"), -1);
  EXPECT_EQ(CommonFile.Lines[41].Description, stampBefore);
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(ListingTest, Form1040WorkCopyBreaksAt52And104AndListsTheStamps) {
  ReadNumberedForm(11, 110, "FORM 1040");
  CommonFile.Lines[31].Description = Desc("MTXSCHA .M84 01-14-1985 08:00:00");
  console_.Type(
      "p0w"
      "n"
      "{Enter}"
      "x");
  ListForm();
  const std::vector<std::string> lines = PrintedLines();
  EXPECT_EQ(lines[1], Title("FORM 1040") + " Page 1 ");
  const int at52 = Find(lines, " A 52");
  ASSERT_GT(at52, 0);
  EXPECT_EQ(lines[at52 + 1], "");
  EXPECT_EQ(lines[at52 + 2].find("Form 1040   continues on Page 2 "), 20u);
  EXPECT_EQ(lines[at52 + 4], "\f");
  EXPECT_EQ(lines[at52 + 6], Title("FORM 1040") + " Page 2 ");
  const int at104 = Find(lines, " A104");
  ASSERT_GT(at104, 0);
  EXPECT_EQ(lines[at104 + 1], "");
  EXPECT_EQ(lines[at104 + 2], "");
  EXPECT_EQ(lines[at104 + 3].find("continues on Page 3"), 32u);
  EXPECT_EQ(lines[at104 + 7], Title("FORM 1040") + " Page 3 ");
  // The end: an empty line, the stamps after 9 blanks, no page foot.
  const int at110 = Find(lines, " A110");
  const std::vector<std::string> tail(lines.begin() + at110 + 1, lines.end());
  // The form's own stamp is in the list because EndOfListing stores it before it prints the
  // stamps.
  const std::vector<std::string> expectedTail = {
      "",
      std::string(9, ' ') + Desc("MTXSCHA .M84 01-14-1985 08:00:00"),
      std::string(9, ' ') + Desc("MTX1040 .M84 01-15-1985 10:30:00"),
      "\f",
      "",
  };
  EXPECT_EQ(tail, expectedTail);
}

TEST_F(ListingTest, HandlersThatPrintAndCountTheirOwnLines) {
  ReadNumberedForm(2, 8, "SCHEDULE B");
  Script.OwnLines = true;
  console_.Type(
      "p0w"
      "x");
  ListForm();
  std::vector<std::string> lines = PrintedLines();
  const std::vector<std::string> body(lines.begin() + 6, lines.begin() + 12);
  const std::vector<std::string> expectedBody = {
      Line("", " A  2", 2), "own 3 to 5", "own 6", "own 7a", "own 7b", Line("", " A  8", 8),
  };
  EXPECT_EQ(body, expectedBody);
  // Counted: 6 for header and name, lines 2, 3 and 8, and the 2 of line 7:
  // one empty line and 58 - 11 more.
  for (int i = 12; i < 12 + 48; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[60].substr(0, 10), "       For");
  EXPECT_EQ(Script.Calls, 6);

  // On the display the page-full test still follows a handler's count.
  Script.OwnCount = 60;
  console_.Type(
      "d0w"
      "x");
  ListForm();
  EXPECT_TRUE(SawOnScreen(std::string(20, ' ') + "Schedule B  continues on Page 2"));
}

TEST_F(ListingTest, EscWhileLinesFlowCancelsWithoutStamp) {
  ReadNumberedForm(2, 20, "SCHEDULE B");
  const std::string stampBefore = CommonFile.Lines[32].Description;
  // The key after ~ is taken by the key check between the lines; a key without it waits for the
  // next prompt, as x does. A cancelled listing still ends with the final prompt, so x is needed
  // here too.
  console_.Type(
      "p0w"
      "~{Esc}"
      "x");
  ListForm();
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[6], Line("", " A  2", 2));
  EXPECT_EQ(lines[7], "\f");
  EXPECT_EQ(CommonFile.Lines[32].Description, stampBefore);
  EXPECT_FALSE(printer_.IsOpen());
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(ListingTest, AKeyPausesTheFlowAndTheNextKeyGoesOnOrCancels) {
  ReadNumberedForm(2, 20, "SCHEDULE B");
  // The a pauses the listing and b lets it go on to the end, so the stamp is stored. In the second
  // run Esc at the pause cancels and the stamp line stays as it was.
  console_.Type(
      "d0w"
      "~a"
      "b"
      "x");
  ListForm();
  EXPECT_TRUE(SawOnScreen(" A 20"));
  EXPECT_EQ(CommonFile.Lines[32].Description, Desc("MTXSCHB .M84 01-15-1985 10:30:00"));

  // Blank at full width, not an empty string: a stamp is not stored into an empty description, and
  // the check after the second run would then prove nothing about the cancel.
  CommonFile.Lines[32].Description = Desc("");
  console_.Type(
      "d0w"
      "~a"
      "{Esc}"
      "x");
  ListForm();
  EXPECT_EQ(CommonFile.Lines[32].Description, Desc(""));
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(ListingTest, StampIsNotStoredIntoACommonFileLineNeverRead) {
  ReadNumberedForm(2, 4, "SCHEDULE B");
  // An empty string stands for a Common File line that was not read. The listing completes, yet
  // the line must stay empty.
  CommonFile.Lines[32].Description.clear();
  console_.Type(
      "d0w"
      "x");
  ListForm();
  EXPECT_EQ(CommonFile.Lines[32].Description, "");
}

TEST_F(ListingTest, EndRecordAtLine2ListsOnlyLine1) {
  ReadForm(2, 1, Title("SCHEDULE B"));
  console_.Type(
      "p0w"
      "x");
  ListForm();
  const std::vector<std::string> lines = PrintedLines();
  // The one line still goes to the handler, which prints the name heading; the form then ends like
  // any complete listing.
  EXPECT_EQ(Script.Calls, 1);
  EXPECT_EQ(lines[4], kName.substr(0, 41) + " SSN 123-45-6789");
  // 6 lines counted: one empty line and 52 more, foot, mark, form feed.
  EXPECT_EQ(lines.size(), 6u + 53u + 2u + 2u);
  EXPECT_EQ(lines[61], "\f");
}

// Where a header counts exactly the rows it writes, a last page has page length + 3 rows: the one
// extra empty row of FillPage, the notice and the version mark. A header row written but not
// counted adds one, a row counted but not written takes one away.
TEST_F(ListingTest, PageLengthByForm) {
  // Form 1 is not among the forms SetUp gives the test handler.
  FormCatalogue[1].Listing = TestHandler;
  struct Case {
    FormIndex form;
    const char* keys;
    size_t pageLines;  // printed lines before the form feed
  } cases[] = {
      // Page length 59; the header writes 4 lines and counts 3.
      {1,
       "p0w"
       "x",
       59 + 1 + 3},
      {2,
       "p0w"
       "x",
       58 + 3},
      // Page length 60; the title line header writes 2 lines and counts 3.
      {11,
       "p0i"
       "n"
       "{Enter}"
       "x",
       60 - 1 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    printer_.ClearText();
    ReadForm(c.form, 1, Title("A FORM"));
    console_.Type(c.keys);
    ListForm();
    const std::vector<std::string> lines = PrintedLines();
    // The 2 are the form feed and the empty last entry. Form 11 is listed in the IRS layout
    // because its work copy ends with the stamps and has no foot to measure.
    ASSERT_EQ(lines.size(), c.pageLines + 2);
    EXPECT_EQ(lines[c.pageLines - 1], "QBX84.8");
    EXPECT_EQ(lines[c.pageLines], "\f");
  }
}

TEST_F(ListingTest, PrinterFailuresPassThroughWithThePrinterClosed) {
  ReadNumberedForm(2, 10, "SCHEDULE B");
  const std::string stampBefore = CommonFile.Lines[32].Description;
  printer_.FailWriteWith(errors::kOutOfPaper);
  // No key for the final prompt: the error leaves ListForm before it gets there.
  console_.Type("p0w");
  try {
    ListForm();
    FAIL() << "no error raised";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kOutOfPaper);
  }
  EXPECT_FALSE(printer_.IsOpen());
  EXPECT_FALSE(OutputChannelOpen());
  EXPECT_EQ(CommonFile.Lines[32].Description, stampBefore);

  // 0 takes the write failure back, so the second part meets only the failure to open. That one is
  // raised before any row is written, and the channel must not count as open afterwards.
  printer_.FailWriteWith(0);
  printer_.FailOpenWith(errors::kDeviceUnavailable);
  console_.Type("p0w");
  try {
    ListForm();
    FAIL() << "no error raised";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDeviceUnavailable);
  }
  EXPECT_FALSE(OutputChannelOpen());
}

TEST_F(ListingTest, EscAtTheOutputQuestionsListsNothing) {
  ReadNumberedForm(2, 10, "SCHEDULE B");
  // Esc here ends the listing before the channel is opened, without a final prompt; so there is no
  // x.
  console_.Type("p{Esc}");
  ListForm();
  EXPECT_EQ(printer_.Text(), "");
  EXPECT_EQ(Script.Calls, 0);
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(ListingTest, EscAtTheTaxAdjustmentAsksTheOutputQuestionsAgain) {
  ReadNumberedForm(11, 5, "FORM 1040");
  // Esc leaves the header with StartOver: RunListing closes the channel and ListForm runs it again
  // from the output questions. The second answers choose the display, so empty printer text shows
  // that the first run wrote nothing before the question.
  console_.Type(
      "p0wn"
      "{Esc}"
      "d0wn"
      "{Enter}"
      "x");
  ListForm();
  EXPECT_EQ(printer_.Text(), "");
  EXPECT_FALSE(printer_.IsOpen());
  EXPECT_TRUE(SawOnScreen("Line 5"));
  EXPECT_EQ(console_.KeysLeft(), 0u);
  // The question has to appear once for each run, which proves the return to the start and not
  // just to the header.
  int asked = 0;
  for (const std::string& row : Transcript())
    if (row.find("Display or Printer? D/p") != std::string::npos) ++asked;
  EXPECT_EQ(asked, 2);
}

TEST_F(ListingTest, EscAtTheBypassQuestionEndsTheListing) {
  ReadNumberedForm(7, 10, "SCHEDULE G");
  // Unlike StartOver, this Esc ends the listing for good: the channel is closed, no line reaches
  // the handler and no final prompt asks for a key.
  console_.Type(
      "p0w"
      "{Esc}");
  ListForm();
  EXPECT_EQ(printer_.Text(), "");
  EXPECT_FALSE(printer_.IsOpen());
  EXPECT_EQ(Script.Calls, 0);
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(ListingTest, OrderFormListsWithSevenBlanksAndNoFoot) {
  ReadForm(15, 4, Title("ORDER FORM"));
  for (int i = 2; i <= 4; ++i) {
    std::string text = "Order line " + std::to_string(i);
    text.resize(67, ' ');
    FormSheet.Lines[i].Description = text;
    Flags[i] = TextOnly;
  }
  FormSheet.Lines[3].Description = std::string(67, ' ');
  // There is no layout answer, and the margin answer 0 has no effect: a read-only form sets the
  // IRS layout and a margin of 7 blanks by itself.
  console_.Type(
      "p0"
      "x");
  ListForm();
  std::string text2 = "Order line 2";
  text2.resize(67, ' ');
  const std::string m(7, ' ');
  const std::vector<std::string> expected = {m + Title("ORDER FORM"),
                                             "",
                                             m + kName.substr(0, 41) + " SSN 123-45-6789",
                                             "",
                                             m + text2,
                                             m,
                                             m + "Order line 4" + std::string(55, ' '),
                                             "\f",
                                             ""};
  EXPECT_EQ(PrintedLines(), expected);
  EXPECT_EQ(OutputSettings.Margin, m);
}

class LineDisplayTest : public ListingFixture {
 protected:
  void SetUp() override {
    ListingFixture::SetUp();
    ReadForm(5, 20, "SCHEDULE E");
    // The display routines write to the open channel, so the tests call them directly, without
    // ListForm, and read the result from the printer's text.
    OpenOutputChannel("LPT1:");
  }
};

TEST_F(LineDisplayTest, LabelsFollowTheDeviceAndLayout) {
  Flags[7] = AmountChangeable;
  Flags[120] = AmountChangeable | DescriptionChangeable;
  struct Case {
    bool printer, irs;
    int line;
    const char* label;
  } cases[] = {
      {false, false, 7, " A  7"}, {false, true, 7, " A  7"},    {true, false, 7, " A  7"},
      {true, true, 7, ""},        {false, false, 120, " B120"}, {false, false, 9, " N  9"},
  };
  for (const Case& c : cases) {
    OutputSettings.ToPrinter = c.printer;
    OutputSettings.IrsFormat = c.irs;
    OutputSettings.WorkFormat = !c.irs;
    MakeLineLabel(c.line);
    EXPECT_EQ(ListingState.LineLabel, c.label);
  }
}

TEST_F(LineDisplayTest, TwoAndThreeAmountLines) {
  OutputSettings.Margin = "  ";
  // The second amount is kept inside the description, in characters 52 to 59; the printed text
  // stops at 48, so it appears only in its own column.
  FormSheet.Lines[4].Description = WithSecondColumn(Desc("    4  Rents received"), 12.5);
  FormSheet.Lines[4].Amount = 1000;
  FormSheet.Lines[5].Description = Desc("");
  FormSheet.Lines[5].Amount = 3;
  FormSheet.Lines[6].Description = Desc("    6  Repairs");
  FormSheet.Lines[6].Amount = -2;
  PrintTwoAmountLine(4);
  PrintTwoAmountLine(5);  // empty: nothing at all
  PrintThreeAmountLine(6, 1, 22.5, -300, true);
  // Without the line amount the routine leaves the row open, hence the OutputEndLine after it.
  // 123,456.78 uses up the digits of the narrow mask, so the columns touch without a gap beyond
  // the sign places.
  PrintThreeAmountLine(6, 0, 0, 123456.78, false);
  OutputEndLine();
  CloseOutputChannel();
  const std::string expected = "   N  4" + Desc("    4  Rents received").substr(0, 48) + "      12.50    1,000.00 \n" +
                               "   N  6" + Desc("    6  Repairs").substr(0, 26) +
                               "      1.00      22.50     300.00-       2.00- \n" + "   N  6" +
                               Desc("    6  Repairs").substr(0, 26) + "      0.00       0.00 123,456.78 \n";
  EXPECT_EQ(printer_.Text(), expected);
}

TEST_F(LineDisplayTest, CommonLineAndLinesOutsideTheSheet) {
  ReadCommonFile();
  CommonFile.Lines[12].Description = Desc("Filing status");
  CommonFile.Lines[12].Amount = 2;
  Flags[12] = AmountChangeable;
  PrintCommonLine(12);
  PrintLine(500, true);
  CloseOutputChannel();
  EXPECT_EQ(printer_.Text(), " A 12" + Desc("Filing status") + "       2.00 \n" + " N500" + "       0.00  \n");
}

}  // namespace
}  // namespace qb
