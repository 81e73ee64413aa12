// Tests of the field editor and the notice through the headless console:
// keys in, text, number, Esc flag, screen cells and attributes out.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "console/amount.h"
#include "core/state.h"
#include "platform/devices.h"
#include "store/form_store.h"
#include "tests/editor_fixture.h"
#include "tests/entry_mode_scope.h"

namespace qb {
namespace {

// Most tests follow one path: Fresh where a clean console is needed, Prompt to put the cursor
// where the field opens, keys queued on the console, then one entry that reads them. Keys must be
// queued before the entry runs, because it reads them within the call. Two tables of cases share
// RunEntry, one for classic entry and one for replace mode; the later tests read the screens the
// console kept at each key wait and pause, or feed random keys. RunOptions, FormSheet and the
// screen are shared state, so a test sets the values it depends on and puts back form amounts it
// changed.
enum class Entry { kChoice, kText, kNumber };

// One row of a table. Which inputs count depends on entry: a choice reads only initial, a text
// reads initial and width, a number reads value, width and decimals. The others are placeholders,
// 0 or "". The expected number is 0 for choices and texts, since only number entries fill it in.
struct EditCase {
  const char* name;
  Entry entry;
  const char* initial;  // the default of a choice, the starting text
  double value;         // the starting number
  int width;
  int decimals;
  const char* keys;
  const char* text;
  double number;
  bool escaped;
  // Queued keys the entry did not read, which shows where it ended: "pq" at a choice leaves 1,
  // because the entry is over at "p".
  size_t keysLeft;
};

// The keys must already be queued. Numbers go in without a filter, so the tables exercise the
// editor's own handling of keys.
EditResult RunEntry(const EditCase& c) {
  switch (c.entry) {
    case Entry::kChoice:
      return AskChoice(c.initial);
    case Entry::kText:
      return EditText(c.initial, c.width);
    case Entry::kNumber:
      return EditNumber(c.value, c.width, c.decimals);
  }
  // Reached only if entry holds none of the three enumerators; the function still has to return a
  // value on that path.
  return {};
}

constexpr Entry kC = Entry::kChoice;
constexpr Entry kT = Entry::kText;
constexpr Entry kN = Entry::kNumber;

// Rows for classic entry. Typing goes over the offer from the left, so "7" on "1,234.50" gives
// 7,234.50, while Shift+Enter cuts at the cursor and leaves "7". Blanks at the end are dropped but
// those in front stay, and a text of one letter comes back in upper case, which is why "{Del}2" on
// "abc" gives "C". Del takes the next key as its count; a key that is no digit deletes one
// character and is not typed. A number is read as far as it makes sense: "12/31" gives 12, and
// "--5" gives 0.
const EditCase kEditCases[] = {
    // One-key answers.
    {"choice other letter", kC, "D", 0, 0, 0, "p", "P", 0, false, 0},
    {"choice ends at the first key", kC, "D", 0, 0, 0, "pq", "P", 0, false, 1},
    {"choice Enter keeps default", kC, "D", 0, 0, 0, "{Enter}", "D", 0, false, 0},
    {"choice Esc", kC, "D", 0, 0, 0, "{Esc}", "D", 0, true, 0},
    {"menu Enter gives underscore", kC, "", 0, 0, 0, "{Enter}", "_", 0, false, 0},
    {"blank default gives underscore", kC, " ", 0, 0, 0, "{Enter}", "_", 0, false, 0},
    {"menu key", kC, "", 0, 0, 0, "x", "X", 0, false, 0},
    {"blank answer is empty", kC, "", 0, 0, 0, " ", "", 0, false, 0},
    {"keys that do nothing", kC, "N", 0, 0, 0, "{Right}{Left}{Up}{Down}{Home}{PgDn}{F1}{F9}{Enter}", "N", 0, false, 0},
    {"PgUp acts as Enter", kC, "N", 0, 0, 0, "{PgUp}", "N", 0, false, 0},
    {"Shift+F4 acts as Esc", kC, "N", 0, 0, 0, "{S-F4}", "N", 0, true, 0},
    {"F10 acts as Backspace", kC, "N", 0, 0, 0, "{F10}{Bksp}{Enter}", "N", 0, false, 0},
    {"Ctrl+Left types 7", kC, "N", 0, 0, 0, "{C-Left}", "7", 0, false, 0},
    {"Tab on the only cell ends", kC, "N", 0, 0, 0, "{Tab}x", "N", 0, false, 1},
    {"Del on the only cell ends", kC, "N", 0, 0, 0, "{Del}xy", "", 0, false, 1},

    // Free text, "abc" in six cells.
    {"text Enter", kT, "abc", 0, 6, 0, "{Enter}", "abc", 0, false, 0},
    {"overwrite and backspace", kT, "abc", 0, 6, 0, "x{Bksp}y{Enter}", "ybc", 0, false, 0},
    {"backspace on first cell", kT, "abc", 0, 6, 0, "{Bksp}{Bksp}z{Enter}", "zbc", 0, false, 0},
    {"tab moves over", kT, "abc", 0, 6, 0, "{Tab}{Tab}z{Enter}", "abz", 0, false, 0},
    {"Shift+F9 types a blank", kT, "abc", 0, 6, 0, "{S-F9}{Enter}", " bc", 0, false, 0},
    {"control character ignored", kT, "abc", 0, 6, 0, "\x01z{Enter}", "zbc", 0, false, 0},
    {"single lower-case letter", kT, "abc", 0, 6, 0, "q{S-Enter}", "Q", 0, false, 0},
    {"two letters keep their case", kT, "abc", 0, 6, 0, "qr{S-Enter}", "qr", 0, false, 0},
    {"Shift+Enter on first cell", kT, "abc", 0, 6, 0, "{S-Enter}", "", 0, false, 0},
    {"Esc keeps the edited text", kT, "abc", 0, 6, 0, "x{Esc}", "xbc", 0, true, 0},
    {"Del with other key deletes one", kT, "abc", 0, 6, 0, "{Del}x{Enter}", "bc", 0, false, 0},
    {"Del 2", kT, "abc", 0, 6, 0, "{Del}2{Enter}", "C", 0, false, 0},
    {"Del 3 leaves blanks", kT, "abc", 0, 6, 0, "{Del}3{Enter}", "", 0, false, 0},
    {"Del beyond the end ends", kT, "abc", 0, 6, 0, "{Tab}{Del}9{Esc}", "A", 0, false, 1},
    {"insert", kT, "abc", 0, 6, 0, "{Ins}XY{Enter}", "XYabc", 0, false, 0},
    {"insert then overwrite", kT, "abc", 0, 6, 0, "{Tab}{Ins}X{Ins}Z{Enter}", "aXZc", 0, false, 0},
    {"insert ignores edit keys", kT, "abc", 0, 6, 0, "{Ins}{Bksp}{Tab}{End}{Del}X{Enter}", "Xabc", 0, false, 0},
    {"Esc in insert mode", kT, "abc", 0, 6, 0, "{Ins}X{Esc}", "Xabc", 0, true, 0},
    {"Shift+Enter in insert mode", kT, "abc", 0, 6, 0, "{Tab}{Ins}X{S-Enter}", "aX", 0, false, 0},
    {"End restores after edits", kT, "abc", 0, 6, 0, "xy{Ins}q{Ins}{Del}2{Tab}{End}{Enter}", "abc", 0, false, 0},
    {"End restores after overtyping", kT, "abc", 0, 6, 0, "xyz{End}{Enter}", "abc", 0, false, 0},
    {"typing on the last cell ends", kT, "ab", 0, 2, 0, "x{Tab}q", "xb", 0, false, 1},
    {"tab past the last cell ends", kT, "ab", 0, 2, 0, "{Tab}{Tab}", "ab", 0, false, 0},
    {"longer text widens the field", kT, "abcdef", 0, 3, 0, "{Tab}{Tab}{Tab}{Tab}x{Enter}", "abcdxf", 0, false, 0},
    {"no cells ends at once", kT, "", 0, 0, 0, "{Enter}", "", 0, false, 1},

    // Numbers.
    {"amount Enter", kN, "", 1234.5, 9, 2, "{Enter}", "1,234.50", 1234.5, false, 0},
    {"amount first digit", kN, "", 1234.5, 9, 2, "7{Enter}", "7,234.50", 7234.5, false, 0},
    {"amount Shift+Enter", kN, "", 1234.5, 9, 2, "7{S-Enter}", "7", 7, false, 0},
    {"amount Esc reads the text", kN, "", 1234.5, 9, 2, "5{Esc}", "5,234.50", 5234.5, true, 0},
    {"amount rounded to cents", kN, "", 1234.567, 9, 2, "{Enter}", "1,234.57", 1234.57, false, 0},
    {"date-like text", kN, "", 0, 9, 2, "12/31{Enter}", "12/31", 12, false, 0},
    {"dollar sign and comma", kN, "", 0, 9, 2, "$1,500{Enter}", "$1,500", 1500, false, 0},
    {"typed beyond the limit", kN, "", 0, 9, 2, "2000000{Enter}", "2000000", 0, false, 0},
    {"typed limit fills the field", kN, "", 0, 9, 2, "999999.99", "999999.99", 999999.99, false, 0},
    {"empty field", kN, "", 0, 9, 2, "{S-Enter}", "", 0, false, 0},
    {"trailing minus", kN, "", 0, 9, 2, "50-{S-Enter}", "50-", 50, false, 0},
    {"two minus signs", kN, "", 0, 9, 2, "--5{S-Enter}", "--5", 0, false, 0},
    {"negative starting text widens", kN, "", -12345.67, 9, 2, "{Enter}", "-12,345.67", -12345.67, false, 0},
    {"line index number", kN, "", 0, 3, 0, "12{Enter}", "12", 12, false, 0},
    {"single digit ends at once", kN, "", 3, 1, 0, "5x", "5", 5, false, 1},
};

using LineEditorTest = ConsoleToolkitFixture;

// Runs each row on a fresh console, so that keys left unread by one row cannot reach the next. The
// trace names the row that failed.
TEST_F(LineEditorTest, KeysGiveTextNumberAndEscFlag) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    RecordingConsole& con = Fresh();
    // Starts the shared flag at the opposite of what is expected. An entry that forgot to set it,
    // or to clear it, would fail here instead of passing on a leftover value.
    RunOptions.EscPressed = !c.escaped;
    Prompt(5, "Answer?");
    con.Type(c.keys);
    EditResult r = RunEntry(c);
    EXPECT_EQ(r.text, c.text);
    EXPECT_DOUBLE_EQ(r.number, c.number);
    EXPECT_EQ(r.escaped, c.escaped);
    // The shared flag and the returned one must agree, since callers can look at either.
    EXPECT_EQ(RunOptions.EscPressed, c.escaped);
    EXPECT_EQ(con.KeysLeft(), c.keysLeft);
    // The cursor ends at the start of the next row.
    EXPECT_EQ(Scr().Column(), 1);
  }
}

