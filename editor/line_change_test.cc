// Tests of the Change command: the line prompt and its refusals, the
// generic description and amount change, the yes/no, check-box and count
// entries and the steps a change handler hands back.
#include "editor/line_change.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/common_file.h"
#include "tests/listing_fixture.h"

namespace qb {
namespace {

// Runs whole sessions of the Change command from typed keys and checks the stored lines, the
// screen transcript and the final display. The fixture reads a ten-line form whose lines differ in
// flags and amounts, then installs a handler that picks the change step by line number, so that a
// line number typed at the prompt selects the path under test. In the key strings an x answers the
// key wait after a finished change, and the last Esc leaves the line prompt. A change given up
// with Esc has no key wait and so needs no x.
int SideFormCalls = 0;

ChangeStep TestChangeHandler(int line) {
  switch (line) {
    case 6:
      return ChangeStep::ChangeYesNo;
    case 7:
      return ChangeStep::ChangeCheckBox;
    case 8:
      return ChangeStep::EnterCount;
    case 9:
      // Set before the step is returned, because StoreEnteredAmountStep copies this number into
      // the line; ChangeLines has reset it to 0 just before calling the handler.
      LineChange.EnteredNumber = 42;
      return ChangeStep::StoreEnteredAmount;
    default:
      return ChangeStep::ChangeByFlags;
  }
}

ChangeStep Form1040BoxHandler(int line) {
  return line >= 3 && line <= 7 ? ChangeStep::ChangeCheckBox : ChangeStep::ChangeByFlags;
}

ChangeStep SideFormHandler(int) {
  ++SideFormCalls;
  return ChangeStep::BackToProcessMenu;
}

class LineChangeTest : public ListingFixture {
 protected:
  void SetUp() override {
    ListingFixture::SetUp();
    ReadCommonFile();
    ReadForm(1, 10, "SCHEDULE A");
    // The 55 sits on a line whose amount cannot be changed, so that its drop to 0 after a
    // description change can be seen.
    SetLine(2, "1a. Medicine and drugs", 55, DescriptionChangeable);
    SetLine(3, "2a. Doctors and dentists", 10, AmountChangeable | DescriptionChangeable);
    SetLine(4, "3.  Other expenses", 20, AmountChangeable);
    // With neither change flag, this line is refused at the prompt.
    SetLine(5, "4.  Total", 85, 0);
    SetLine(6, "5.  Yes or no line", 0, AmountChangeable);
    SetLine(7, "6.  Check box line", 1, AmountChangeable);
    SetLine(8, "7.  Count line", 2, AmountChangeable);
    SetLine(9, "8.  Handler's amount", 0, AmountChangeable);
    FormCatalogue[1].Change = TestChangeHandler;
  }

  // Keys left over mean that the command ended earlier than the key string assumes.
  void Change(const char* keys) {
    console_.Type(keys);
    ChangeLines();
    EXPECT_EQ(console_.KeysLeft(), 0u);
  }

