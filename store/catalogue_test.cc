// Tests of the form catalogue: the slot table, the menu keys, the form names
// and the dispatch to the slots' handlers.
#include "store/catalogue.h"

#include "forms/common_file.h"
#include "forms/form1040_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/form_table.h"
#include "platform/devices.h"
#include "platform/headless_console.h"
#include "shell/run_state.h"
#include "store/form_handlers.h"

namespace qb {
namespace {

// Stems and titles are compared with their padding blanks, so a title that looks right on the menu
// but is one blank short still fails. Slots outside the numbered schedules and forms expect
// sequence 0.
struct SlotCase {
  FormIndex slot;
  const char* stem;   // padded to 7
  const char* title;  // padded to 14
  int sequence;
};

// Slots 22 and 23 have a title but a blank stem: they are menu choices without a file name of
// their own. The other blank rows have neither.
const SlotCase kSlots[] = {
    {1, "TXSCHA ", "A  Schedule A ", 7},   {2, "TXSCHB ", "B  Schedule B ", 8},  {3, "TXSCHC ", "C  Schedule C ", 9},
    {4, "TXSCHD ", "D  Schedule D ", 12},  {5, "TXSCHE ", "E  Schedule E ", 13}, {6, "TXSCHF ", "F  Schedule F ", 14},
    {7, "TXSCHG ", "G  Schedule G ", 16},  {8, "TXSCHSE", "S  Schedule SE", 18}, {9, "TXSCHW ", "W  Schedule W ", 20},
    {10, "       ", "              ", 0},  {11, "TX1040 ", "1  Form 1040  ", 0}, {12, "TX2441 ", "2  Form 2441  ", 23},
    {13, "TX4562 ", "4  Form 4562  ", 67}, {14, "       ", "              ", 0}, {15, "TXORDRF", "5  Order Form ", 0},
    {16, "TXAPVAL", "6  Appr'l Form", 0},  {17, "TXWS17B", "7  WS line 17b", 0}, {18, "TXWS20B", "8  WS line 20b", 0},
    {19, "TXWS21B", "9  WS line 21b", 0},  {20, "       ", "              ", 0}, {21, "TXCOMN ", "M  Common File", 0},
    {22, "       ", "X  End Program", 0},  {23, "       ", "H  Help Prompt", 0}, {24, "       ", "              ", 0},
    {30, "       ", "              ", 0},
};

TEST(FormCatalogue, SlotsHoldStemTitleAndSequence) {
  InstallFormTable();
  for (const SlotCase& c : kSlots) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(FormCatalogue[c.slot].FileStem, c.stem);
    EXPECT_EQ(FormCatalogue[c.slot].MenuTitle, c.title);
    EXPECT_EQ(FormCatalogue[c.slot].SequenceNumber, c.sequence);
    // Blank slots need handlers too. Theirs report the menu error, while a null handler is run as
    // the generic one, as AnEntryOfTheTableIsCalled shows.
    EXPECT_NE(FormCatalogue[c.slot].Listing, nullptr);
    EXPECT_NE(FormCatalogue[c.slot].Change, nullptr);
  }
}

TEST(FormCatalogue, MenuKeysAreTheTitlesFirstCharacters) {
  InstallFormTable();
  // The loop below indexes MenuKeys by slot - 1, so a wrong length has to stop the test here.
  ASSERT_EQ(MenuKeys.size(), 30u);
  for (int slot = 1; slot <= kFormSlots; ++slot) {
    char first = FormCatalogue[slot].MenuTitle[0];
    // The key of slot n stands at position n - 1. Slot 11 gives '1' at position 10, and blank slot
    // 10 gives '@' at position 9.
    EXPECT_EQ(MenuKeys[slot - 1], first == ' ' ? '@' : first) << slot;
  }
}

TEST(FormCatalogue, SlotOfKey) {
  // "@" belongs to several blank slots and must give the first, 10. "AB" stands side by side in
  // the key string, yet a key is one character, so it gives 0, as does the empty string.
  const std::pair<const char*, FormIndex> cases[] = {
      {"A", 1},  {"S", 8},  {"W", 9},  {"@", 10}, {"1", 11}, {"2", 12}, {"4", 13}, {"5", 15},
      {"9", 19}, {"M", 21}, {"X", 22}, {"H", 23}, {"3", 0},  {"", 0},   {"Z", 0},  {"AB", 0},
  };
  for (const auto& [key, slot] : cases) EXPECT_EQ(FormSlotOfKey(key), slot) << key;
}

TEST(FormCatalogue, FormNameIsCharacters4To14OfTheTitle) {
  InstallFormTable();
  // The title "1  Form 1040  " is the key, two blanks and 11 characters of name; the name keeps
  // its trailing blanks.
  EXPECT_EQ(FormName(11), "Form 1040  ");
  EXPECT_EQ(FormName(1), "Schedule A ");
  EXPECT_EQ(FormName(16), "Appr'l Form");
  EXPECT_EQ(FormName(10), std::string(11, ' '));
  // Slots 0 and 31 lie outside the catalogue and read like a blank slot, so the width stays 11.
  EXPECT_EQ(FormName(0), std::string(11, ' '));
  EXPECT_EQ(FormName(31), std::string(11, ' '));
}

// A handler a form plugs in: it moves the listing past the next line.
ListingStep SkippingListing(int& line) {
  // The parameter is the caller's own counter: a line of 3 that comes back as 5 shows that the
  // dispatch passes the reference through.
  line += 2;
  return ListingStep::SkipLine;
}
ChangeStep YesNoChange(int) { return ChangeStep::ChangeYesNo; }

class HandlerDispatch : public ::testing::Test {
 protected:
  // This runs after the members are built, run_ included, and sends the text of ReportEmptySlot to
  // console_.
  void SetUp() override { Devices.Screen = &console_; }
  HeadlessConsole console_;