// The same entries in replace mode: the first printable key on the first
// cell replaces the offered text, and a full field waits for Enter or Esc.
const EditCase kReplaceCases[] = {
    {"first key replaces the text", kT, "abc", 0, 6, 0, "x{Enter}", "X", 0, false, 0},
    {"second key types on", kT, "abc", 0, 6, 0, "xy{Enter}", "xy", 0, false, 0},
    {"Enter keeps the offer", kT, "abc", 0, 6, 0, "{Enter}", "abc", 0, false, 0},
    {"keys that do nothing keep the offer", kT, "abc", 0, 6, 0, "{Right}{Bksp}x{Enter}", "X", 0, false, 0},
    {"Tab first edits the offer", kT, "abc", 0, 6, 0, "{Tab}x{Enter}", "axc", 0, false, 0},
    {"back on the first cell types over", kT, "abc", 0, 6, 0, "xy{Bksp}{Bksp}z{Enter}", "zy", 0, false, 0},
    {"End offers the text again", kT, "abc", 0, 6, 0, "xy{End}q{Enter}", "Q", 0, false, 0},
    {"Ins first inserts", kT, "abc", 0, 6, 0, "{Ins}x{Enter}", "xabc", 0, false, 0},
    {"Del first deletes", kT, "abc", 0, 6, 0, "{Del}xz{Enter}", "zc", 0, false, 0},
    {"Esc keeps the typed text", kT, "abc", 0, 6, 0, "x{Esc}", "X", 0, true, 0},
    {"full field waits for Enter", kT, "ab", 0, 2, 0, "xy{Enter}q", "xy", 0, false, 1},
    {"full field waits for Esc", kT, "ab", 0, 2, 0, "xy{Esc}", "xy", 0, true, 0},
    {"keys past the end do nothing", kT, "ab", 0, 2, 0, "xyz{Tab}{Del}{Enter}", "xy", 0, false, 0},
    {"Backspace past the end goes back", kT, "ab", 0, 2, 0, "xy{Bksp}z{Enter}", "xz", 0, false, 0},
    {"Ins past the end appends", kT, "ab", 0, 2, 0, "xy{Ins}z{Enter}", "xyz", 0, false, 0},
    {"Tab past the end waits", kT, "ab", 0, 2, 0, "{Tab}{Tab}{Enter}", "ab", 0, false, 0},
    {"Del to the end waits", kT, "ab", 0, 2, 0, "{Tab}{Del}9{Enter}", "A", 0, false, 0},
    {"amount typed over an amount", kN, "", 19100, 9, 2, "19100{Enter}", "19100", 19100, false, 0},
    {"widened amount replaced", kN, "", -12345.67, 9, 2, "7{Enter}", "7", 7, false, 0},
    {"line index over the offer", kN, "", 34, 3, 0, "5{Enter}", "5", 5, false, 0},
    {"single digit waits", kN, "", 3, 1, 0, "5x{Enter}", "5", 5, false, 0},
    {"choice ends at the first key", kC, "D", 0, 0, 0, "pq", "P", 0, false, 1},
    {"menu key", kC, "", 0, 0, 0, "x", "X", 0, false, 0},
};

