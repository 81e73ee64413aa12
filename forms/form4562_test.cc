// Tests of Form 4562 on the supplied form: the limited expense deduction and
// the totals, the completed column headings and their cut, and the entry
// screens of the expense and asset rows with their Esc rules.
#include "forms/form4562.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/amount.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

constexpr const char* kMissingDescription = "ENTER A DESCRIPTION";

class Form4562Test : public SuppliedFormFixture {
 protected:
  Form4562Test() : SuppliedFormFixture(kForm4562Slot, "TX4562") {}

  // The prompts of the entry screens, in the order they were shown.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> prompts;
    for (const std::string& row : Headless().Transcript())
      if (row.compare(0, 4, "Col ") == 0) prompts.push_back(row.substr(0, 5));
    return prompts;
  }
};

TEST_F(Form4562Test, ExpenseDeductionIsLimitedAndEveryTotalAdds) {
  struct Case {
    double Rows[3];
    double Expense;
  };
  const Case cases[] = {
      {{3000, 2000, 1000}, 5000},   {{2500, 2500, 0}, 5000},  {{4999.99, 0.01, 0}, 5000},
      {{1000, 500.25, 0}, 1500.25}, {{6000, -2000, 0}, 4000},
  };
  for (const Case& c : cases) {
    FreshForm();
    for (int i = 0; i < 3; ++i) {
      Text(6 + i) = Padded("MACHINE " + std::to_string(i), kDescriptionSize);
      Line(6 + i) = c.Rows[i];
    }
    Line(13) = 300;   // an ACRS row
    Line(30) = 20.5;  // a dated row
    Line(33) = 1000;  // a further amount
    Line(42) = 100;
    Line(45) = 50;
    ComputeForm4562(WorkInMemory());
    EXPECT_DOUBLE_EQ(Line(9), c.Expense) << c.Rows[0];
    EXPECT_DOUBLE_EQ(Line(39), c.Expense + 300 + 20.5 + 1000) << c.Rows[0];
    EXPECT_EQ(Line(46), 150) << c.Rows[0];
  }
}

TEST_F(Form4562Test, EmptyRowsAndAnOldTotalCountNothing) {
  // An expense row without a description is an empty line; the old total of
  // line 39 is not added to itself.
  Line(6) = 4000;
  Text(7) = Padded("TRUCK", kDescriptionSize);
  Line(7) = 700;
  Line(39) = 99999;
  Text(44) = std::string(kDescriptionSize, ' ');
  Line(44) = 60;
  ComputeForm4562(WorkInMemory());
  EXPECT_EQ(Line(9), 700);
  EXPECT_EQ(Line(39), 700);
  EXPECT_EQ(Line(46), 0);
}

TEST_F(Form4562Test, HeadingsAreCompletedByTheirSuffixesInBothLayouts) {
  const std::vector<std::string> work = ListOnPrinter(false);
  EXPECT_EQ(LineStarting(work, " N  5"),
            " N  5" + Padded("A. Description of property", 48) + "|B. Cost  C. Exp Ded'tn");
  EXPECT_EQ(LineStarting(work, " N 11"),
            " N 11A. Class of property   |B. Date |C. Cost  |D. Period|E Met'd F Deduct'n");
  EXPECT_EQ(LineStarting(work, " N 41"),
            " N 41A. Description         |B. Date |C. Cost  |D. Code  |E P/Pct F Amort'tn");
  // The suffix ends where the amounts end.
  EXPECT_EQ(LineStarting(work, " N 11").size(), LineStarting(work, " N 39").size() - 1);

  const std::vector<std::string> irs = ListOnPrinter(true);
  EXPECT_EQ(LineStarting(irs, "A. Class"), "A. Class of property   |B. Date |C. Cost  |D. Period|E Met'd F Deduct'n");
}

TEST_F(Form4562Test, ListingCutsTheHeadingsAndAWriteKeepsTheCut) {
  for (int line : {5, 11, 41}) Text(line) = Padded("HEADING " + std::to_string(line), 54) + "12345";
  const std::vector<std::string> lines = ListOnPrinter(false);
  EXPECT_EQ(LineStarting(lines, " N 11"), " N 11" + Padded("HEADING 11", 54) + " Met'd F Deduct'n");
  const std::string bytes = BuildSheetRecords(kForm4562Slot, FormSheet, "");
  for (int line : {5, 11, 41}) {
    EXPECT_EQ(Text(line), Padded("HEADING " + std::to_string(line), 54)) << line;
    EXPECT_EQ(bytes.substr((line - 1) * kRecordSize, kDescriptionSize),
              Padded("HEADING " + std::to_string(line), kDescriptionSize))
        << line;
  }
}

