// The golden returns of tests/cases: each case's keys typed into a fresh
// program, its printer text and the notices on its screen compared line for
// line, every file it wrote byte for byte, and the figures its README works
// out by hand against the files written. QB_GOLDEN_UPDATE=1 writes the
// printer text, the notices and the files as the program makes them (the
// README's figures stay the hand-made check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/line_editor.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "platform/devices.h"
#include "platform/screen.h"
#include "tests/golden_case.h"

namespace qb {
namespace {

using testing::GoldenCase;
using testing::GoldenOutput;

// Only the exact value 1 turns updating on; an unset variable, an empty one or a word such as
// "yes" leaves the expected files alone. The null check comes first because a std::string may not
// be built from a null pointer.
bool UpdateRequested() {
  const char* value = std::getenv("QB_GOLDEN_UPDATE");
  return value != nullptr && std::string(value) == "1";
}

// The parameter is one case folder with its keys already split into runs, so each folder of
// tests/cases becomes a test of its own.
class GoldenReturn : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReturn, KeyedInComputedWrittenReadBackAndListed) {
  const GoldenCase& c = GetParam();
  testing::ProgramHarness h;
  const GoldenOutput out = testing::RunGoldenCase(h, c);
  // This must stop the test before the update below: a run that ended early or left keys over
  // would otherwise be written out as the new expected output.
  ASSERT_EQ(out.Failure, "") << c.Name;
  // Updating before the reads means the comparisons below read back what was just written.
  // ReadWholeFile throws on a file that is missing, so a new case needs an update run, or files
  // made by hand, before it can pass.
  if (UpdateRequested()) testing::UpdateGoldenCase(c, out);

  const std::string printer = testing::ReadWholeFile(c.Folder / "printer.txt");
  const std::string difference = testing::FirstDifferentLine(printer, out.Printer);
  // ADD_FAILURE lets the test go on, so one run reports the printer text, the notices and the
  // files together.
  if (!difference.empty()) ADD_FAILURE() << c.Name << ": printer text, " << difference;

  const std::string notices = testing::ReadWholeFile(c.Folder / "notices.txt");
  const std::string noticeDifference = testing::FirstDifferentLine(notices, out.Notices);
  if (!noticeDifference.empty()) ADD_FAILURE() << c.Name << ": notices on the screen, " << noticeDifference;

  const auto expected = testing::ExpectedFiles(c);
  // The files are compared in both directions: this loop finds those missing or different, the
  // next one those written without being expected. An entry the program deleted stands in Written
  // with no bytes, so a case expects a deletion as an empty file.
  for (const auto& [key, bytes] : expected) {
    const std::string name = std::string(1, key.first) + ":" + key.second;
    auto written = out.Written.find(key);
    if (written == out.Written.end()) {
      ADD_FAILURE() << c.Name << ": " << name << " was not written";
      continue;
    }
    const std::string diff = testing::FirstDifferentByte(bytes, written->second);
    if (!diff.empty()) ADD_FAILURE() << c.Name << ": " << name << ", " << diff;
  }
  for (const auto& [key, bytes] : out.Written)
    EXPECT_EQ(expected.count(key), 1u) << c.Name << ": " << key.first << ":" << key.second
                                       << " was written but is not expected";