// Runs the replace table through the same steps. The offer is replaced only by a first printable
// key on the untouched first cell: "xy", two Backspaces and "z" give "zy", not "z". End offers the
// text again and with it the replacing, so "xy{End}q" gives "Q".
TEST_F(LineEditorTest, ReplaceModeKeysGiveTextNumberAndEscFlag) {
  // Made before the loop, so the mode has to hold across the Fresh calls inside it.
  testing::EntryModeScope replace(EntryMode::Replace);
  for (const EditCase& c : kReplaceCases) {
    SCOPED_TRACE(c.name);
    RecordingConsole& con = Fresh();
    Prompt(5, "Answer?");
    con.Type(c.keys);
    EditResult r = RunEntry(c);
    EXPECT_EQ(r.text, c.text);
    EXPECT_DOUBLE_EQ(r.number, c.number);
    EXPECT_EQ(r.escaped, c.escaped);
    EXPECT_EQ(con.KeysLeft(), c.keysLeft);
    EXPECT_EQ(Scr().Column(), 1);
  }
}

// Looks at the screen between keys, which the table cannot do: what the first key wipes, and where
// the cursor mark goes once no cell is left in the field.
TEST_F(LineEditorTest, ReplaceModeBlanksTheOfferAndMarksTheCellAfterAFullField) {
  testing::EntryModeScope replace(EntryMode::Replace);
  // The two attributes below are those of the colour display, so the display kind is fixed first.
  RunOptions.ColourDisplay = true;
  const uint8_t field = MakeAttribute(15, 1);
  const uint8_t mark = MakeAttribute(31, 1);
  Prompt(3, "Name");  // the field opens at column 6
  // The field covers columns 6 to 8, so this cell lies just after it. A character and attribute
  // that the editor does not use here make it clear whether the cell was put back or only blanked.
  Scr().PutAt(3, 9, "|", kReverseAttribute);
  Headless().Type("xyz{Enter}");
  EXPECT_EQ(EditText("abc", 3).text, "xyz");
  const auto& waits = Headless().Waits;
  // One kept screen for each key read, taken before the entry acts on that key. Index 0 is the
  // untouched offer, 1 the screen after "x", and 3 the full field waiting for Enter. The assert
  // stops the test before a missing screen is indexed.
  ASSERT_EQ(waits.size(), 4u);
  // The first key leaves only itself; the rest of the field is blank.
  EXPECT_EQ(Cells(waits[1], 3, 6, 3), "x_ ");
  EXPECT_EQ(waits[1].At(3, 6).Attribute, kNormalAttribute);
  EXPECT_EQ(waits[1].At(3, 7).Attribute, mark);
  EXPECT_EQ(waits[1].At(3, 8).Attribute, field);
  // Full: the mark stands in the cell after the field.
  EXPECT_EQ(Cells(waits[3], 3, 6, 4), "xyz_");
  // The mark has left the field, whose three cells are all typed, and borrows the cell after it.
  EXPECT_EQ(waits[3].At(3, 9).Attribute, mark);
  // Enter puts back what that cell held.
  EXPECT_EQ(Scr().At(3, 9).Char, '|');
  // The attribute has to come back as well as the character, or a reverse-video cell would end up
  // plain.
  EXPECT_EQ(Scr().At(3, 9).Attribute, kReverseAttribute);
}

