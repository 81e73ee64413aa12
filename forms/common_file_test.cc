// Tests of the Common File's entry screen (its fields, refusals and Esc
// rules) and of its listing on the printer and the display.
#include "forms/common_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "core/fixed_text.h"
#include "tests/listing_fixture.h"

namespace qb {
namespace {

// Makes the Common File the current form, so that ListForm and ChangeLines reach its handlers. The
// tests queue keys on console_, run the entry directly or through those two loops, then compare
// the stored lines, the screen transcript and the printed lines. The queue must match the
// questions exactly: one key too many or too few shifts every later answer.
class CommonFileTest : public ListingFixture {
 protected:
  void SetUp() override {
    ListingFixture::SetUp();
    ReadCommonFile();
    Shell.CurrentForm = kCommonFileSlot;
    FormCatalogue[kCommonFileSlot].Listing = CommonFileListing;
    FormCatalogue[kCommonFileSlot].Change = CommonFileChange;
    for (int line = 1; line <= 9; ++line) Flags[line] = DescriptionChangeable;
  }

  // Calls the entry screen without the line question before it. Keys left over mean that the entry
  // ended sooner than the script expected.
  ChangeStep Entry(const char* keys) {
    console_.Type(keys);
    ChangeStep step = CommonFileEntry();
    EXPECT_EQ(console_.KeysLeft(), 0u);
    return step;
  }

