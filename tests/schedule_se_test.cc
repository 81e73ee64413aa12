// Schedule SE through the whole program: filled in, listed with the method
// heading and the rate line, and written and read back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/cross_form.h"
#include "store/form_store.h"
#include "tests/schedule_fixture.h"

namespace qb {
namespace {

using testing::Desc;

// The rate is single-precision .113 widened to double, because the posted tax is compared with
// EXPECT_EQ, without a tolerance. A plain double 0.113 is a different value and its products could
// miss by the last digits.
const double kRate = static_cast<double>(0.113f);

class ScheduleSEProgram : public ScheduleProgram {
 protected:
  // The Common File's name for Schedule SE and its method answer.
  void Start(double method) {
    // The method travels as the amount of the name record, so one call sets both: 1 for regular, 2
    // for optional. The record has to be on drive A before Run plays the keys.
    SetCommonRecord(kCommonScheduleSENameLine, "JOHN Q PUBLIC", method);
    StartWith("s");
  }
};

TEST_F(ScheduleSEProgram, RegularMethodWorkCopyAtTheMaximumBase) {
  Start(1);
  Type(
      "c"
      "4{S-Enter}45000{S-Enter}x"
      "5{S-Enter}y"
      "x"
      "{Esc}");
  Type(
      "p"
      "p2"
      "w"
      "x");
  Run();
  EXPECT_TRUE(Saw(" A  5    Exempt (approved Form 4361 on file) - check [CHK]"));
  const std::vector<std::string> lines = PrintedLines();
  // Stops the test here if the listing is short, since the fixed indexes below would read past the
  // end of the vector.
  ASSERT_GT(lines.size(), 37u);
  EXPECT_EQ(lines[1], "  SCHEDULE SE   Social Security Self-Employment Tax           1984 * 18");
  EXPECT_EQ(lines[4], "  " + Desc("JOHN Q PUBLIC") + " Regular");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[9], "   A  5" + Desc("    Exempt (approved Form 4361 on file) - check here") + "[CHK]");
  EXPECT_EQ(lines[10], "");
  EXPECT_TRUE(Printed(Listed(" N 14", "9   Add lines 7 and 8. If $400 or less, do not file", 45000)));
  EXPECT_TRUE(Printed(Listed(" N 22", "13  Enter the smaller of line 9 or line 12a", 37800)));
  // The newlines at both ends pin the whole row: two blanks of margin, the label, and the rate as
  // .113 instead of a masked amount.
  EXPECT_TRUE(Printed("\n   N 23" + Desc("14  Rate of tax") + "      .113\n"));
  // 37,800 times the single-precision 0.113: 4,271.3999...
  EXPECT_TRUE(Printed(Listed(" N 24", "15  Self-employment tax (Form 1040, line 51)", 4271.40)));
  // The Common File keeps the unrounded product, while the printout above shows it as 4,271.40.
  EXPECT_EQ(CommonAmount(kCommonSelfEmploymentTax), 37800 * kRate);
  EXPECT_EQ(lines[lines.size() - 2], "  QBX84.8");
  EXPECT_EQ(CommonDescription(38).substr(0, 32), "MTXSCHSE.M84 01-15-1985 10:30:00");
}

TEST_F(ScheduleSEProgram, OptionalMethodOnTheDisplay) {
  Start(2);
  Type(
      "c"
      "3{S-Enter}9000{S-Enter}x"  // regular farm earnings, cleared
      "8{S-Enter}1000{S-Enter}x"
      "10{S-Enter}600{S-Enter}x"
      "{Esc}");
  Type(
      "p"
      "{Enter}{Enter}"
      "w"  // the work layout's margin is at most 2
      "x");
  Run();
  EXPECT_TRUE(Saw("  " + Desc("JOHN Q PUBLIC") + " Optional"));
  EXPECT_TRUE(Saw("  " + Shown(" A  3", "1   Net farm profit or (loss) (Schedule F, line 36)", 0)));
  EXPECT_TRUE(Saw("  " + Shown(" N  9", "5   Subtract line 4 from line 3", 600)));
  EXPECT_TRUE(Saw("  " + Shown(" N 14", "9   Add lines 7 and 8. If $400 or less, do not file", 1600)));
  EXPECT_TRUE(Saw("  " + Shown(" N 24", "15  Self-employment tax (Form 1040, line 51)", 180.80)));
  EXPECT_EQ(CommonAmount(kCommonSelfEmploymentTax), 1600 * kRate);
  // The listing went to the display, so nothing may reach the printer.
  EXPECT_EQ(Harness.Printer.Text(), "");
}

TEST_F(ScheduleSEProgram, EarningsCorrectedTo300PostNoTaxOfTheEarlierListing) {
  // Listed with earnings of 5,000.00, then corrected to 300.00 and listed
  // again: no tax is owed, and none of the 5,000.00 stays for Form 1040.
  Start(1);
  Type("c4{S-Enter}5000{S-Enter}x{Esc}pp2wx");
  Type("c4{S-Enter}300{S-Enter}x{Esc}pp2wx");
  Run();
  EXPECT_TRUE(Printed(Listed(" N 24", "15  Self-employment tax (Form 1040, line 51)", 5000 * kRate)));
  // Both listings are in the printer's text, so the search starts at the last heading; otherwise
  // rows of the first listing could satisfy the checks.
  const std::string second = Harness.Printer.Text().substr(Harness.Printer.Text().rfind("WORK COPY"));
  for (const auto& [label, text] :
       {std::pair{" N 18", "11c Add lines 11a and 11b"}, std::pair{" N 19", "12a Subtract line 11c from line 10"},
        std::pair{" N 22", "13  Enter the smaller of line 9 or line 12a"},
        std::pair{" N 24", "15  Self-employment tax (Form 1040, line 51)"}})
    EXPECT_NE(second.find(Listed(label, text, 0)), std::string::npos) << label << " in\n" << second;
  EXPECT_NE(second.find(Listed(" N 14", "9   Add lines 7 and 8. If $400 or less, do not file", 300)),
            std::string::npos);
  // The first listing's tax was 565.00 (5,000 times .113); the second must replace it with zero.
  EXPECT_EQ(CommonAmount(kCommonSelfEmploymentTax), 0);
}

struct SuffixCase {
  const char* Name;
  double Method;
  bool Irs;
  const char* Suffix;
};
// GoogleTest finds this overload by argument type and shows the case's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const SuffixCase& c, std::ostream* os) { *os << c.Name; }

class ScheduleSESuffix : public ScheduleSEProgram, public ::testing::WithParamInterface<SuffixCase> {};

TEST_P(ScheduleSESuffix, MethodInTheNameHeading) {
  const SuffixCase& c = GetParam();
  Start(c.Method);
  Type(c.Irs ? "pp0ix" : "pp0wx");
  Run();
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_GT(lines.size(), 4u);
  // The work copy starts with an extra line of date and file names, so its name heading is one row
  // lower than in IRS layout. Margin 0 leaves no leading blanks, and whole-row equality proves
  // that nothing follows the name when the suffix is empty.
  EXPECT_EQ(lines[c.Irs ? 3 : 4], Desc("JOHN Q PUBLIC") + c.Suffix);
}

// " Regular" only for 1, " Optional" for any other answer; nothing in IRS
// layout.
INSTANTIATE_TEST_SUITE_P(Methods, ScheduleSESuffix,
                         ::testing::Values(SuffixCase{"Regular", 1, false, " Regular"},
                                           SuffixCase{"Optional", 2, false, " Optional"},
                                           SuffixCase{"NoAnswerIsOptional", 0, false, " Optional"},
                                           SuffixCase{"IrsLayoutHasNone", 1, true, ""}),
                         [](const ::testing::TestParamInfo<SuffixCase>& p) { return std::string(p.param.Name); });

TEST_F(ScheduleSEProgram, WrittenAndReadBack) {
  Start(1);
  Type("c16{S-Enter}30000{S-Enter}x4{S-Enter}20000{S-Enter}x{Esc}");
  Type("pp2wx");
  // The helper plays the keys itself, so there is no Run before it. It expects 24 lines plus the
  // END record, 25 times 67 or 1,675 bytes. The amounts checked afterwards come from drive B's
  // file, as drive A's copy was read over the sheet in between.
  WriteToDriveBAndReadBack("TXSCHSE", 24);
  EXPECT_EQ(FormSheet.Lines[4].Amount, 20000);
  EXPECT_EQ(FormSheet.Lines[16].Amount, 30000);
  EXPECT_EQ(FormSheet.Lines[19].Amount, 7800);
  EXPECT_EQ(FormSheet.Lines[24].Amount, 7800 * kRate);
}

}  // namespace
}  // namespace qb
