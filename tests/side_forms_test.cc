// The Order Form and the Appraisal Form through the whole program: read
// from drive A with keys 5 and 6, listed on the printer and the display with
// the version mark, and refused at Write and Change; M and X leave them
// without the write-back questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/state.h"
#include "store/form_store.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

constexpr const char* kMark = "QBX 84.8C 15 Jan 1985";
const std::string kMargin(7, ' ');

class SideFormProgram : public ::testing::Test {
 protected:
  void Choose(char key) {
    Harness.Type(kToProcessMenu);
    Harness.Type(std::string("my") + key + "{Enter}{Enter}");
  }
  void Type(const std::string& keys) { Harness.Type(keys); }

  // Record n (from 1) of a data file, a 67-character text.
  static std::string Record(const std::string& bytes, int n) { return bytes.substr((n - 1) * 67, 67); }
  // A text line as the printed listing shows it: the margin and the text,
  // or the margin alone for a line without text.
  static std::string Listed(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? kMargin : kMargin + text;
  }

  std::vector<std::string> Printed() const { return testing::SplitLines(Harness.Printer.Text()); }

  ProgramHarness Harness;
};

TEST_F(SideFormProgram, OrderFormPrintsOnOnePageWithTheMarkAndNoNameHeading) {
  const std::string file = Harness.ReadDriveFile('A', "MTXORDRF.M84");
  ASSERT_EQ(file.size(), 55u * 67u);
  Choose('5');
  // Only the device and the margin are asked; the form sets its own margin.
  Type(
      "p"
      "p0"
      "x");
  ASSERT_FALSE(Harness.Run());
  std::vector<std::string> expected = {kMargin + Record(file, 1), ""};
  for (int n = 2; n <= 53; ++n) expected.push_back(Listed(Record(file, n)));
  expected.push_back(kMargin + FixedWidth(kMark, 67));
  expected.push_back("\f");
  EXPECT_EQ(Printed(), expected);
  EXPECT_FALSE(Harness.Saw("Work or IRS format?"));
  EXPECT_EQ(Harness.Printer.Text().find(" SSN "), std::string::npos);
}

TEST_F(SideFormProgram, AppraisalFormPrintsTwoPagesUnderTheNameHeading) {
  const std::string file = Harness.ReadDriveFile('A', "MTXAPVAL.M84");
  ASSERT_EQ(file.size(), 65u * 67u);
  Choose('6');
  Type(
      "p"
      "p0"
      "x");
  Harness.Run();
  const std::string name = kMargin + std::string(41, ' ') + " SSN " + std::string(11, ' ');
  const std::vector<std::string> printed = Printed();
  // Title, name heading, lines 2 to 54 (the last one the mark), the page
  // break; the second page's header, the name again, lines 55 to 64.
  ASSERT_EQ(printed.size(), 2u + 2u + 53u + 3u + 3u + 2u + 10u + 1u);
  EXPECT_EQ(printed[0], kMargin + Record(file, 1));
  EXPECT_EQ(printed[2], name);
  EXPECT_EQ(printed[4], Listed(Record(file, 2)));
  EXPECT_EQ(printed[56], kMargin + FixedWidth(kMark, 67));
  EXPECT_EQ(printed[57], kMargin + std::string(20, ' ') + "Appr'l Form continues on Page 2 ");
  EXPECT_EQ(printed[58], kMargin + "       For Paperwork Reduction Act Notice, see Form 1040 Instructions");
  EXPECT_EQ(printed[59], "\f");
  EXPECT_EQ(printed[60], kMargin + Record(file, 1).substr(0, 54) + std::string(6, ' ') + "1984 * 00");
  EXPECT_EQ(printed[61], kMargin + "(Form 1040)" + std::string(39, ' ') + Record(file, 1).substr(54) + " Page 2 ");
  EXPECT_EQ(printed[63], name);
  EXPECT_EQ(printed[65], Listed(Record(file, 55)));
  EXPECT_EQ(printed[74], Listed(Record(file, 64)));
  EXPECT_EQ(printed[75], "\f");
}

TEST_F(SideFormProgram, OrderFormOnTheDisplayShowsTheMarkAsLine54) {
  Choose('5');
  Type(
      "p"
      "{Enter}{Enter}"
      "x");
  Harness.Run();
  EXPECT_TRUE(Harness.Saw(kMargin + " N 54" + kMark));
  EXPECT_TRUE(Harness.Saw(kMargin + " N  3To order QUILLBOX"));
}

TEST_F(SideFormProgram, WriteAndChangeAreRefusedAndTheFileStaysAsItWas) {
  const std::string before = Harness.ReadDriveFile('A', "MTXAPVAL.M84");
  Choose('6');
  Type(
      "p"
      "{Enter}{Enter}"
      "x");
  Type(
      "w"
      "x");
  Type(
      "c"
      "x");
  Harness.Run();
  EXPECT_TRUE(Harness.Saw(std::string(32, ' ') + " Read ONLY File"));
  EXPECT_TRUE(Harness.Saw(std::string(30, ' ') + " No changes for Form"));
  EXPECT_FALSE(Harness.Saw("Line Index Number"));
  // The listing's mark stays in memory and never reaches the file.
  EXPECT_EQ(FormSheet.Lines[54].Description, FixedWidth(kMark, 67));
  EXPECT_EQ(Harness.ReadDriveFile('A', "MTXAPVAL.M84"), before);
  EXPECT_EQ(Harness.Row(1), std::string(35, ' ') + "PROCESS MENU");
}

TEST_F(SideFormProgram, MGoesStraightToTheFormsMenu) {
  Choose('5');
  Type("m");
  Harness.Run();
  // The question comes only for the Common File left before.
  EXPECT_FALSE(Harness.Saw("Did you write the Order Form"));
  EXPECT_EQ(Harness.Row(1), std::string(28, ' ') + "FORMS and SCHEDULES MENU");
}

TEST_F(SideFormProgram, XMakesTheCommonFileCurrentAndASecondXAsksOnlyAboutIt) {
  Choose('6');
  Type(
      "x"
      "x"
      "y");
  ASSERT_TRUE(Harness.Run());
  EXPECT_TRUE(Harness.Saw("     Process Segment - Common File  Files in Use MTXCOMN .M84 MTXCOMN .M84"));
  EXPECT_TRUE(Harness.Saw("Did you write the Common File file back to diskette? Y/n"));
  EXPECT_FALSE(Harness.Saw("Did you write the Appr'l Form"));
  EXPECT_TRUE(Harness.Saw("END QUILLBOX PROGRAM"));
}

}  // namespace
}  // namespace qb