  // Counts rows, not occurrences: a row holding the text twice adds one.
  int CountOnScreen(const std::string& text) const {
    int n = 0;
    for (const std::string& row : Transcript())
      if (row.find(text) != std::string::npos) ++n;
    return n;
  }
};

// Goes through all fourteen questions once, with a refused answer, an accepted empty one, an Esc
// that goes on and a key that is asked again.
TEST_F(CommonFileTest, EntryFillsEveryFieldInOrder) {
  CommonFile.Lines[7].Description = Desc("OLD FARM NAME");
  CommonFile.Lines[9].Description = Desc("spare line");
  const ChangeStep step = Entry(
      "JOHN Q AND MARY PUBLIC{Enter}"
      "12 MAIN ST{Enter}"
      "SPRINGFIELD IL 62701{Enter}"
      "123456789{Enter}"  // wrong length
      "{Enter}"           // empty: refused for you
      "123-45-6789"       // 11 characters end the field
      "{Enter}"           // spouse: empty is accepted
      "CLERK{Enter}"
      "{Enter}"
      "y"
      "{Enter}"
      "JOHN'S SHOES{Enter}"
      "{Esc}"  // the Schedule F name stays
      "x"      // asks again
      "a"
      "JOHN Q PUBLIC{Enter}"
      "{Enter}");
  EXPECT_EQ(step, ChangeStep::ChangeFinished);
  // The name fills characters 1 to 41 and the number 42 to 52, which leaves 7 blanks of the 59.
  EXPECT_EQ(CommonDescription(1), FixedWidth("JOHN Q AND MARY PUBLIC", 41) + "123-45-6789" + std::string(7, ' '));
  EXPECT_EQ(CommonDescription(2), Desc("12 MAIN ST"));
  EXPECT_EQ(CommonDescription(3), Desc("SPRINGFIELD IL 62701"));
  EXPECT_EQ(CommonDescription(4), Desc("CLERK"));
  EXPECT_EQ(CommonDescription(5), Desc(""));
  EXPECT_EQ(CommonDescription(6), Desc("JOHN'S SHOES"));
  EXPECT_EQ(CommonDescription(7), Desc("OLD FARM NAME"));
  EXPECT_EQ(CommonDescription(8), Desc("JOHN Q PUBLIC"));
  EXPECT_EQ(CommonDescription(9), Desc("spare line"));
  EXPECT_EQ(CommonAmount(kCommonCampaignFund), 1);
  // The amount was 0, so N was offered and Enter took it.
  EXPECT_EQ(CommonAmount(kCommonSpouseCampaignFund), 0);
  // The "x" matches neither letter and stores nothing; "a" is the second letter and stores 2.
  EXPECT_EQ(CommonAmount(kCommonScheduleFMethod), 2);
  EXPECT_EQ(CommonAmount(kCommonScheduleSEMethod), 1);

  // The nine digits and the empty answer are each refused once, so the question appears three
  // times.
  EXPECT_EQ(CountOnScreen("WRONG LENGTH"), 2);
  EXPECT_EQ(CountOnScreen("Your   Soc Sec Number"), 3);
  EXPECT_EQ(CountOnScreen("Cash or Accrual Method - Sch F? C/a"), 2);
  EXPECT_EQ(console_.Pauses(), 0);
  // Text prompts stand on a row of their own with the field below; the
  // others carry the field on their row.
  const std::vector<std::string> rows = Transcript();
  // Skips the empty rows above the first prompt. The ASSERT below keeps both row reads within the
  // vector.
  size_t first = 0;
  while (first < rows.size() && rows[first].empty()) ++first;
  ASSERT_LT(first + 1, rows.size());
  EXPECT_EQ(rows[first], "Name(s) for Forms & Sch except C, F, SE");
  EXPECT_EQ(rows[first + 1], " JOHN Q AND MARY PUBLIC");
  EXPECT_TRUE(SawOnScreen("Your   P E Campaign? Y/n  y"));
  EXPECT_TRUE(SawOnScreen("Spouse P E Campaign? Y/n  N"));
  EXPECT_TRUE(SawOnScreen("WRONG LENGTH"));
}

// Enter at each question but the last must leave the file as it was. The last amount goes from 2
// to 1 because "r" picks the first letter.
TEST_F(CommonFileTest, EnterKeepsWhatIsThereAndDefaultsFollowTheAmounts) {
  // Both numbers are filled in beforehand: Enter on an empty first number would be refused and put
  // the remaining keys out of step.
  CommonFile.Lines[1].Description = Desc(FixedWidth("A TAXPAYER", 41) + "111-22-3333");
  CommonFile.Lines[2].Description = Desc(FixedWidth("1 ROAD", 41) + "444-55-6666");
  // The two amounts differ, so the N and Y offered must each come from their own line.
  CommonAmount(kCommonCampaignFund) = 0;
  CommonAmount(kCommonSpouseCampaignFund) = 1;
  CommonAmount(kCommonScheduleFMethod) = 2;
  CommonAmount(kCommonScheduleSEMethod) = 2;
  const std::string before1 = CommonDescription(1);
  const std::string before2 = CommonDescription(2);
  Entry(
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
      "{Enter}{Enter}"
      "{Enter}{Enter}"
      "{Enter}"
      "{Enter}"
      "r");
  EXPECT_EQ(CommonDescription(1), before1);
  EXPECT_EQ(CommonDescription(2), before2);
  EXPECT_EQ(CommonAmount(kCommonCampaignFund), 0);
  EXPECT_EQ(CommonAmount(kCommonSpouseCampaignFund), 1);
  EXPECT_EQ(CommonAmount(kCommonScheduleFMethod), 2);
  EXPECT_EQ(CommonAmount(kCommonScheduleSEMethod), 1);
  EXPECT_TRUE(SawOnScreen("Your   P E Campaign? Y/n  N"));
  EXPECT_TRUE(SawOnScreen("Cash or Accrual Method - Sch F? C/a A"));
  EXPECT_TRUE(SawOnScreen("Regular or Option Method - Sch SE? R/o r"));
}

TEST_F(CommonFileTest, ShorterAnswersClearTheRestOfTheirRange) {
  // The old name has 30 characters. Storing "AB" pads to 41, so none of it may remain, while the
  // number and the "XYZ" from character 53 on lie outside the field and must survive.
  CommonFile.Lines[1].Description = Desc(FixedWidth("A VERY LONG NAME OF A TAXPAYER", 41) + "111-22-3333" + "XYZ");
  Entry("AB{S-Enter}{Esc}");
  EXPECT_EQ(CommonDescription(1), Desc(FixedWidth("AB", 41) + "111-22-3333" + "XYZ"));
}

TEST_F(CommonFileTest, EscEndsTheEntryAndKeepsWhatWasStored) {
  CommonFile.Lines[4].Description = Desc("OLD JOB");
  // No Enter stands between the two numbers because the 11th character ends the field. Esc then
  // meets the occupation question, after five answers have already been stored one by one.
  const ChangeStep step = Entry(
      "NAME{Enter}STREET{Enter}CITY{Enter}123-45-6789987-65-4321"
      "{Esc}");
  EXPECT_EQ(step, ChangeStep::AskLineAgain);
  EXPECT_EQ(CommonDescription(1), Desc(FixedWidth("NAME", 41) + "123-45-6789"));
  EXPECT_EQ(CommonDescription(2), Desc(FixedWidth("STREET", 41) + "987-65-4321"));
  EXPECT_EQ(CommonDescription(3), Desc("CITY"));
  EXPECT_EQ(CommonDescription(4), Desc("OLD JOB"));
}

// Unlike Esc at a schedule name, Esc here stops the entry. The amount stays 1 because a method is
// stored only once a letter matches.
TEST_F(CommonFileTest, EscAtTheMethodQuestionEndsTheEntry) {
  CommonFile.Lines[1].Description = Desc(FixedWidth("A", 41) + "111-22-3333");
  CommonAmount(kCommonScheduleFMethod) = 1;
  const ChangeStep step = Entry(
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
      "{Enter}{Enter}"
      "{Esc}");
  EXPECT_EQ(step, ChangeStep::AskLineAgain);
  // This question comes right after the method question, so its absence shows that the entry
  // stopped there.
  EXPECT_FALSE(SawOnScreen("Name for Schedule SE"));
  EXPECT_EQ(CommonAmount(kCommonScheduleFMethod), 1);
}

TEST_F(CommonFileTest, ChangingLine7OpensTheEntryAtItsFirstQuestion) {
  console_.Type(
      "7{Enter}{Esc}"
      "{Esc}");
  ChangeLines();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_TRUE(SawOnScreen("Name(s) for Forms & Sch except C, F, SE"));
  EXPECT_FALSE(SawOnScreen("Name for Schedule F"));
}

TEST_F(CommonFileTest, PrintedListingOfAllFiftyLines) {
  for (int line = 1; line <= 50; ++line) {
    CommonFile.Lines[line].Description = Desc("Common line " + std::to_string(line));
    CommonFile.Lines[line].Amount = line * 10;
    Flags[line] = line <= 9 ? DescriptionChangeable : AmountChangeable;
  }
  console_.Type("p1");
  ListForm();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_EQ(lines.size(), 4u + 50u + 2u);
  EXPECT_EQ(lines[0], " 01-15-1985 10:30:00 ******** *** TXCOMN  M84 WORK COPY");
  EXPECT_EQ(lines[1], " " + std::string(27, ' ') + "Common File" + std::string(16, ' ') + "      1984 * 00");
  EXPECT_EQ(lines[2], " (Form 1040)" + std::string(52, ' ') + " Page 1 ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "  D  1" + Desc("Common line 1") + "      10.00 ");
  EXPECT_EQ(lines[53], "  A 50" + Desc("Common line 50") + "     500.00 ");
  EXPECT_EQ(lines[54], "\f");
  EXPECT_FALSE(printer_.IsOpen());
  // No processing stamp for the Common File, no page foot.
  EXPECT_EQ(printer_.Text().find("QBX84.8"), std::string::npos);
}

TEST_F(CommonFileTest, DisplayListingWaitsForAKeyAndEscStopsIt) {
  CommonFile.Lines[2].Description = Desc("Second line");
  // The "x" is for the key wait after the last line.
  console_.Type(
      "d0"
      "x");
  ListForm();
  EXPECT_TRUE(SawOnScreen(" D  2" + Desc("Second line") + "       0.00"));
  EXPECT_TRUE(SawOnScreen(" N 50"));
  EXPECT_EQ(console_.KeysLeft(), 0u);

  HeadlessConsole console;
  Devices.Screen = &console;
  console.Type(
      "d0"
      "~{Esc}"
      "x");
  ListForm();
  EXPECT_EQ(console.KeysLeft(), 0u);
  bool sawLine2 = false;
  for (const std::string& row : console.Transcript())
    if (row.find(" D  2") != std::string::npos) sawLine2 = true;
  EXPECT_FALSE(sawLine2);
  // The local console dies with this test, so the global pointer must go back to the fixture's
  // console first.
  Devices.Screen = &console_;
}

}  // namespace
}  // namespace qb
