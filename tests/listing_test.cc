// The Process command through the whole program: a form whose data file is
// on drive A listed on the printer and the display, the processing stamp,
// a cancelled listing and printer failures reported by the error trap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/output_settings.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/schedule_w_file.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kScheduleWTitle;
using testing::kToProcessMenu;
using testing::kToScheduleW;
using testing::Lines;
using testing::ProgramHarness;
using testing::WriteScheduleW;

// The end: both write-back questions answered with Y.
constexpr const char* kEnd = "xyy";

// Each test builds its own harness, puts Schedule W on a drive, queues keys and plays them through
// the whole program with one Run. It then checks what is left: printer text, screen rows and the
// Common File in memory. Type only queues keys, so the form file and a forced printer failure must
// be in place before Run.
TEST(ListingProgram, PrintedWorkCopyOfAFormReadFromDriveA) {
  ProgramHarness h;
  WriteScheduleW(h, 12);
  h.Type(kToProcessMenu);
  h.Type(kToScheduleW);
  // After the p that starts the command, p picks the printer, 1 the left margin and w the work
  // copy; x answers the key prompt after the listing. The margin puts one extra blank before each
  // printed row checked below.
  h.Type(
      "p"
      "p1w"
      "x");
  h.Type(kEnd);
  ASSERT_TRUE(h.Run());

  const std::vector<std::string> lines = Lines(h.Printer.Text());
  // Guards the fixed indexes and n - 4 below, which would wrap around if the unsigned size were
  // under 4.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], " 01-15-1985 10:30:00 TXSCHW  M84 TXCOMN  M84 WORK COPY");
  std::string titleLine(1, ' ');
  titleLine += kScheduleWTitle.substr(0, 54);
  titleLine += "      1984 * 20";
  EXPECT_EQ(lines[1], titleLine);
  EXPECT_EQ(lines[2], " (Form 1040)" + std::string(39, ' ') + "OMB 1545-0074 Page 1 ");
  EXPECT_EQ(lines[3], "");
  EXPECT_NE(h.Printer.Text().find("\n  A  2" + Desc("    Line 2") + "       2.00  \n"), std::string::npos);
  // n comes to 63: the last entry is the empty text after the final newline and the form feed
  // before it has index 61, which leaves 61 entries ahead of it.
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 4], "        For Paperwork Reduction Act Notice, see Form 1040 Instructions");
  EXPECT_EQ(lines[n - 3], " QBX84.8");
  EXPECT_EQ(lines[n - 2], "\f");
  EXPECT_EQ(lines[n - 1], "");
  // One page: 58 counted lines, an empty line, the foot and the mark.
  EXPECT_EQ(n - 2, 61u);
  EXPECT_FALSE(h.Printer.IsOpen());
  EXPECT_EQ(CommonFile.Lines[39].Description, Desc("MTXSCHW .M84 01-15-1985 10:30:00"));
  EXPECT_TRUE(h.Saw(" Press any key to continue"));
}

TEST(ListingProgram, DisplayListingScrollsAndComesBackToTheMenu) {
  ProgramHarness h;
  WriteScheduleW(h, 40);
  h.Type(kToProcessMenu);
  h.Type(kToScheduleW);
  h.Type(
      "p"
      "d0w"
      "x");
  h.Type(kEnd);
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.Printer.Text(), "");
  // Forty lines push the heading off the screen, but Saw also searches rows that have scrolled
  // away.
  EXPECT_TRUE(h.Saw("01-15-1985 10:30:00 TXSCHW  M84 TXCOMN  M84 WORK COPY"));
  EXPECT_TRUE(h.Saw(" A 40" + Desc("    Line 40") + "      40.00"));
  EXPECT_FALSE(h.Saw("continues on Page"));
  EXPECT_FALSE(h.Saw("Paperwork Reduction"));
}

TEST(ListingProgram, EscWhileLinesFlowFeedsThePageAndStoresNoStamp) {
  ProgramHarness h;
  WriteScheduleW(h, 40);
  h.Type(kToProcessMenu);
  h.Type(kToScheduleW);
  // The tilde types Esc ahead, so the listing meets it while lines flow and not at a prompt.
  h.Type(
      "p"
      "p0w"
      "~{Esc}"
      "x");
  h.Type(kEnd);
  ASSERT_TRUE(h.Run());
  const std::string& text = h.Printer.Text();
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\f\n");
  EXPECT_EQ(text.find("Line 40"), std::string::npos);
  EXPECT_EQ(text.find("QBX84.8"), std::string::npos);
  // A stamp opens with the 12 characters of the file name, as in MTXSCHW .M84, so 12 blanks here
  // show that none was stored.
  EXPECT_EQ(CommonFile.Lines[39].Description.substr(0, 12), std::string(12, ' '));
  EXPECT_FALSE(h.Printer.IsOpen());
}

TEST(ListingProgram, PrinterFailuresGoThroughTheErrorTrap) {
  struct Case {
    bool atOpen;
    int number;
  } cases[] = {{true, 68}, {true, 24}, {false, 27}, {false, 25}, {false, 57}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ProgramHarness h;
    WriteScheduleW(h, 12);
    if (c.atOpen) {
      h.Printer.FailOpenWith(c.number);
    } else {
      h.Printer.FailWriteWith(c.number);
    }
    h.Type(kToProcessMenu);
    h.Type(kToScheduleW);
    // The keys are those of a successful listing, but x now ends the error report.
    h.Type(
        "p"
        "p0w"
        "x");
    h.Type(kEnd);
    ASSERT_TRUE(h.Run());
    EXPECT_TRUE(h.Saw(std::string(30, ' ') + "ERROR  " + std::to_string(c.number) + "  AT "));
    EXPECT_FALSE(h.Printer.IsOpen());
    EXPECT_FALSE(OutputChannelOpen());
    EXPECT_EQ(CommonFile.Lines[39].Description.substr(0, 12), std::string(12, ' '));
    // The Process menu came back: the end questions were asked from it.
    EXPECT_TRUE(h.Saw("Did you write the Schedule W  file back to diskette? Y/n"));
  }
}

}  // namespace
}  // namespace qb