// Replace mode lets the cursor rest past the last cell, so the risk is at the right edge of the
// screen. Random editing keys push against it from several columns.
TEST_F(LineEditorTest, ReplaceModeRandomKeysNeverCrashOrOverrun) {
  testing::EntryModeScope replace(EntryMode::Replace);
  // A fixed seed gives the same keys at each run, so a failing round can be run again.
  std::mt19937 random(1985);
  // Mostly keys that move the cursor or change the length of the text. The digits also serve as
  // counts when they follow Del.
  const Key kKeys[] = {CharKey('1'),
                       CharKey('x'),
                       CharKey(' '),
                       CharKey(keys::kBackspace),
                       CharKey(keys::kTab),
                       ExtendedKey(keys::kScanIns),
                       ExtendedKey(keys::kScanDel),
                       ExtendedKey(keys::kScanEnd),
                       CharKey('3')};
  // The longer prompts leave little or no room: after 76 characters the field opens at column 78
  // and has 3 cells, after 79 it would open at 81 and has none.
  for (int promptLength : {0, 40, 70, 76, 79}) {
    for (int entry = 0; entry < 3; ++entry) {
      for (int repeat = 0; repeat < 20; ++repeat) {
        SCOPED_TRACE(::testing::Message() << "prompt " << promptLength << " entry " << entry << " round " << repeat);
        RecordingConsole& con = Fresh();
        con.Record = false;
        Prompt(10, std::string(promptLength, '>'));
        // The field opens one cell after the cursor. This is taken before the entry runs, because
        // the entry moves the cursor to another row.
        const int start = Scr().Column() + 1;
        const int count = std::uniform_int_distribution<int>(0, 90)(random);
        for (int i = 0; i < count; ++i)
          con.PushKey(kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(random)]);
        // Two Enters, since a Del at the end of the random keys takes one more key as its count.
        // The second then ends the entry.
        con.Type("{Enter}{Enter}");
        EditResult r;
        // Running out of keys throws too, so this also checks that the entry ends on the keys it
        // was given.
        ASSERT_NO_THROW(r = entry == 0   ? EditText("Some text", 20)
                            : entry == 1 ? EditNumber(1234.5, 9, 2)
                                         : EditNumber(7, 3, 0));
        // The text must fit between the field's first column and column 80. From column 78 that is
        // 81 - 78 = 3 characters; the maximum keeps the bound at 0 when the field would open off
        // the screen.
        EXPECT_LE(static_cast<int>(r.text.size()), std::max(0, kScreenCols + 1 - start));
        // Holds even when the typed digits make a larger number, because such a number comes back
        // as 0.
        EXPECT_LE(std::fabs(r.number), AmountLimit);
        EXPECT_EQ(Scr().RowText(10).substr(0, promptLength), std::string(promptLength, '>'));
      }
    }
  }
}

// A starting value out of range is refused before any editing: the notice is shown and the value
// is handed back unchanged with an empty text.
TEST_F(LineEditorTest, NumberBeyondLimitIsNotEdited) {
  // -999999.991 would round to the limit at two decimals, so the check must come before rounding.
  // NaN compares false with every number, so a plain "greater than the limit" would let it
  // through.
  for (double value : {1000000.0, -999999.991, std::nan("")}) {
    SCOPED_TRACE(value);
    RecordingConsole& con = Fresh();
    // Set so that the refusal has to clear it, although no key is read.
    RunOptions.EscPressed = true;
    Prompt(2, "Amount");
    con.Type("{Enter}");
    EditResult r = EditNumber(value, 9, 2);
    EXPECT_EQ(r.text, "");
    EXPECT_FALSE(r.escaped);
    EXPECT_FALSE(RunOptions.EscPressed);
    // NaN is not equal to itself, so the plain comparison would fail for it.
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(r.number));
    } else {
      EXPECT_EQ(r.number, value);
    }
    // The Enter is still queued and the keyboard was not reset: the refusal comes before the entry
    // touches the keyboard, so keys typed ahead survive it.
    EXPECT_EQ(con.KeysLeft(), 1u);
    EXPECT_EQ(con.KeyboardResets(), 0);
    // The text has 22 characters and a blank on each side, 24 cells, which leaves (80 - 24) / 2 =
    // 28 in front. It stands on row 3 because the notice first ends the prompt's row.
    EXPECT_EQ(Scr().RowTrimmed(3), std::string(28, ' ') + " MORE THAN +-999,999.99");
  }
  // Exactly the limit is edited.
  RecordingConsole& con = Fresh();
  Prompt(2, "Amount");
  con.Type("{Enter}");
  EXPECT_DOUBLE_EQ(EditNumber(-999999.99, 9, 2).number, -999999.99);
}

