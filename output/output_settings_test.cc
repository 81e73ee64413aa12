// Tests of the output questions, the scroll hint, the key check while lines
// flow and the output channel on the screen and the printer.
#include "output/output_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/run_error.h"
#include "tests/listing_fixture.h"

namespace qb {
namespace {

// Checks how the typed answers become output settings, how the questions and the scroll hint look
// on the screen, and how the output channel behaves. Keys are queued on the fixture's console
// before the code under test reads them. What follows is compared with the global settings, the
// console's rows and the text that reached the fixture's printer. Settings and channel are shared
// state, so the table test resets them before each case, and the key check test swaps in a console
// of its own for each case.
class OutputSettingsTest : public ListingFixture {};

// The margin is the number of blanks expected in the end, not the number typed. It and the three
// layout fields after it are compared only when the case does not escape.
struct SettingsCase {
  const char* name;
  FormIndex form;
  const char* keys;
  bool escaped;
  bool toPrinter;
  size_t margin;
  bool work;
  bool irs;
  bool printedForm;
};

// The typed margin is adjusted by the layout. "p5w" ends with 2 blanks because work layout cuts 5
// to 2, while "p5wy" on form 11 puts 3 blanks before the 5 and leaves work layout, so 8 remain.
const SettingsCase kSettingsCases[] = {
    {"printer work layout keeps 2 blanks", 2, "p5w", false, true, 2, true, false, false},
    {"printer IRS layout keeps 5 blanks", 2, "p5i", false, true, 5, false, true, false},
    {"display margin 0", 2, "d0w", false, false, 0, true, false, false},
    {"Enter keeps the defaults", 2, "{Enter}{Enter}{Enter}", false, false, 2, true, false, false},
    {"Form 1040 on the printed form", 11, "p5wy", false, true, 8, false, true, true},
    {"Form 1040 IRS layout, plain paper", 11, "p1in", false, true, 1, false, true, false},
    {"Common File asks two questions", 21, "p4", false, true, 2, true, false, false},
    {"Order Form has both layouts", 15, "d4", false, false, 2, true, true, false},
    {"Appraisal Form has both layouts", 16, "p1", false, true, 1, true, true, false},
    {"margin above 5 is asked again", 2,
     "d9"
     "4i",
     false, false, 4, false, true, false},
    {"Esc at the device", 2, "{Esc}", true, false, 0, true, false, false},
    {"Esc at the margin", 2, "p{Esc}", true, true, 0, true, false, false},
    {"Esc at the layout", 2, "p3{Esc}", true, true, 3, true, false, false},
    {"Esc at the printed form starts over", 11, "d3w{Esc}p2wn", false, true, 2, true, false, false},
};

TEST_F(OutputSettingsTest, AnswersFillTheSettings) {
  for (const SettingsCase& c : kSettingsCases) {
    SCOPED_TRACE(c.name);
    // An escaped run may already have stored the device, which would otherwise carry over into the
    // next case.
    ResetOutputSettings();
    Shell.CurrentForm = c.form;
    console_.Type(c.keys);
    EXPECT_EQ(AskOutputSettings(), c.escaped);
    // A key left over would mean that a question was not asked, or that the run ended early.
    EXPECT_EQ(console_.KeysLeft(), 0u);
    EXPECT_EQ(OutputSettings.ToPrinter, c.toPrinter);
    EXPECT_EQ(OutputSettings.Device, c.toPrinter ? "LPT1:" : "SCRN:");
    // Esc returns before ChooseOutput runs, so only the printer flag and the device have been set
    // from the answers by then.
    if (!c.escaped) {
      EXPECT_EQ(OutputSettings.Margin, std::string(c.margin, ' '));
      EXPECT_EQ(OutputSettings.WorkFormat, c.work);
      EXPECT_EQ(OutputSettings.IrsFormat, c.irs);
      EXPECT_EQ(OutputSettings.UsePrintedForm, c.printedForm);
    }
  }
}

TEST_F(OutputSettingsTest, QuestionsStandAfter25BlanksWithEmptyRowsBetween) {
  Shell.CurrentForm = 11;
  // The 9 is above the largest margin of 5, so the margin question appears a second time and takes
  // the 3.
  console_.Type(
      "p9"
      "3wn");
  ASSERT_FALSE(AskOutputSettings());
  const std::string b25(25, ' ');
  const Screen& s = console_.Display();
  EXPECT_EQ(s.RowTrimmed(1), "");
  EXPECT_EQ(s.RowTrimmed(2), b25 + "Display or Printer? D/p p");
  EXPECT_EQ(s.RowTrimmed(3), "");
  // The 3 belongs to the prompt and names the default; the 9 after it is the typed answer.
  EXPECT_EQ(s.RowTrimmed(4), b25 + "Left margin spaces? 3 9");
  EXPECT_EQ(s.RowTrimmed(5), "");
  EXPECT_EQ(s.RowTrimmed(6), b25 + "Left margin spaces? 3 3");
  EXPECT_EQ(s.RowTrimmed(7), "");
  EXPECT_EQ(s.RowTrimmed(8), b25 + "Work or IRS format? W/i w");
  EXPECT_EQ(s.RowTrimmed(9), "");
  EXPECT_EQ(s.RowTrimmed(10), b25 + "Use printed IRS form? y/N n");
  EXPECT_EQ(s.RowTrimmed(11), "");
  EXPECT_EQ(s.Row(), 12);
  EXPECT_EQ(s.Column(), 1);
}

TEST_F(OutputSettingsTest, ScrollHintOnRow25KeepsTheCursor) {
  Scr().SetCursor(7, 12);
  ShowScrollHint();
  const Screen& s = console_.Display();
  // The 7 blanks, the 65 characters of the hint and 8 more blanks make up the 80 columns, so the
  // hint covers columns 8 to 72.
  EXPECT_EQ(s.RowText(25), std::string(7, ' ') + " Press Esc to cancel or press any key to stop/start scroll/print " +
                               std::string(8, ' '));
  EXPECT_EQ(s.At(25, 8).Attribute, kReverseAttribute);
  EXPECT_EQ(s.At(25, 72).Attribute, kReverseAttribute);
  EXPECT_EQ(s.At(25, 73).Attribute, kNormalAttribute);
  EXPECT_EQ(s.Row(), 7);
  EXPECT_EQ(s.Column(), 12);
  // Text written after the hint would come out in reverse if the attribute were not set back.
  EXPECT_EQ(s.Attribute(), kNormalAttribute);
}

// A key after "~" is seen by the poll. In "~xy" the x stops the flow and the y resumes it, so both
// are used up.
TEST_F(OutputSettingsTest, KeyCheckPausesAndCancels) {
  struct Case {
    const char* keys;
    ScrollControl result;
    size_t keysLeft;
  } cases[] = {
      {"", ScrollControl::GoOn, 0},
      {"x", ScrollControl::GoOn, 1},  // not typed while lines flow: not seen
      {"~{Esc}", ScrollControl::Cancel, 0},
      {"~xy", ScrollControl::GoOn, 0},
      {"~x{Esc}", ScrollControl::Cancel, 0},
      {"~{F1}{Esc}", ScrollControl::Cancel, 0},
      {"~{F1}{Down}", ScrollControl::GoOn, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessConsole console;
    // A new console for each case keeps the unread x of the second case away from the third.
    Devices.Screen = &console;
    console.Type(c.keys);
    EXPECT_EQ(PollScrollControl(), c.result);
    EXPECT_EQ(console.KeysLeft(), c.keysLeft);
  }
  // The consoles of the loop are gone by now, so the device pointer must return to the fixture's
  // console.
  Devices.Screen = &console_;
}

TEST_F(OutputSettingsTest, PrinterChannelWritesLinesAndFormFeeds) {
  OpenOutputChannel("LPT1:");
  EXPECT_TRUE(printer_.IsOpen());
  EXPECT_TRUE(OutputChannelIsPrinter());
  OutputText("  abc");
  OutputEndLine();
  OutputLine("def");
  OutputFormFeed();
  CloseOutputChannel();
  EXPECT_FALSE(printer_.IsOpen());
  EXPECT_FALSE(OutputChannelOpen());
  EXPECT_EQ(printer_.Text(), "  abc\ndef\n\f\n");
  // Only the 25 row ends are left, so nothing meant for the printer reached the screen.
  EXPECT_EQ(console_.ScreenText(), std::string(25, '\n'));
  // Closing again does nothing.
  CloseOutputChannel();
}

TEST_F(OutputSettingsTest, ScreenChannelScrollsOnTheScreen) {
  OpenOutputChannel("SCRN:");
  EXPECT_TRUE(OutputChannelOpen());
  EXPECT_FALSE(OutputChannelIsPrinter());
  OutputLine(" A  2 text");
  // The form feed only ends the empty row 2, which puts "next" on row 3.
  OutputFormFeed();
  OutputLine("next");
  CloseOutputChannel();
  EXPECT_EQ(printer_.Text(), "");
  EXPECT_EQ(console_.Display().RowTrimmed(1), " A  2 text");
  EXPECT_EQ(console_.Display().RowTrimmed(2), "");
  EXPECT_EQ(console_.Display().RowTrimmed(3), "next");
}

TEST_F(OutputSettingsTest, PrinterFailuresRaiseRunErrorsAndLeaveTheChannelClosed) {
  printer_.FailOpenWith(errors::kDeviceUnavailable);
  try {
    OpenOutputChannel("LPT1:");
    FAIL() << "no error raised";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDeviceUnavailable);
  }
  // The channel is marked as open only after the printer has opened, so a failed open leaves it
  // closed.
  EXPECT_FALSE(OutputChannelOpen());

  printer_.FailOpenWith(0);
  printer_.FailWriteWith(errors::kOutOfPaper);
  OpenOutputChannel("LPT1:");
  try {
    OutputLine("x");
    FAIL() << "no error raised";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kOutOfPaper);
  }
  // A failed write does not close the channel, so the caller still has to.
  CloseOutputChannelQuietly();
  EXPECT_FALSE(printer_.IsOpen());
  EXPECT_FALSE(OutputChannelOpen());
}

}  // namespace
}  // namespace qb