 private:
  const RunScope run_;
};

TEST_F(HandlerDispatch, FormsWithoutTheirOwnHandlersAreGeneric) {
  // A form whose entry names the generic handlers.
  const FormEntry plain{
      .Slot = 2, .Stem = "TXPLAIN", .Title = "B  Plain", .Listing = GenericListing, .Change = GenericChange};
  const FormEntry* const table[] = {&plain};
  BuildFormCatalogue(table);
  int line = 5;
  EXPECT_EQ(RunListingHandler(2, line), ListingStep::ShowByFlags);
  EXPECT_EQ(line, 5);
  EXPECT_EQ(RunChangeHandler(2, 5), ChangeStep::ChangeByFlags);
  // The one-entry catalogue built above is replaced by the full table, which the checks of slots
  // 11 and 21 need.
  InstallFormTable();
  // Form 1040 and the Common File have handlers of their own.
  EXPECT_EQ(FormCatalogue[11].Listing, &Form1040Listing);
  EXPECT_EQ(FormCatalogue[11].Change, &Form1040Change);
  EXPECT_EQ(FormCatalogue[21].Listing, &CommonFileListing);
  EXPECT_EQ(FormCatalogue[21].Change, &CommonFileChange);
}

TEST_F(HandlerDispatch, AnEntryOfTheTableIsCalled) {
  // The entry is changed in place, so the dispatch has to look the handler up at each call.
  FormCatalogue[2].Listing = SkippingListing;
  FormCatalogue[2].Change = YesNoChange;
  int line = 3;
  EXPECT_EQ(RunListingHandler(2, line), ListingStep::SkipLine);
  EXPECT_EQ(line, 5);
  EXPECT_EQ(RunChangeHandler(2, 3), ChangeStep::ChangeYesNo);
  // Only slot 2 changed.
  line = 3;
  EXPECT_EQ(RunListingHandler(3, line), ListingStep::ShowByFlags);
  // No handler named: the generic one.
  FormCatalogue[2].Listing = nullptr;
  FormCatalogue[2].Change = nullptr;
  EXPECT_EQ(RunListingHandler(2, line), ListingStep::ShowByFlags);
  EXPECT_EQ(RunChangeHandler(2, 3), ChangeStep::ChangeByFlags);
}

TEST_F(HandlerDispatch, EndProgramSlotGoesToTheEndSequence) {
  int line = 1;
  EXPECT_THROW(RunListingHandler(22, line), GoToEndSequence);
  EXPECT_THROW(RunChangeHandler(22, 1), GoToEndSequence);
}

TEST_F(HandlerDispatch, EmptySlotReportsAndGoesToTheFormsMenu) {
  // Slot 23 has the title "H  Help Prompt", but its handlers take the same error path as the blank
  // slots.
  for (FormIndex form : {10, 14, 20, 23, 30}) {
    SCOPED_TRACE(form);
    for (bool listing : {true, false}) {
      console_.Display().Clear();
      // The key has to be waiting before the call, since the handler reads it before it throws;
      // KeysLeft then shows that exactly one was taken.
      console_.Type("x");
      int line = 1;
      if (listing) {
        EXPECT_THROW(RunListingHandler(form, line), GoToFormsMenu);
      } else {
        EXPECT_THROW(RunChangeHandler(form, 1), GoToFormsMenu);
      }
      // An empty line, the message after 30 blanks, then the key wait.
      EXPECT_EQ(console_.Display().RowTrimmed(1), "");
      EXPECT_EQ(console_.Display().RowTrimmed(2), std::string(30, ' ') + "ERROR IN SCH/FORMS MENU");
      EXPECT_EQ(console_.Display().RowTrimmed(3), std::string(26, ' ') + " Press any key to continue");
      EXPECT_EQ(console_.KeysLeft(), 0u);
    }
  }
}

}  // namespace
}  // namespace qb