// Here the limit is met after typing. The finished entry has already moved to row 3, and the
// notice ends that empty row before it prints, so it lands on row 4, one lower than when the
// starting value is refused.
TEST_F(LineEditorTest, TypedNumberBeyondLimitShowsNotice) {
  Prompt(2, "Amount");
  Headless().Type("2000000{Enter}");
  EditResult r = EditNumber(0, 9, 2);
  EXPECT_EQ(r.number, 0);
  EXPECT_EQ(Scr().RowTrimmed(2), "Amount 2000000");
  EXPECT_EQ(Scr().RowTrimmed(3), "");
  EXPECT_EQ(Scr().RowTrimmed(4), std::string(28, ' ') + " MORE THAN +-999,999.99");
  EXPECT_EQ(Scr().RowTrimmed(5), "");
  EXPECT_EQ(Scr().Row(), 6);
  EXPECT_EQ(Scr().Column(), 1);
}

TEST_F(LineEditorTest, LineAmountComesFromFormSheet) {
  // The form is shared by all tests, so its amount is put back at the end.
  double kept = FormSheet.Lines[7].Amount;
  FormSheet.Lines[7].Amount = 250.25;
  Prompt(3, "Amount");
  Headless().Type("1{Enter}");
  EditResult r = EditLineAmount(FormSheet.Lines[7].Amount);
  // Column 8 follows "Amount" and a blank. Nine cells are shown, with the six characters of the
  // offer at the left and blanks after them.
  EXPECT_EQ(Cells(Headless().Waits[0], 3, 8, 9), "250.25   ");
  // Only the first digit is typed over; Enter keeps the rest of the offer.
  EXPECT_EQ(r.text, "150.25");
  EXPECT_DOUBLE_EQ(r.number, 150.25);
  // Storing the result is the caller's business.
  EXPECT_EQ(FormSheet.Lines[7].Amount, 250.25);
  FormSheet.Lines[7].Amount = kept;
}

TEST_F(LineEditorTest, BeepsAndResetsKeyboardAtEachEntry) {
  RunOptions.BeepOnInput = true;
  Prompt(2, "Do you want BEEP? Y/n");
  // A key typed ahead of the prompt is thrown away.
  Headless().Type("~n{Enter}");
  // Had the key typed ahead counted as the answer, this would be "N".
  EXPECT_EQ(AskChoice("Y").text, "Y");
  EXPECT_EQ(Headless().Beeps(), 1);
  EXPECT_EQ(Headless().KeyboardResets(), 1);

  RunOptions.BeepOnInput = false;
  Prompt(4, "Text");
  Headless().Type("{Enter}");
  EditText("abc", 5);
  // The counts run on from the first entry, as there is no Fresh between. Still 1 means the second
  // entry was silent.
  EXPECT_EQ(Headless().Beeps(), 1);
  // The keyboard is reset whether or not the beep is on, so this count goes up.
  EXPECT_EQ(Headless().KeyboardResets(), 2);
}

// Expected attributes for one kind of display: the field's cells away from the cursor, then the
// cursor's cell in overwrite and in insert mode.
struct Palette {
  bool colour;
  uint8_t field, overwrite, insert;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Palette. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const Palette& p, std::ostream* os) { *os << (p.colour ? "colour" : "monochrome") << " palette"; }

class LineEditorColourTest : public ConsoleToolkitFixture, public ::testing::WithParamInterface<Palette> {};

// Follows the mark through a typed character, a change to insert mode and an insertion: "abc"
// becomes "xbc" and then "xqbc". The four keys give four kept screens, and the checks step through
// them.
TEST_P(LineEditorColourTest, FieldAndCursorColours) {
  const Palette pal = GetParam();
  RunOptions.ColourDisplay = pal.colour;
  Prompt(3, "Display or Printer? D/p");  // the field opens at column 25
  Headless().Type("x{Ins}q{Enter}");
  EditResult r = EditText("abc", 5);
  EXPECT_EQ(r.text, "xqbc");
  const auto& waits = Headless().Waits;
  ASSERT_EQ(waits.size(), 4u);

  // At the start: the cursor mark on the first cell, the rest in field colours.
  EXPECT_EQ(Cells(waits[0], 3, 24, 7), " abc   ");
  // The blank between prompt and field is not part of the field and stays normal.
  EXPECT_EQ(waits[0].At(3, 24).Attribute, kNormalAttribute);
  EXPECT_EQ(waits[0].At(3, 25).Attribute, pal.overwrite);
  for (int col = 26; col <= 29; ++col) EXPECT_EQ(waits[0].At(3, col).Attribute, pal.field) << col;
  // Five cells from column 25 end at 29, so column 30 is the first outside.
  EXPECT_EQ(waits[0].At(3, 30).Attribute, kNormalAttribute);

  // A typed character turns normal and the mark moves on.
  EXPECT_EQ(Cells(waits[1], 3, 25, 5), "xbc  ");
  EXPECT_EQ(waits[1].At(3, 25).Attribute, kNormalAttribute);
  EXPECT_EQ(waits[1].At(3, 26).Attribute, pal.overwrite);

  // Insert mode marks the cursor in its own colours.
  EXPECT_EQ(waits[2].At(3, 26).Attribute, pal.insert);
  EXPECT_EQ(Cells(waits[3], 3, 25, 7), "xqbc   ");
  EXPECT_EQ(waits[3].At(3, 26).Attribute, kNormalAttribute);
  // The inserted "q" pushed "b" to column 27, and the mark stays on "b".
  EXPECT_EQ(waits[3].At(3, 27).Attribute, pal.insert);
  EXPECT_EQ(waits[3].At(3, 28).Attribute, pal.field);

  // At the end the whole field is in normal colours and the cursor is below.
  const Screen& s = Scr();
  EXPECT_EQ(s.RowTrimmed(3), "Display or Printer? D/p xqbc");
  // Runs two columns past the original five cells, so colour left behind by the longer text would
  // show.
  for (int col = 25; col <= 31; ++col) EXPECT_EQ(s.At(3, col).Attribute, kNormalAttribute) << col;
  EXPECT_EQ(s.Row(), 4);
  EXPECT_EQ(s.Column(), 1);
  EXPECT_EQ(s.Attribute(), kNormalAttribute);
  EXPECT_FALSE(s.CursorVisible());
}