  // The figures worked out by hand.
  const std::vector<testing::HandFigure> figures =
      testing::ReadHandFigures(testing::ReadWholeFile(c.Folder / "README.md"));
  // ReadHandFigures skips rows it cannot take as figures, so a badly formed table could leave the
  // loop below with nothing to check.
  EXPECT_FALSE(figures.empty()) << c.Name << ": the README has no figures";
  for (const testing::HandFigure& f : figures) {
    auto written = out.Written.find({f.Drive, f.File});
    if (written == out.Written.end()) {
      ADD_FAILURE() << c.Name << ": " << f.Row << "\n  names a file that was not written";
      continue;
    }
    // FigureInFile has already rounded to the cent, so the tolerance covers only the inexactness
    // of doubles, and an error of one cent still fails. Record 64 starts at byte 63 * 67 = 4221
    // and its amount at 4221 + 59 = 4280.
    EXPECT_NEAR(testing::FigureInFile(f, written->second), f.Amount, 0.001) << c.Name << ": " << f.Row;
  }
}

std::vector<GoldenCase> Cases() {
  std::vector<GoldenCase> cases = testing::FindGoldenCases();
  return cases;
}

// Test names may hold only letters, digits and underscores, so a folder "a-1" becomes "a_1".
// Folders "a-1" and "a_1" would collide, and gtest requires the names to be unique.
std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string name;
  for (char ch : info.param.Name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenReturn, ::testing::ValuesIn(Cases()), CaseName);
// FindGoldenCases gives an empty list when the folder cannot be opened, and gtest would otherwise
// report a suite without parameters as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenReturn);

// The "#" of "NO.#2" follows a full stop, not a blank, so it is typed; the one before "the beep"
// follows a blank and starts a comment.
TEST(GoldenCaseFiles, KeysFileChunksCommentsAndRestarts) {
  const std::vector<std::string> runs = testing::ParseKeys(
      "# a comment line\n"
      "  {Enter}n  # the beep\n"
      "NO.#2{Enter}\n"
      "\n"
      "@restart\n"
      "x y\n");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], "{Enter}nNO.#2{Enter}");
  EXPECT_EQ(runs[1], "x y");
}

TEST(GoldenCaseFiles, FirstDifferentLineNamesTheLineAndColumn) {
  EXPECT_EQ(testing::FirstDifferentLine("a\nbc\n", "a\nbc\n"), "");
  EXPECT_EQ(testing::FirstDifferentLine("a\nbc\n", "a\nbd\n"),
            "line 2, column 2:\n  expected \"bc\"\n  actual   \"bd\"");
  EXPECT_EQ(testing::FirstDifferentLine("a\n", "a\n\f\n"), "line 2: expected the end of the text, got\n  \"\\f\"");
}

TEST(GoldenCaseFiles, NoticesAreTheReverseVideoLinesButThePrompts) {
  testing::ProgramHarness h;
  // A notice that scrolls off, a key prompt, a notice cleared away with the
  // screen, one that stays on it, and a reverse stretch among plain text.
  ShowNotice("NO entry for LINE 1");
  for (int row = 0; row < 30; ++row) ScreenNewLine();
  h.Type("x");
  PressAnyKey();
  ShowNotice("CHECK 1040 line 14, Sch B line 6, Sch D line 15");
  Scr().Clear();
  // The row reads "plain  one  plain two", but only its reverse stretches count: they come out as
  // the single notice "one two", without the outer blank.
  ScreenPrint("plain ");
  Scr().SetAttribute(kReverseAttribute);
  ScreenPrint(" one ");
  Scr().SetAttribute(kNormalAttribute);
  ScreenPrint(" plain ");
  Scr().SetAttribute(kReverseAttribute);
  ScreenPrint("two");
  Scr().SetAttribute(kNormalAttribute);
  ScreenNewLine();
  ShowNotice("EITHER line 34a or 34b - NOT both");
  EXPECT_EQ(testing::ScreenNotices(h.Console),
            "NO entry for LINE 1\n"
            "CHECK 1040 line 14, Sch B line 6, Sch D line 15\n"
            "one two\n"
            "EITHER line 34a or 34b - NOT both\n");
}

// The heading, the rule under it and the last row are passed over because their first cell has no
// colon as its second character. In the fourth row, "18/2" splits into record 18 and column '2',
// and the trailing minus makes the amount -1500.
TEST(GoldenCaseFiles, HandFiguresAreReadFromTableRows) {
  const std::vector<testing::HandFigure> figures = testing::ReadHandFigures(
      "| File | Line | Amount | How |\n"
      "|---|---|---|---|\n"
      "| B:MTX1040.M84 | 64 | 25,522.00 | 26,522 - 1,000 |\n"
      "| B:MTXSCHD.M84 | 18/2 | 1,500.00- | the losses |\n"
      "| not a figure | 1 | 2 | |\n");
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].Drive, 'B');
  EXPECT_EQ(figures[0].File, "MTX1040.M84");
  EXPECT_EQ(figures[0].Record, 64);
  EXPECT_EQ(figures[0].Column, 0);
  EXPECT_EQ(figures[0].Amount, 25522);
  EXPECT_EQ(figures[1].Record, 18);
  EXPECT_EQ(figures[1].Column, '2');
  EXPECT_EQ(figures[1].Amount, -1500);
}

}  // namespace
}  // namespace qb
