// Tests of the shared calculation rules: line sums with empty lines and the
// second column, truncation to cents, name headings, the filing-status
// check and the notices.
#include "calc/shared_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "output/page_header.h"
#include "store/number_layout.h"
#include "tests/listing_fixture.h"

namespace qb {
namespace {

// Checks the shared calculation rules against a form sheet held in memory, with a screen and a
// printer whose output can be read back. Each fixture test starts from a form read in SetUp,
// writes its own lines, calls a rule, and compares the returned value with what the rule left in
// the sheet or on the device. The form sheet, common file and device pointers are shared state, so
// tests that swap the screen must put the fixture's back.
class SharedRulesTest : public ListingFixture {
 protected:
  void SetUp() override {
    ListingFixture::SetUp();
    ReadForm(4, 20, "SCHEDULE D");
  }
  // A two-amount line: text in characters 1 to 51, the second amount packed
  // into 52 to 59.
  void SetTwoAmountLine(int line, const std::string& text, double second, double amount) {
    FormSheet.Lines[line].Description = WithSecondColumn(Desc(text), second);
    FormSheet.Lines[line].Amount = amount;
  }
};

TEST_F(SharedRulesTest, SumLeavesOutEmptyLines) {
  SetLine(3, "    a", 100.25, 0);
  SetLine(4, "", 999, 0);  // empty: left out whatever it holds
  SetLine(5, "    b", -0.25, 0);
  // Text that begins only after 35 blanks counts as empty too, so the 50 stays out: 100.25 - 0.25
  // = 100.
  SetLine(6, std::string(35, ' ') + "text after 35 blanks", 50, 0);
  EXPECT_DOUBLE_EQ(SumLines(WorkInMemory(), 10, 3, 6), 100);
  EXPECT_DOUBLE_EQ(FormSheet.Lines[10].Amount, 100);
  // Only the value wanted: the scratch line 0.
  EXPECT_DOUBLE_EQ(SumLines(WorkInMemory(), 0, 3, 3), 100.25);
  EXPECT_DOUBLE_EQ(FormSheet.Lines[10].Amount, 100);
}

TEST_F(SharedRulesTest, AllEmptyOrReversedRangeGivesZero) {
  SetLine(3, "", 10, 0);
  SetLine(4, "", 20, 0);
  FormSheet.Lines[10].Amount = 77;
  EXPECT_DOUBLE_EQ(SumLines(WorkInMemory(), 10, 3, 4), 0);
  // Seeded again so that the 0 read at the end can come only from the reversed range, which must
  // overwrite the old total.
  FormSheet.Lines[10].Amount = 77;
  SetLine(5, "    c", 5, 0);
  EXPECT_DOUBLE_EQ(SumLines(WorkInMemory(), 10, 6, 5), 0);
  EXPECT_DOUBLE_EQ(FormSheet.Lines[10].Amount, 0);
}

TEST_F(SharedRulesTest, SecondColumnIsTruncatedFirstColumnIsNot) {
  SetTwoAmountLine(3, "    first", 10.005, 10.005);
  SetTwoAmountLine(4, "    second", 0.004, 0.004);
  SetLine(5, "    blank second column", 1, 0);  // 8 blanks add nothing
  SetTwoAmountLine(6, "", 500, 500);            // empty line
  SetLine(12, "    Total of the column", 0, 0);
  // The first column gives 10.005 + 0.004 + 1 = 11.009 with its fractions of a cent kept; the
  // second gives 10.009, cut to 10.00.
  const double sum = SumLines(WorkInMemory(), 12, 3, 6, true);
  EXPECT_NEAR(sum, 11.009, 1e-12);
  // The total goes into characters 52 to 59 only; the line's own wording before it must survive.
  EXPECT_EQ(FormSheet.Lines[12].Description.substr(0, 51), Desc("    Total of the column").substr(0, 51));
  EXPECT_EQ(FormSheet.Lines[12].Description.size(), 59u);
  EXPECT_DOUBLE_EQ(SecondColumnOf(FormSheet.Lines[12].Description), 10.00);
}

TEST_F(SharedRulesTest, SecondColumnOfShortOrBlankDescriptionsIsZero) {
  EXPECT_EQ(SecondColumnOf(""), 0);
  EXPECT_EQ(SecondColumnOf(Desc("words")), 0);
  EXPECT_EQ(SecondColumnOf(WithSecondColumn("short", 12.34)), 12.34);
  // A zero amount is packed as eight zero bytes, not as blanks.
  EXPECT_EQ(WithSecondColumn("short", 0), Desc("short").substr(0, 51) + std::string(8, '\0'));
}

// Truncation goes toward zero, so -10.009 gives -10.00. Amounts such as 0.29 and 4.35 are there
// because their product with 100 falls just below the whole number in binary (28.999... and
// 434.999...), where a bare truncation would lose a cent.
TEST(TruncateToCents, CasesOfTheRule) {
  struct Case {
    double x, expected;
  } cases[] = {
      {10.009, 10.00},
      {10.005, 10.00},
      {0.004, 0.00},
      {-10.009, -10.00},
      {0.29, 0.29},
      {1.15, 1.15},
      {-0.29, -0.29},
      {0.999, 0.99},
      {0, 0},
      {123456.789, 123456.78},
      {4.35, 4.35},
      {-4.35, -4.35},
      {12345678.29, 12345678.29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(TruncateToCents(c.x), c.expected);
  }
}

TEST(TruncateToCents, EveryExactCentAmountComesBackUnchanged) {
  int changed = 0;
  for (int cents = -100000; cents <= 100000; ++cents) {
    const double amount = cents / 100.0;
    if (TruncateToCents(amount) != amount) {
      // Every change is counted but only the first five are listed, so a broken rule does not
      // flood the output.
      if (++changed <= 5) ADD_FAILURE() << "changed: " << amount;
    }
  }
  EXPECT_EQ(changed, 0);
}

TEST_F(SharedRulesTest, NameHeadingLayoutsByForm) {
  ReadCommonFile();
  // 22 characters of name and 19 blanks make 41, which puts the number right after the part that
  // the heading takes as the name.
  CommonFile.Lines[1].Description = Desc(std::string("JOHN Q AND MARY PUBLIC") + std::string(19, ' ') + "123-45-6789");
  CommonFile.Lines[6].Description = Desc(std::string("JOHN'S SHOE REPAIR") + std::string(23, ' ') + "987-65-4321");
  CommonFile.Lines[7].Description = Desc("JOHN Q PUBLIC FARMS");
  CommonFile.Lines[8].Description = Desc("JOHN Q PUBLIC");
  OutputSettings.Margin = "  ";
  HeadingSuffix = " Cash";

  struct Case {
    FormIndex form;
    std::string line;
  } cases[] = {
      {1, "  " + CommonFile.Lines[1].Description.substr(0, 41) + " SSN 123-45-6789"},
      {3, "  " + CommonFile.Lines[6].Description.substr(0, 41) + " SSN 987-65-4321"},
      {6, "  " + Desc("JOHN Q PUBLIC FARMS") + " Cash"},
      {8, "  " + Desc("JOHN Q PUBLIC") + " Cash"},
      {11, "  " + CommonFile.Lines[1].Description.substr(0, 41) + " SSN 123-45-6789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // The printer keeps its text between passes, and the comparison below is with the whole text.
    printer_.ClearText();
    Shell.CurrentForm = c.form;
    ListingState.PageLines = 5;
    OpenOutputChannel("LPT1:");
    PrintNameHeading();
    CloseOutputChannel();
    EXPECT_EQ(printer_.Text(), c.line + "\n\n");
    // The heading and the blank line after it count as two lines: 5 + 2 = 7.
    EXPECT_EQ(ListingState.PageLines, 7);
  }
}

TEST_F(SharedRulesTest, NameHeadingOfACommonFileNeverRead) {
  Shell.CurrentForm = 2;
  OpenOutputChannel("LPT1:");
  PrintNameHeading();
  CloseOutputChannel();
  EXPECT_EQ(printer_.Text(), std::string(41, ' ') + " SSN " + std::string(11, ' ') + "\n\n");
}

TEST_F(SharedRulesTest, FilingStatusCheckShowsTheNoticeOutsideOneToFive) {
  for (double status : {0.0, 6.0, -1.0, 0.5, 1.0, 3.0, 5.0}) {
    SCOPED_TRACE(status);
    // A new console for each status, so that a notice from an earlier pass cannot be found.
    HeadlessConsole console;
    Devices.Screen = &console;
    CommonAmount(kCommonFilingStatus) = status;
    CheckFilingStatus(WorkInMemory());
    const bool missing = status < 1 || status > 5;
    EXPECT_EQ(console.ScreenText().find(" NO entry for FILING STATUS (1040)") != std::string::npos, missing);
    EXPECT_EQ(console.Pauses(), 0);
  }
  // The last local console is gone by now; the pointer must not outlive it.
  Devices.Screen = &console_;
}

TEST_F(SharedRulesTest, FixedNoticesAreCentred) {
  struct Case {
    void (*notice)(const FormWork&);
    const char* text;
  } cases[] = {
      {NoticeNoIncomeAveraging, "You DO NOT QUALIFY for Income Averaging"},
      {NoticeCapitalGainCheck, "CHECK 1040 line 14, Sch B line 6, Sch D line 15"},
      {NoticeCheckBoxError, "Check Box Error"},
      {NoticeDeductionConflict, "EITHER line 34a or 34b - NOT both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessConsole console;
    Devices.Screen = &console;
    c.notice(WorkInMemory());
    std::string boxed(1, ' ');
    boxed += c.text;
    boxed += ' ';
    EXPECT_NE(console.Display().RowText(2).find(boxed), std::string::npos);
    EXPECT_EQ(console.Pauses(), 0);
  }
  Devices.Screen = &console_;
  // A 15-character text is written after 32 blanks as 17 characters.
  NoticeCheckBoxError(WorkInMemory());
  // The 17 characters fill columns 33 to 49. The closing blank is trimmed here, so the attribute
  // at column 49 is what shows it was written.
  EXPECT_EQ(console_.Display().RowTrimmed(2), std::string(32, ' ') + " Check Box Error");
  EXPECT_EQ(console_.Display().At(2, 33).Attribute, kReverseAttribute);
  EXPECT_EQ(console_.Display().At(2, 49).Attribute, kReverseAttribute);
  EXPECT_EQ(console_.Display().At(2, 50).Attribute, kNormalAttribute);
}

TEST_F(SharedRulesTest, ReportMissingEntryNamesTheEntry) {
  ReportMissingEntry(WorkInMemory(), "EXEMPTIONS (1040)");
  EXPECT_TRUE(SawOnScreen(" NO entry for EXEMPTIONS (1040)"));
}

}  // namespace
}  // namespace qb