// On the monochrome display both modes mark the cursor with the same attribute, so over a blank
// only the character tells them apart.
TEST_P(LineEditorColourTest, BlankUnderCursor) {
  const Palette pal = GetParam();
  RunOptions.ColourDisplay = pal.colour;
  Prompt(3, "Name");
  Headless().Type("{Ins}{Enter}");
  EditText("", 3);
  const auto& waits = Headless().Waits;
  ASSERT_EQ(waits.size(), 2u);
  // Overwrite mode shows a blank as "_", insert mode as a blank.
  EXPECT_EQ(waits[0].At(3, 6).Char, '_');
  EXPECT_EQ(waits[0].At(3, 6).Attribute, pal.overwrite);
  EXPECT_EQ(waits[1].At(3, 6).Char, ' ');
  EXPECT_EQ(waits[1].At(3, 6).Attribute, pal.insert);
}

// The name function gives each palette a test name of letters only, which GoogleTest requires; the
// text of PrintTo has a space in it.
INSTANTIATE_TEST_SUITE_P(
    LineEditorDisplays, LineEditorColourTest,
    ::testing::Values(Palette{true, MakeAttribute(15, 1), MakeAttribute(31, 1), MakeAttribute(31, 0)},
                      Palette{false, MakeAttribute(1, 0), MakeAttribute(17, 0), MakeAttribute(17, 0)}),
    [](const auto& p) { return p.param.colour ? "Colour" : "Monochrome"; });

// Both directions of the width rule: a longer offer makes the field wider than asked, and the
// screen edge makes it narrower.
TEST_F(LineEditorTest, FieldWidthFollowsTextAndScreenEdge) {
  // A ten-character starting text widens a nine-cell field.
  Prompt(3, "Amount");
  Headless().Type("{Enter}");
  EditNumber(-12345.67, 9, 2);
  // Refers to a kept screen of the current console, so it is not used after the Fresh below.
  const Screen& first = Headless().Waits[0];
  EXPECT_EQ(Cells(first, 3, 8, 11), "-12,345.67 ");
  // Starts at 9 because column 8 carries the cursor mark. Ten characters from column 8 end at 17,
  // one more than the nine cells asked for.
  for (int col = 9; col <= 17; ++col) EXPECT_EQ(first.At(3, col).Attribute, MakeAttribute(1, 0)) << col;
  EXPECT_EQ(first.At(3, 18).Attribute, kNormalAttribute);

  // A field opening at column 75 keeps six cells.
  RecordingConsole& con = Fresh();
  // The cursor stands at column 74 after 73 dots, so the field opens at 75 and columns 75 to 80
  // leave six of the nine cells.
  Prompt(3, std::string(73, '.'));
  con.Type("abcdefgh");
  EditResult r = EditText("", 9);
  EXPECT_EQ(r.text, "abcdef");
  // "f" fills the sixth cell and ends the entry, so "g" and "h" stay queued.
  EXPECT_EQ(con.KeysLeft(), 2u);
  EXPECT_EQ(Cells(Scr(), 3, 75, 6), "abcdef");
}

// Moving to the next row from row 24 scrolls the screen: the field is found on row 23, and the
// cursor stays on row 24, now empty.
TEST_F(LineEditorTest, FieldOnLastScrollingRowScrollsAtTheEnd) {
  Prompt(24, "Line?");
  Headless().Type("{Enter}");
  EXPECT_EQ(EditText("ab", 3).text, "ab");
  EXPECT_EQ(Scr().RowTrimmed(23), "Line? ab");
  EXPECT_EQ(Scr().RowTrimmed(24), "");
  EXPECT_EQ(Scr().Row(), 24);
}

TEST_F(LineEditorTest, DeleteRedrawsField) {
  Prompt(3, "Name?");  // the field opens at column 7
  Headless().Type("{Del}2{Enter}");
  EditText("abcdef", 6);
  // Index 0 is before Del and 1 before its count, so 2 is the first screen with the two characters
  // gone.
  const Screen& afterDelete = Headless().Waits[2];
  EXPECT_EQ(Cells(afterDelete, 3, 7, 9), "cdef     ");
  EXPECT_EQ(afterDelete.At(3, 7).Attribute, MakeAttribute(17, 0));
  EXPECT_EQ(afterDelete.At(3, 8).Attribute, MakeAttribute(1, 0));
  // The field shrinks with the text: "cdef" takes columns 7 to 10, and column 11 goes back to
  // normal.
  EXPECT_EQ(afterDelete.At(3, 11).Attribute, kNormalAttribute);
}

