// The Common File through the whole program: its listing on the printer and
// the display, and its entry screen reached with C and a line index of 1 to
// 9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "core/fixed_text.h"
#include "store/form_store.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kToProcessMenu;
using testing::Lines;
using testing::ProgramHarness;

// Runs the whole program on queued keys and checks what the Common File leaves behind: printer
// text, screen text, and stored descriptions and amounts. Each test types its keys before Run, so
// the strings must follow the prompts in order; a prompt added or dropped shifts the keys after
// it. The entry tests read CommonDescription and CommonAmount after Run, from program state rather
// than from the harness.
TEST(CommonFileProgram, PrintedListing) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "p"
      "p1");  // two questions only; the printer gets no key wait
  h.Type("xy");
  ASSERT_TRUE(h.Run());
  const std::vector<std::string> lines = Lines(h.Printer.Text());
  ASSERT_EQ(lines.size(), 4u + 50u + 2u);
  EXPECT_EQ(lines[0], " 01-15-1985 10:30:00 ******** *** TXCOMN  M84 WORK COPY");
  EXPECT_EQ(lines[1], " " + std::string(27, ' ') + "Common File" + std::string(16, ' ') + "      1984 * 00");
  EXPECT_EQ(lines[2], " (Form 1040)" + std::string(52, ' ') + " Page 1 ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "  B  1" + Desc("") + "       1.00 ");
  EXPECT_EQ(lines[13], "  A 10" + Desc("Adjusted gross income (Form 1040 line 56)") + "       0.00 ");
  EXPECT_EQ(lines[53], "  A 50" + Desc("Unemployment compensation repaid (WS 20b line 7)") + "       0.00 ");
  EXPECT_EQ(lines[54], "\f");
  EXPECT_EQ(h.Printer.Text().find("QBX84.8"), std::string::npos);
  EXPECT_FALSE(h.Printer.IsOpen());
}

TEST(CommonFileProgram, DisplayListingAndEsc) {
  {
    ProgramHarness h;
    h.Type(kToProcessMenu);
    h.Type(
        "p"
        "d0"
        "x"
        "xy");
    ASSERT_TRUE(h.Run());
    EXPECT_TRUE(h.Saw(" A 12" + Desc("Filing status 1-5 (Form 1040 lines 3 to 7)") + "       0.00"));
    EXPECT_TRUE(h.Saw(" A 50"));
    EXPECT_EQ(h.Printer.Text(), "");
  }
  {
    ProgramHarness h;
    h.Type(kToProcessMenu);
    h.Type(
        "p"
        "d0"
        "~{Esc}"
        "x"
        "xy");
    ASSERT_TRUE(h.Run());
    EXPECT_TRUE(h.Saw(" B  1"));
    EXPECT_FALSE(h.Saw(" B  2"));
  }
}

TEST(CommonFileProgram, EntryEndToEnd) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "c"
      "3{Enter}");  // any line 1 to 9 starts at the first question
  // Nine characters give WRONG LENGTH and the number is asked again; the eleventh character
  // completes it, so the two full numbers take no Enter.
  h.Type(
      "JOHN Q AND MARY PUBLIC{Enter}"
      "12 MAIN ST{Enter}"
      "SPRINGFIELD IL 62701{Enter}"
      "123456789{Enter}"
      "123-45-6789"
      "ABC-DE-FGHI"  // 11 characters, any characters
      "CLERK{Enter}"
      "TEACHER{Enter}"
      "n"
      "{Enter}"
      "JOHN'S SHOES          {Enter}"
      "PUBLIC FARMS{Enter}"
      "q"
      "a"
      "{Esc}"
      "o");
  h.Type(
      "x"
      "{Esc}");  // the key wait, then Esc at the line prompt
  h.Type("xy");
  ASSERT_TRUE(h.Run());
  // The name fills columns 1 to 41 and the number 42 to 52, with 7 blanks after: 41 + 11 + 7 = 59.
  EXPECT_EQ(CommonDescription(1), FixedWidth("JOHN Q AND MARY PUBLIC", 41) + "123-45-6789" + std::string(7, ' '));
  EXPECT_EQ(CommonDescription(2), FixedWidth("12 MAIN ST", 41) + "ABC-DE-FGHI" + std::string(7, ' '));
  EXPECT_EQ(CommonDescription(3), Desc("SPRINGFIELD IL 62701"));
  EXPECT_EQ(CommonDescription(4), Desc("CLERK"));
  EXPECT_EQ(CommonDescription(5), Desc("TEACHER"));
  EXPECT_EQ(CommonDescription(6), Desc("JOHN'S SHOES"));
  EXPECT_EQ(CommonDescription(7), Desc("PUBLIC FARMS"));
  EXPECT_EQ(CommonDescription(8), Desc(""));
  // The n stores 0 and the bare Enter takes the default, 1. The a and the o each store 2; the q
  // and the Esc before them store no answer.
  EXPECT_EQ(CommonAmount(kCommonCampaignFund), 0);
  EXPECT_EQ(CommonAmount(kCommonSpouseCampaignFund), 1);
  EXPECT_EQ(CommonAmount(kCommonScheduleFMethod), 2);
  EXPECT_EQ(CommonAmount(kCommonScheduleSEMethod), 2);
  EXPECT_TRUE(h.Saw("WRONG LENGTH"));
  EXPECT_TRUE(h.Saw("Regular or Option Method - Sch SE? R/o o"));
}

TEST(CommonFileProgram, EscInTheEntryGoesBackToTheLinePrompt) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "c"
      "9{Enter}"
      "NAME{Enter}"
      "{Esc}"
      "{Esc}"
      "xy");
  ASSERT_TRUE(h.Run());
  // The name was stored at its own Enter, so Esc at the next prompt does not undo it.
  EXPECT_EQ(CommonDescription(1).substr(0, 41), FixedWidth("NAME", 41));
  EXPECT_EQ(CommonDescription(2), Desc(""));
}

}  // namespace
}  // namespace qb
