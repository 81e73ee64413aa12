// Tests of the page headers in work and IRS layout, the lines they count,
// and the tax questions asked at the start of a page.
#include "output/page_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/tax_questions.h"
#include "forms/form1040.h"
#include "tests/listing_fixture.h"

namespace qb {
namespace {

// A title line of 67 characters: 54 for the first IRS line, 13 for the end
// of the second.
const std::string kTitleStart = "SCHEDULE F         Farm Income and Expenses";
const std::string kTitleEnd = "OMB 1545-0074";

// Pads the start with blanks so that the end begins at character 55 whatever the length of the
// start; resize would cut a start longer than 54.
std::string Title() {
  std::string t = kTitleStart;
  t.resize(54, ' ');
  return t + kTitleEnd;
}

// Fixes the date, time and page number, so the expected lines can be compared character by
// character.
class PageHeaderTest : public ListingFixture {
 protected:
  // The base set-up runs first, so the values given here are the ones the test sees.
  void SetUp() override {
    ListingFixture::SetUp();
    ListingState.ListingDate = "01-15-1985";
    ListingState.ListingTime = "10:30:00";
    ListingState.PageNumber = 1;
  }

  // Reads the form before the header needs its title, sets exactly one of the two layouts and
  // leaves the output channel open. Header closes that channel, so a further page in the same test
  // must open it again.
  void Printing(FormIndex form, bool irs, std::string margin = "  ") {
    ReadForm(form, 10, Title());
    OutputSettings.ToPrinter = true;
    OutputSettings.Device = "LPT1:";
    OutputSettings.Margin = margin;
    OutputSettings.WorkFormat = !irs;
    OutputSettings.IrsFormat = irs;
    OpenOutputChannel("LPT1:");
  }

  // Closes the channel before looking at the printed text. The result has one entry more than the
  // lines written: the last is the empty rest after the final line end, so four lines give five
  // entries.
  std::vector<std::string> Header() {
    EXPECT_EQ(PrintPageHeader(), HeaderResult::Printed);
    CloseOutputChannel();
    return PrintedLines();
  }

  static std::string IrsLine1(const std::string& margin, const std::string& sequence) {
    return margin + Title().substr(0, 54) + "      1984 * " + sequence;
  }
  // The form name (11) and 39 blanks fill 50 characters, so the end of the title starts at
  // character 51 after the margin.
  static std::string IrsLine2(const std::string& margin, int page) {
    return margin + "(Form 1040)" + std::string(39, ' ') + kTitleEnd + " Page " + std::to_string(page) + " ";
  }
};

TEST_F(PageHeaderTest, WorkCopyOfScheduleFNamesDateTimeAndFiles) {
  ReadCommonFile();
  Printing(6, false);
  const std::vector<std::string> lines = Header();
  const std::vector<std::string> expected = {
      "  01-15-1985 10:30:00 TXSCHF  M84 TXCOMN  M84 WORK COPY", IrsLine1("  ", "14"), IrsLine2("  ", 1), "", "",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(ListingState.PageLines, 4);
}

TEST_F(PageHeaderTest, BeforeAnyReadTheFilesShowAsStars) {
  Printing(6, false);
  // Comes after Printing, because reading the form there enters its file name in this record.
  FilesInUse = FilesInUseRecord{};
  const std::vector<std::string> lines = Header();
  EXPECT_EQ(lines[0], "  01-15-1985 10:30:00 ******** *** ******** *** WORK COPY");
}

TEST_F(PageHeaderTest, ScheduleAWritesFourLinesAndCountsThree) {
  ReadCommonFile();
  Printing(1, false, "");
  const std::vector<std::string> lines = Header();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], IrsLine1("", "07"));
  EXPECT_EQ(ListingState.PageLines, 3);
}

TEST_F(PageHeaderTest, IrsLayoutHasOnlyTheTitleLines) {
  Printing(13, true, "     ");
  // Set after Printing and before Header; the number appears at the end of the second title line.
  ListingState.PageNumber = 3;
  const std::vector<std::string> expected = {IrsLine1("     ", "67"), IrsLine2("     ", 3), "", ""};
  EXPECT_EQ(Header(), expected);
  EXPECT_EQ(ListingState.PageLines, 3);
}

TEST_F(PageHeaderTest, Form1040HasATitleLineWithThePageNumber) {
  Printing(11, false);
  console_.Type("{Enter}");  // the tax adjustment
  std::vector<std::string> lines = Header();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "  " + Title() + " Page 1 ");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(ListingState.PageLines, 4);