TEST_F(LineEditorTest, DeleteAfterInsertsLeavesNoOldCharacters) {
  Prompt(3, "Name?");
  // Six inserts make "cdefghab"; back to "c" + d, e, f deleted: "cghab".
  Headless().Type("{Ins}cdefgh{Ins}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Del}3{Enter}");
  EditResult r = EditText("ab", 2);
  EXPECT_EQ(r.text, "cghab");
  // The text was eight characters on the screen and is now five; a redraw of only the new text
  // would leave old letters at the end.
  EXPECT_EQ(Scr().RowTrimmed(3), "Name? cghab");
}

TEST_F(LineEditorTest, InsertRefusedAtColumn79) {
  // Rows of the screen: where the prompt is put, where the field is after any scrolling, where the
  // refusal shows, and where the cursor ends.
  struct Rows {
    int prompt, field, message, end;
  };
  // The refusal goes below the field: on row 24 the screen scrolls and the
  // field moves up with it; row 25 never scrolls, so the field stays there.
  for (Rows rows : {Rows{5, 5, 6, 6}, Rows{24, 23, 24, 24}, Rows{25, 25, 24, 24}}) {
    SCOPED_TRACE(rows.prompt);
    RecordingConsole& con = Fresh();
    const std::string prompt(70, '.');  // the field opens at column 72
    Prompt(rows.prompt, prompt);
    con.Type("{Ins}xyzQ{Enter}");
    EditResult r = EditText("abcde", 5);
    // x, y and z bring the text to column 79; the next insert is refused
    // and Q overwrites.
    EXPECT_EQ(r.text, "xyzQbcde");
    // One refusal for one insert too many. The test also counts six waits for six queued keys, so
    // the pause uses up none of them.
    EXPECT_EQ(con.Pauses(), 1);
    ASSERT_EQ(con.Paused.size(), 1u);
    // The whole row is compared: 24 blanks, 29 characters and 27 blanks make 80, so nothing else
    // may be left on it.
    EXPECT_EQ(con.Paused[0].RowText(rows.message),
              std::string(24, ' ') + "CAN'T INSERT - FIELD TOO LONG" + std::string(27, ' '));
    EXPECT_EQ(con.Paused[0].RowTrimmed(rows.field), prompt + " xyzabcde");
    // Back in overwrite mode, the cursor on "a" at column 75.
    ASSERT_EQ(con.Waits.size(), 6u);
    EXPECT_EQ(con.Waits[4].At(rows.field, 75).Attribute, MakeAttribute(17, 0));
    EXPECT_EQ(Scr().RowTrimmed(rows.field), prompt + " xyzQbcde");
    // The refusal is gone again once the entry is over.
    EXPECT_EQ(Scr().RowTrimmed(rows.message), "");
    EXPECT_EQ(Scr().Row(), rows.end);
  }
}

// Any key at any prompt: random keys of every kind into every entry at
// various columns; the entry ends, the field stays on the screen and the
// prompt before it is untouched.
TEST_F(LineEditorTest, RandomKeysNeverCrashOrOverrun) {
  std::mt19937 random(1984);
  // Out of 100 draws about 45 are printable, 7 high characters, 5 control characters, 18 extended
  // keys of any scan code and 25 editing keys.
  auto randomKey = [&]() {
    Key key;
    int kind = std::uniform_int_distribution<int>(0, 99)(random);
    if (kind < 45) {
      key = CharKey(static_cast<uint8_t>(std::uniform_int_distribution<int>(32, 126)(random)));
    } else if (kind < 52) {
      key = CharKey(static_cast<uint8_t>(std::uniform_int_distribution<int>(128, 255)(random)));
    } else if (kind < 57) {
      // The range includes 3, which is Ctrl+C and can end an entry by an exception.
      key = CharKey(static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 31)(random)));
    } else if (kind < 75) {
      key = ExtendedKey(static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 255)(random)));
    } else {
      // Drawn evenly from all codes, Ins and Del would be too rare to reach the insert and delete
      // paths often. The digits are there as counts for Del.
      static const Key kEditing[] = {ExtendedKey(keys::kScanIns),
                                     ExtendedKey(keys::kScanDel),
                                     ExtendedKey(keys::kScanEnd),
                                     CharKey(keys::kBackspace),
                                     CharKey(keys::kTab),
                                     CharKey('3'),
                                     CharKey('9'),
                                     ExtendedKey(keys::kScanLeft)};
      key = kEditing[std::uniform_int_distribution<int>(0, 7)(random)];
    }
    // One key in ten has Shift, whatever its kind, so both meaningful and odd combinations turn
    // up.
    key.Shift = std::uniform_int_distribution<int>(0, 9)(random) == 0;
    return key;
  };

  double kept = FormSheet.Lines[1].Amount;
  // A negative amount with a thousands comma is a long offer for the form line entry.
  FormSheet.Lines[1].Amount = -4321.09;
  int rounds = 0;
  int exhausted = 0;
  int refusedInserts = 0;
  for (int promptLength : {0, 1, 38, 68, 73, 76, 77, 78, 79, 80}) {
    // Row 10 has room below, row 24 scrolls when the entry ends, and row 25 never scrolls.
    for (int row : {10, 24, 25}) {
      for (int entry = 0; entry < 7; ++entry) {
        for (int repeat = 0; repeat < 4; ++repeat) {
          SCOPED_TRACE(::testing::Message()
                       << "prompt " << promptLength << " row " << row << " entry " << entry << " round " << repeat);
          RecordingConsole& con = Fresh();
          con.Record = false;
          // Rounds 0 and 2 are in colour, rounds 1 and 3 beep.
          RunOptions.ColourDisplay = repeat % 2 == 0;
          RunOptions.BeepOnInput = repeat % 2 == 1;
          const std::string prompt(promptLength, '>');
          Prompt(row, prompt);
          const int start = Scr().Column() + 1;
          // Up to two screen rows' worth of keys, and sometimes none at all.
          int count = std::uniform_int_distribution<int>(0, 160)(random);
          for (int i = 0; i < count; ++i) con.PushKey(randomKey());
          // Round 3 leaves by Esc, the others by Enter. There are two in case a last Del takes the
          // first as its count.
          con.Type(repeat == 3 ? "{Esc}{Esc}" : "{Enter}{Enter}");
          // Counted before the entry runs, so rounds left by an exception are in the total too.
          ++rounds;
          EditResult r;
          try {
            switch (entry) {
              case 0:
                r = AskChoice("Y");
                break;
              case 1:
                r = AskChoice("");
                break;
              case 2:
                r = EditText("Some text", 20);
                break;
              case 3:
                r = EditText("", 60);
                break;
              case 4:
                r = EditNumber(1234.5, 9, 2);
                break;
              case 5:
                r = EditNumber(0, 3, 0);
                break;
              default:
                r = EditLineAmount(FormSheet.Lines[1].Amount);
                break;
            }
          } catch (const ScriptExhausted&) {
            // Counted rather than failed at once, so the other rounds still run; the total must be
            // 0 at the end.
            ++exhausted;
            continue;
          } catch (const GoToEndSequence&) {
            // Ctrl+C among the keys: the entry hands over to the end questions.
            continue;
          }
          EXPECT_LE(static_cast<int>(r.text.size()), std::max(0, kScreenCols + 1 - start));
          // The cast matters where char is signed: characters from 128 up would be negative and
          // fail the comparison.
          for (char c : r.text) EXPECT_GE(static_cast<unsigned char>(c), 32);
          EXPECT_LE(std::fabs(r.number), AmountLimit);
          EXPECT_EQ(RunOptions.EscPressed, r.escaped);
          EXPECT_EQ(Scr().Attribute(), kNormalAttribute);
          if (con.Pauses() > 0) ++refusedInserts;
          // A prompt on row 24 moves up when the screen scrolls, so only row 10 is compared in
          // place.
          if (row == 10) {
            EXPECT_EQ(Scr().RowText(10).substr(0, promptLength), prompt);
          }
        }
      }
    }
  }
  FormSheet.Lines[1].Amount = kept;
  EXPECT_EQ(exhausted, 0);
  // The keys reach the screen edge often enough to be refused there.
  EXPECT_GT(refusedInserts, 0);
  // Ten prompt lengths, three rows, seven entries and four repeats: 840 rounds.
  EXPECT_EQ(rounds, 10 * 3 * 7 * 4);
}