TEST_F(Form4562Test, AssetRowsAskTheirColumns) {
  struct Case {
    int Line;
    std::vector<std::string> Prompts;
  };
  const Case cases[] = {
      {13, {"Col C", "Col D", "Col E", "Col F"}},
      {23, {"Col C", "Col D", "Col E", "Col F"}},
      {24, {"Col B", "Col C", "Col D", "Col E", "Col F"}},
      {30, {"Col B", "Col C", "Col D", "Col E", "Col F"}},
      {31, {"Col B", "Col C", "Col D", "Col F"}},
      {32, {"Col B", "Col C", "Col D", "Col F"}},
      {42, {"Col A", "Col B", "Col C", "Col D", "Col E", "Col F"}},
      {45, {"Col A", "Col B", "Col C", "Col D", "Col E", "Col F"}},
      {6, {"Col A", "Col B", "Col C"}},
  };
  for (const Case& c : cases) {
    FreshForm();
    std::string keys;
    for (size_t i = 0; i < c.Prompts.size(); ++i) keys += "{Enter}";
    Headless().Type(keys);
    const ChangeStep step = Form4562Change(c.Line);
    EXPECT_EQ(step, c.Line == 6 ? ChangeStep::ChangeFinished : ChangeStep::AskLineAgain) << c.Line;
    EXPECT_EQ(Prompts(), c.Prompts) << c.Line;
    EXPECT_EQ(Headless().KeysLeft(), 0u) << c.Line;
  }
}

TEST_F(Form4562Test, AssetRowTextsGoIntoTheirColumns) {
  RunOptions.BeepOnInput = true;
  Headless().Type(
      "OFFICE LEASE{S-Enter}"
      "07/01/84"
      "12000{S-Enter}"
      "178{S-Enter}"
      "60 mo"
      "1200{S-Enter}");
  EXPECT_EQ(Form4562Change(42), ChangeStep::AskLineAgain);
  EXPECT_EQ(Text(42), "OFFICE LEASE           |07/01/84|12000    |178      |60 mo ");
  EXPECT_EQ(Line(42), 1200);
  // A beep at each of the six fields and one when the row is done.
  EXPECT_EQ(Headless().Beeps(), 7);
  EXPECT_FALSE(SawOnScreen(kMissingDescription));
  // The row is shown before its prompts, and not again after them.
  EXPECT_TRUE(SawOnScreen(" B 42" + std::string(23, ' ') + "|        |"));
  EXPECT_EQ(Headless().Pauses(), 0);

  // Columns A and B of an ACRS row keep the supplied text.
  Headless().Type("5000{S-Enter}5 yrs{S-Enter}ACRS{S-Enter}1000{S-Enter}");
  Form4562Change(14);
  EXPECT_EQ(Text(14), "3b  5-year property    |  1984  |5000     |5 yrs    |ACRS  ");
  EXPECT_EQ(Line(14), 1000);
  // Column E of row 31 keeps its shading.
  Headless().Type("03/15/849000{S-Enter}5 yrs{S-Enter}900{S-Enter}");
  Form4562Change(31);
  EXPECT_EQ(Text(31), "6   Listed property    |03/15/84|9000     |5 yrs    |///// ");
  EXPECT_EQ(Line(31), 900);
}

TEST_F(Form4562Test, EscAtAnAssetRowPrompt) {
  struct Case {
    const char* Keys;
    const char* Text;
    double Amount;
    int Beeps;
  };
  const std::string old = "OLD A                  |OLD B   |OLD C    |OLD D    |OLD E ";
  const Case cases[] = {
      // Esc at "Col A ": nothing changes.
      {"NEW A{Esc}", "OLD A                  |OLD B   |OLD C    |OLD D    |OLD E ", 75, 1},
      // Esc at "Col D ": A to C are new, D, E and the amount stay; no beep of
      // the finished row.
      {"NEW A{S-Enter}NEW B{S-Enter}NEW C{S-Enter}NEW D{Esc}",
       "NEW A                  |NEW B   |NEW C    |OLD D    |OLD E ", 75, 4},
      // Esc at "Col F ": the texts are new, the amount stays, the row beeps.
      {"A{S-Enter}B{S-Enter}C{S-Enter}D{S-Enter}E{S-Enter}9{Esc}",
       "A                      |B       |C        |D        |E     ", 75, 7},
  };
  for (const Case& c : cases) {
    FreshForm();
    RunOptions.BeepOnInput = true;
    Text(43) = old;
    Line(43) = 75;
    Headless().Type(c.Keys);
    EXPECT_EQ(Form4562Change(43), ChangeStep::AskLineAgain) << c.Keys;
    EXPECT_EQ(Text(43), c.Text) << c.Keys;
    EXPECT_EQ(Line(43), c.Amount) << c.Keys;
    EXPECT_EQ(Headless().Beeps(), c.Beeps) << c.Keys;
    EXPECT_EQ(Headless().KeysLeft(), 0u) << c.Keys;
  }
}