  // Counts rows, not occurrences: a row holding the text twice counts once.
  int CountOnScreen(const std::string& text) const {
    int n = 0;
    for (const std::string& row : Transcript())
      if (row.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(LineChangeTest, DescriptionOnlyLineKeepsItsPrefixAndGetsAmountZero) {
  Change("2{Enter}New text{S-Enter}x{Esc}");
  EXPECT_EQ(FormSheet.Lines[2].Description, Desc("1a. New text"));
  // Without an amount question the flow still ends in StoreEnteredAmount, which stores the number
  // returned with the text entry, here 0.
  EXPECT_EQ(FormSheet.Lines[2].Amount, 0);
  EXPECT_TRUE(SawOnScreen("Press ESC key or enter a Line Index Number  2"));
  EXPECT_TRUE(SawOnScreen(" D  2" + Desc("1a. Medicine and drugs") + "      55.00"));
  EXPECT_TRUE(SawOnScreen("Change description New text"));
  EXPECT_TRUE(SawOnScreen(" D  2" + Desc("1a. New text") + "       0.00"));
  EXPECT_TRUE(SawOnScreen(" Press any key to continue"));
  // The next line is offered after the change.
  EXPECT_EQ(console_.Display().RowTrimmed(1), "Press ESC key or enter a Line Index Number  3");
}

TEST_F(LineChangeTest, EmptyTextKeepsThePrefixAndEscAtTheAmountKeepsTheDescription) {
  // Shift+Enter with nothing typed empties the text. The first Esc gives up the amount, after the
  // description has already been stored; the second leaves the prompt.
  Change("3{Enter}{S-Enter}{Esc}{Esc}");
  EXPECT_EQ(FormSheet.Lines[3].Description, Desc("2a."));
  EXPECT_EQ(FormSheet.Lines[3].Amount, 10);
  EXPECT_TRUE(SawOnScreen("Change amount 10.00"));
}

TEST_F(LineChangeTest, AmountChange) {
  Change("4{Enter}250{S-Enter}x{Esc}");
  EXPECT_EQ(FormSheet.Lines[4].Amount, 250);
  EXPECT_EQ(FormSheet.Lines[4].Description, Desc("3.  Other expenses"));
  EXPECT_TRUE(SawOnScreen(" A  4" + Desc("3.  Other expenses") + "     250.00"));
}

TEST_F(LineChangeTest, EscAtTheDescriptionChangesNothing) {
  Change("2{Enter}xyz{Esc}{Esc}");
  EXPECT_EQ(FormSheet.Lines[2].Description, Desc("1a. Medicine and drugs"));
  EXPECT_EQ(FormSheet.Lines[2].Amount, 55);
}

// The fourth prompt offers 13, so Shift+Enter is used to drop the rest of the offer behind the
// typed 5.
TEST_F(LineChangeTest, RefusedIndexesAndLines) {
  // Enter takes the offer: after a refused index that index plus 1.
  Change(
      "0{Enter}"
      "11{Enter}"
      "{Enter}"
      "5{S-Enter}"
      "{Esc}");
  EXPECT_EQ(CountOnScreen("OUT OF RANGE"), 3);
  EXPECT_EQ(CountOnScreen("N LINE - CAN NOT BE CHANGED"), 1);
  // Each of the four refusals pauses once instead of waiting for a key.
  EXPECT_EQ(console_.Pauses(), 4);
  EXPECT_TRUE(SawOnScreen("Press ESC key or enter a Line Index Number  12"));
  EXPECT_EQ(console_.Display().RowTrimmed(1), "Press ESC key or enter a Line Index Number  6");
  EXPECT_EQ(FormSheet.Lines[5].Amount, 85);
}

TEST_F(LineChangeTest, AnIndexBeyondTheEntryLimitDoesNotRunAway) {
  // 999999 would make the next offer 1,000,000, which the field refuses at
  // once; the offer stays at 999 instead.
  Change(
      "{Ins}99999{Ins}9{Enter}"
      "{Esc}");
  EXPECT_EQ(CountOnScreen("OUT OF RANGE"), 1);
  // The index is held at 998 before the range check, and the offer is that plus 1.
  EXPECT_EQ(console_.Display().RowTrimmed(1), "Press ESC key or enter a Line Index Number  999");
}

TEST_F(LineChangeTest, YesNoCheckBoxCountAndHandlersAmount) {
  Change(
      "6{Enter}y"
      "x"
      "7{Enter}{Enter}"
      "x"
      "8{Enter}3"
      "x"
      "9{Enter}"
      "x"
      "{Esc}");
  EXPECT_EQ(FormSheet.Lines[6].Amount, 1);
  EXPECT_EQ(FormSheet.Lines[7].Amount, 0);
  EXPECT_EQ(FormSheet.Lines[8].Amount, 3);
  EXPECT_EQ(FormSheet.Lines[9].Amount, 42);
  // Box lines show only 48 characters of the description, with the box right after them.
  const std::string yesNo = Desc("5.  Yes or no line").substr(0, 48);
  EXPECT_TRUE(SawOnScreen(" A  6" + yesNo + "[   ][NO ]"));
  EXPECT_TRUE(SawOnScreen("Yes or No y"));
  EXPECT_TRUE(SawOnScreen(" A  6" + yesNo + "[YES][   ]"));
  const std::string box = Desc("6.  Check box line").substr(0, 48);
  EXPECT_TRUE(SawOnScreen(" A  7" + box + "[CHK]"));
  EXPECT_TRUE(SawOnScreen("Check [Box]? Yes or No N"));
  EXPECT_TRUE(SawOnScreen(" A  7" + box + "[   ]"));
  EXPECT_TRUE(SawOnScreen("Enter number 3"));
  EXPECT_TRUE(SawOnScreen(" A  9" + Desc("8.  Handler's amount") + "      42.00"));
}

// The question offers N whatever the line holds, so Enter alone turns a stored 1 into 0.
TEST_F(LineChangeTest, EnterAtYesOrNoSetsZeroWhateverItWas) {
  FormSheet.Lines[6].Amount = 1;
  Change(
      "6{Enter}{Enter}"
      "x"
      "{Esc}");
  EXPECT_EQ(FormSheet.Lines[6].Amount, 0);
}

TEST_F(LineChangeTest, AfterAPrintedIrsListingLinesHaveNoLabels) {
  // These settings stand for what a printed listing leaves behind. The command switches the output
  // back to the screen but keeps the layout and margin, so the lines appear there without labels.
  OutputSettings.ToPrinter = true;
  OutputSettings.IrsFormat = true;
  OutputSettings.WorkFormat = false;
  OutputSettings.Margin = "  ";
  Change("4{Enter}{Esc}{Esc}");
  EXPECT_TRUE(SawOnScreen("  " + Desc("3.  Other expenses") + "      20.00"));
  EXPECT_FALSE(SawOnScreen(" A  4"));
  EXPECT_EQ(printer_.Text(), "");
}

TEST_F(LineChangeTest, Form1040StatusBoxGoesOnWithItsDescriptionOnly) {
  ReadForm(11, 20, "FORM 1040");
  SetLine(4, "2   [   ] Married filing joint return", 0, AmountChangeable | DescriptionChangeable);
  FormCatalogue[11].Change = Form1040BoxHandler;
  Change(
      "4{Enter}y"
      "Married{S-Enter}"
      "x"
      "{Esc}");
  // The box is stored before the description is asked for, and a box with its own text finishes
  // there, although the line's flags would allow an amount change.
  EXPECT_EQ(FormSheet.Lines[4].Amount, 1);
  // Only the first four characters, "2   ", are kept as the prefix; the brackets start at
  // character 5 and are replaced by the new text.
  EXPECT_EQ(FormSheet.Lines[4].Description, Desc("2   Married"));
  EXPECT_FALSE(SawOnScreen("Change amount"));
}

TEST_F(LineChangeTest, CommonFileLinesOfferTheWholeDescription) {
  Shell.CurrentForm = 21;
  CommonFile.Lines[20].Description = Desc("Supplemental income");
  CommonFile.Lines[20].Amount = 5;
  Flags[20] = AmountChangeable | DescriptionChangeable;
  FormCatalogue[21].Change = CommonFileChange;
  Change("20{Enter}Rents{S-Enter}7{S-Enter}x{Esc}");
  EXPECT_EQ(CommonFile.Lines[20].Description, Desc("Rents"));
  EXPECT_EQ(CommonFile.Lines[20].Amount, 7);
  EXPECT_TRUE(SawOnScreen(" B 20" + Desc("Supplemental income") + "       5.00"));
  // The record keeps the text as it was offered, not the new one, and the Common File has no
  // prefix held back from it.
  EXPECT_EQ(LineChange.OfferedText, Desc("Supplemental income"));
  EXPECT_EQ(LineChange.OfferedWidth, 59);
  // The form sheet is not touched.
  EXPECT_EQ(FormSheet.Lines[20].Description, "");
}

TEST_F(LineChangeTest, CommonFileIndexBeyondItsOwnCountIsRefused) {
  Shell.CurrentForm = 21;
  // A count of 100 in the form sheet would let 51 through if the limit were taken from there and
  // not from the current sheet.
  FormSheet.LineCount = 100;
  Change("51{Enter}{Esc}");
  EXPECT_EQ(CountOnScreen("OUT OF RANGE"), 1);
}

TEST_F(LineChangeTest, SideFormsGoStraightToTheirOwnScreen) {
  SideFormCalls = 0;
  ReadForm(15, 60, "ORDER FORM");
  FormCatalogue[15].Change = SideFormHandler;
  // No keys are typed: for a read-only form the handler is called before the line prompt, and the
  // command returns after that one call.
  Change("");
  EXPECT_EQ(SideFormCalls, 1);
  EXPECT_FALSE(SawOnScreen("Line Index Number"));
}

}  // namespace
}  // namespace qb