using NoticeTest = ConsoleToolkitFixture;

// The notice has a blank on each side in reverse video too. The 23 characters of the second case
// make 25 cells and leave 55, split as 28 before and 27 after; an empty text still shows its two
// blanks after 39.
TEST_F(NoticeTest, CentredInReverseVideo) {
  struct NoticeCase {
    const char* text;
    int blanks;
  };
  // An odd number of cells left over puts the extra blank on the left.
  for (NoticeCase c :
       {NoticeCase{"MORE THAN +-999,999.99", 28}, NoticeCase{"NO SUCH FORM ON DRIVE A", 28}, NoticeCase{"", 39}}) {
    SCOPED_TRACE(c.text);
    Fresh();
    Scr().SetCursor(3, 1);
    ShowNotice(c.text);
    const std::string shown = std::string(" ") + c.text + " ";
    const Screen& s = Scr();
    // At the start of a row the notice leaves that row empty.
    EXPECT_EQ(s.RowTrimmed(3), "");
    std::string row = std::string(c.blanks, ' ') + shown;
    EXPECT_EQ(s.RowText(4), row + std::string(kScreenCols - row.size(), ' '));
    // Columns count from 1, so this is the last blank before the notice, which begins at blanks +
    // 1.
    EXPECT_EQ(s.At(4, c.blanks).Attribute, kNormalAttribute);
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(s.At(4, c.blanks + 1 + static_cast<int>(i)).Attribute, kReverseAttribute) << i;
    EXPECT_EQ(s.At(4, c.blanks + 1 + static_cast<int>(shown.size())).Attribute, kNormalAttribute);
    EXPECT_EQ(s.RowTrimmed(5), "");
    EXPECT_EQ(s.Row(), 6);
    EXPECT_EQ(s.Column(), 1);
    EXPECT_EQ(s.Attribute(), kNormalAttribute);
  }
}

// From the middle of a row the notice ends that row, and from the start of one it does the same.
// It therefore lands on row 4 either way, with a blank row after it and the cursor on row 6.
TEST_F(NoticeTest, EndsThePromptLineFirst) {
  Prompt(3, "Choose");
  ShowNotice("INVALID CHOICE");
  EXPECT_EQ(Scr().RowTrimmed(3), "Choose");
  EXPECT_EQ(Scr().RowTrimmed(4), std::string(32, ' ') + " INVALID CHOICE");
  EXPECT_EQ(Scr().Row(), 6);
}

// With no room to centre, nothing is put in front. The leading blank and 79 characters fill row 4,
// and the remaining 6 wrap to row 5.
TEST_F(NoticeTest, TextWiderThanScreenStartsAtColumnOne) {
  Scr().SetCursor(3, 1);
  ShowNotice(std::string(85, 'x'));
  EXPECT_EQ(Scr().RowText(4), " " + std::string(79, 'x'));
  EXPECT_EQ(Scr().RowTrimmed(5), std::string(6, 'x'));
}

}  // namespace
}  // namespace qb