TEST_F(Form4562Test, ExpenseRowEntryAndItsEscRule) {
  Headless().Type("USED TRUCK{S-Enter}8000{S-Enter}3000{S-Enter}");
  EXPECT_EQ(Form4562Change(6), ChangeStep::ChangeFinished);
  EXPECT_EQ(Text(6), Padded("USED TRUCK", 48) + "|8000      ");
  EXPECT_EQ(Line(6), 3000);
  // The row is shown before the prompts and again after them.
  std::string shown = " B  6" + Padded("USED TRUCK", 48) + "|8000      " + MaskAmount(3000);
  // Screen rows are read without their trailing blanks.
  shown.pop_back();
  EXPECT_TRUE(SawOnScreen(shown));
  EXPECT_FALSE(SawOnScreen(kMissingDescription));

  struct Case {
    const char* Keys;
    const char* A;
    const char* B;
  };
  const Case cases[] = {
      {"NEW{Esc}", "USED TRUCK", "8000"},
      {"NEW{S-Enter}1{Esc}", "NEW", "8000"},
      {"NEW{S-Enter}1{S-Enter}5{Esc}", "NEW", "1"},
  };
  for (const Case& c : cases) {
    Text(7) = Padded("USED TRUCK", 48) + "|8000     ";
    Line(7) = 3000;
    Headless().Type(c.Keys);
    EXPECT_EQ(Form4562Change(7), ChangeStep::AskLineAgain) << c.Keys;
    EXPECT_EQ(Text(7), Padded(c.A, 48) + "|" + Padded(c.B, 9) + " ") << c.Keys;
    EXPECT_EQ(Line(7), 3000) << c.Keys;
  }
}

TEST_F(Form4562Test, AColumnATextThatBeginsWithEndNeverEndsTheFile) {
  // A record that begins with "END" ends the data file: the text typed is
  // kept with a blank before it, and the rows after it stay in the file.
  struct Case {
    int Line;
    const char* Keys;
  };
  const Case cases[] = {
      {7, "END TABLES{S-Enter}{S-Enter}300{S-Enter}"},
      {42, "END{S-Enter}{S-Enter}{S-Enter}{S-Enter}{S-Enter}40{S-Enter}"},
  };
  for (const Case& c : cases) {
    FreshForm();
    Line(46) = 1;
    Headless().Type(c.Keys);
    Form4562Change(c.Line);
    EXPECT_NE(Chars(c.Line, 1, 3), "END") << c.Line;
    EXPECT_EQ(Chars(c.Line, 2, 3), "END") << c.Line;
    const std::string bytes = BuildSheetRecords(kForm4562Slot, FormSheet, "");
    EXPECT_EQ(bytes.size(), 47u * kRecordSize) << c.Line;
    LoadSheetRecords(kForm4562Slot, bytes, FormSheet);
    EXPECT_EQ(FormSheet.LineCount, 46) << c.Line;
    EXPECT_EQ(Line(46), 1) << c.Line;
  }
}

TEST_F(Form4562Test, AnAmountOnARowWithoutDescriptionIsKeptWithANotice) {
  // The expense rows have no character of their own in their first 35.
  Headless().Type("{S-Enter}{S-Enter}250{S-Enter}");
  EXPECT_EQ(Form4562Change(8), ChangeStep::ChangeFinished);
  EXPECT_TRUE(SawOnScreen(kMissingDescription));
  EXPECT_EQ(Line(8), 250);

  // No amount, no notice.
  FreshForm();
  Headless().Type("{S-Enter}{S-Enter}0{S-Enter}");
  Form4562Change(8);
  EXPECT_FALSE(SawOnScreen(kMissingDescription));

  // An amortization row from an older file, without the marks between its
  // columns.
  FreshForm();
  Text(44) = std::string(kDescriptionSize, ' ');
  Headless().Type("{S-Enter}{S-Enter}{S-Enter}{S-Enter}{S-Enter}40{S-Enter}");
  Form4562Change(44);
  EXPECT_TRUE(SawOnScreen(kMissingDescription));
  EXPECT_EQ(Line(44), 40);
  EXPECT_EQ(Headless().Pauses(), 1);
}

}  // namespace
}  // namespace qb