  // Page 2 asks nothing and counts 1; page 3 counts 4 again.
  printer_.ClearText();
  // The page before closed the channel, so it is opened again here. The text is cleared too, or
  // lines[1] would still be that of page 1.
  ListingState.PageNumber = 2;
  OpenOutputChannel("LPT1:");
  lines = Header();
  EXPECT_EQ(lines[1], "  " + Title() + " Page 2 ");
  EXPECT_EQ(ListingState.PageLines, 1);
  ListingState.PageNumber = 3;
  OpenOutputChannel("LPT1:");
  Header();
  EXPECT_EQ(ListingState.PageLines, 4);
  // One Enter was typed for three pages, and page 1 used it.
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(PageHeaderTest, Form1040InIrsLayoutHasTheBareTitleLine) {
  Printing(11, true);
  console_.Type("{Enter}");
  const std::vector<std::string> expected = {"  " + Title(), "", ""};
  EXPECT_EQ(Header(), expected);
  EXPECT_EQ(ListingState.PageLines, 3);
}

TEST_F(PageHeaderTest, SideFormsAfterAPageBreak) {
  Printing(15, true, std::string(7, ' '));
  ListingState.PageNumber = 2;
  EXPECT_EQ(Header(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ListingState.PageLines, 3);

  printer_.ClearText();
  // Form 15 wrote a single empty line on its page 2, while form 16 repeats both title lines there,
  // with 00 as its sequence number.
  Printing(16, true, std::string(7, ' '));
  ListingState.PageNumber = 2;
  const std::vector<std::string> expected = {IrsLine1(std::string(7, ' '), "00"), IrsLine2(std::string(7, ' '), 2), "",
                                             ""};
  EXPECT_EQ(Header(), expected);
}

TEST_F(PageHeaderTest, TitleLineHeaderOfTheSideForms) {
  Printing(15, true, std::string(7, ' '));
  PrintTitleLineHeader();
  CloseOutputChannel();
  EXPECT_EQ(printer_.Text(), std::string(7, ' ') + Title() + "\n\n");
}

TEST_F(PageHeaderTest, CommonFileTitle) {
  ReadCommonFile();
  Printing(21, false, "");
  const std::vector<std::string> lines = Header();
  // This title has 27 + 11 + 30 = 68 characters and replaces the one given to ReadForm. The first
  // line takes 54; of the 14 blanks left, the second line shows 13.
  const std::string title = std::string(27, ' ') + "Common File" + std::string(30, ' ');
  EXPECT_EQ(lines[1], title.substr(0, 54) + "      1984 * 00");
  EXPECT_EQ(lines[2], "(Form 1040)" + std::string(39, ' ') + std::string(13, ' ') + " Page 1 ");
}

TEST_F(PageHeaderTest, TaxAdjustmentIsStoredInLine119) {
  Printing(11, false);
  // A value other than the typed one, so the check proves that the answer replaced it.
  FormSheet.Lines[form1040::kTaxAdjustmentStorage].Amount = 5;
  console_.Type("-12.5{S-Enter}");
  Header();
  EXPECT_DOUBLE_EQ(FormSheet.Lines[form1040::kTaxAdjustmentStorage].Amount, -12.5);
  EXPECT_TRUE(SawOnScreen(std::string(25, ' ') + "Adjust tax amount? +/- "));
}

TEST_F(PageHeaderTest, EscAtTheTaxAdjustmentStartsOverAndKeepsTheAmount) {
  Printing(11, false);
  FormSheet.Lines[form1040::kTaxAdjustmentStorage].Amount = 5;
  // The 9 is typed but not confirmed, so Esc drops it and the stored 5 stays. The question comes
  // before any output, hence the empty printer text.
  console_.Type("9{Esc}");
  EXPECT_EQ(PrintPageHeader(), HeaderResult::StartOver);
  CloseOutputChannel();
  EXPECT_EQ(printer_.Text(), "");
  EXPECT_DOUBLE_EQ(FormSheet.Lines[form1040::kTaxAdjustmentStorage].Amount, 5);
}

TEST_F(PageHeaderTest, PrintedForm1040GetsNoHeader) {
  Printing(11, true, "     ");
  OutputSettings.UsePrintedForm = true;
  console_.Type("{Enter}");
  // The single empty entry means that nothing was printed, yet the tax question was still asked
  // and took the Enter.
  EXPECT_EQ(Header(), (std::vector<std::string>{""}));
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

TEST_F(PageHeaderTest, ScheduleGAsksTheBypassOnEveryPage) {
  Printing(7, false);
  console_.Type("y");
  Header();
  EXPECT_TRUE(BypassTaxCalculation);
  EXPECT_TRUE(SawOnScreen(std::string(25, ' ') + "Bypass tax calculations? y/N y"));

  ListingState.PageNumber = 2;
  OpenOutputChannel("LPT1:");
  // Enter alone takes the default, no, and so resets the yes given on page 1.
  console_.Type("{Enter}");
  Header();
  EXPECT_FALSE(BypassTaxCalculation);

  // Removes the two earlier pages, so the empty text below speaks for the Esc call alone. Here Esc
  // ends the listing, where Form 1040 starts it over.
  printer_.ClearText();
  OpenOutputChannel("LPT1:");
  console_.Type("{Esc}");
  EXPECT_EQ(PrintPageHeader(), HeaderResult::EndListing);
  CloseOutputChannel();
  EXPECT_EQ(printer_.Text(), "");
}

}  // namespace
}  // namespace qb
