// Start-up through the headless console: banner, notice, the beep, drive
// and help questions, the missing help and tax-table files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/state.h"
#include "store/supplied_files.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

TEST(StartUp, BannerAndNoticeThenQuestions) {
  ProgramHarness h;
  h.Run();  // waits at the notice's key
  EXPECT_EQ(h.Row(1), std::string(17, ' ') + "--------------- C O R D W A I N ---------------");
  EXPECT_EQ(h.Row(4), std::string(10, ' ') + std::string(26, ' ') + "QUILLBOX");
  EXPECT_EQ(h.Row(5), std::string(10, ' ') + "        Version 84.84C 15 January 1985 (rev 2/8/85)");
  EXPECT_NE(h.ScreenText().find("Press any key to continue"), std::string::npos);
  EXPECT_EQ(h.Console.Beeps(), 0);
}

TEST(StartUp, QuestionScreenLayout) {
  ProgramHarness h;
  h.Type("{Enter}");
  h.Run();  // waits at the beep question
  EXPECT_EQ(h.Row(7), std::string(35, ' ') + "QUILLBOX");
  EXPECT_EQ(h.Row(9), std::string(12, ' ') + "Instruction for QUILLBOX are in the file QUILLBOX.DOC.");
  EXPECT_EQ(h.Row(11).substr(0, 65), std::string(12, ' ') + "Do you want BEEP to sound when input is required? Y/n");
}

TEST(StartUp, EscAtDriveQuestionEndsProgram) {
  ProgramHarness h;
  h.Type("{Enter}n{Esc}");
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.Row(12), std::string(26, ' ') + "END QUILLBOX PROGRAM");
  EXPECT_EQ(h.Console.Beeps(), 0);
}

TEST(StartUp, DriveQuestionRepeatsUntilAbc) {
  ProgramHarness h;
  // D, a blank and a second letter typed over the default are refused; b is B.
  h.Type(
      "{Enter}n"
      "D"
      " "
      "b"
      "{Enter}");
  h.Run();  // waits at the first Read on the Process menu
  EXPECT_EQ(RunOptions.DefaultDrive, 'B');
  EXPECT_EQ(RunOptions.DataDrive, 'B');
  int asked = 0;
  for (const std::string& row : h.Console.Transcript())
    if (row.find("Enter default drive A/b/c for QUILLBOX files.") != std::string::npos) ++asked;
  EXPECT_EQ(asked, 3);
}

TEST(StartUp, BeepAnsweredYesBeepsAtEachQuestion) {
  ProgramHarness h;
  h.Type("{Enter}{Enter}");  // notice, beep Y
  h.Run();                   // waits at the drive question
  EXPECT_TRUE(RunOptions.BeepOnInput);
  EXPECT_EQ(h.Console.Beeps(), 1);
}

TEST(StartUp, NoBeepEverWhenAnsweredNo) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("Q");  // a refused menu key, then the menu again
  h.Run();
  EXPECT_FALSE(RunOptions.BeepOnInput);
  EXPECT_EQ(h.Console.Beeps(), 0);
}

TEST(StartUp, HelpShownOnTwoScreens) {
  ProgramHarness h;
  h.Type("{Enter}n{Enter}y");
  h.Run();  // waits at the end of the first help screen
  EXPECT_EQ(h.Row(1), "    QUILLBOX HELP - 1984 Form 1040 and its schedules");
  EXPECT_NE(h.Row(15).find("Press any key to continue"), std::string::npos);
}

TEST(StartUp, HelpSecondScreenThenTaxTable) {
  ProgramHarness h;
  h.Type("{Enter}n{Enter}y x x");
  h.Run();  // after both help screens: the first Read asks for the drive
  EXPECT_TRUE(h.Saw("    ORDER OF WORK for a complete return:"));
  EXPECT_TRUE(h.Saw("Reading Tax Table - Please Wait"));
  EXPECT_TRUE(h.Saw("Enter drive A, B or C"));
}

TEST(StartUp, MissingHelpAsksForDriveAgain) {
  ProgramHarness h;
  std::remove((h.DrivePath('A') + "/QB-TXHLP.T84").c_str());
  h.Type("{Enter}n{Enter}y");
  h.Run();  // waits at the missing-file report
  EXPECT_NE(h.ScreenText().find(std::string(23, ' ') + " No file QB-TXHLP.T84 on drive A"), std::string::npos);
  h.Console.Type("");
}

TEST(StartUp, MissingHelpThenOtherDrive) {
  ProgramHarness h;
  std::remove((h.DrivePath('A') + "/QB-TXHLP.T84").c_str());
  h.Type("{Enter}n{Enter}y{Enter}");
  h.Run();  // back at the drive question after the report
  EXPECT_NE(h.ScreenText().find("Enter default drive A/b/c for QUILLBOX files."), std::string::npos);
  EXPECT_TRUE(h.Saw(" No file QB-TXHLP.T84 on drive A"));
}

TEST(StartUp, MissingTaxTableAsksForDriveAgain) {
  ProgramHarness h;
  std::remove((h.DrivePath('A') + "/QB-TXTBL.T84").c_str());
  h.Type("{Enter}n{Enter}{Enter}{Enter}");
  h.Run();
  EXPECT_TRUE(h.Saw(" No file QB-TXTBL.T84 on drive A"));
  EXPECT_NE(h.ScreenText().find("Enter default drive A/b/c for QUILLBOX files."), std::string::npos);
}

// A tax table the user left as a link to an endless device is neither
// replaced at start nor read through: it is reported as missing.
TEST(StartUp, TaxTableLinkedToADeviceIsKeptAndReportedMissing) {
  ProgramHarness h(false);
  std::string table = h.DrivePath('A') + "/QB-TXTBL.T84";
  std::filesystem::create_symlink("/dev/zero", table);
  InstallSuppliedFiles(h.Disk, 'A');
  h.Type("{Enter}n{Enter}{Enter}{Enter}");
  h.Run();
  EXPECT_TRUE(h.Saw(" No file QB-TXTBL.T84 on drive A"));
  EXPECT_NE(h.ScreenText().find("Enter default drive A/b/c for QUILLBOX files."), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(table));
  EXPECT_TRUE(h.DriveFileExists('A', "QB-TXHLP.T84"));
}

TEST(StartUp, DamagedTaxTableAsksForDriveAgain) {
  ProgramHarness h;
  h.WriteDriveFile('A', "QB-TXTBL.T84", std::string(200, 'x'));
  h.Type("{Enter}n{Enter}{Enter}{Enter}");
  h.Run();
  EXPECT_TRUE(h.Saw(" QB-TXTBL.T84 on drive A is damaged"));
  EXPECT_NE(h.ScreenText().find("Enter default drive A/b/c for QUILLBOX files."), std::string::npos);
}

TEST(StartUp, EmptyDriveAReportsAndEscEnds) {
  ProgramHarness h(false);
  h.Type("{Enter}n{Enter}{Enter}{Enter}{Esc}");
  ASSERT_TRUE(h.Run());
  EXPECT_TRUE(h.Saw(" No file QB-TXTBL.T84 on drive A"));
}

TEST(StartUp, ShortHelpFileFromMenuIsRunErrorThenProcessMenu) {
  ProgramHarness h;
  std::string lines;
  for (int i = 1; i <= 20; ++i) lines += "line " + std::to_string(i) + "\r\n";
  h.WriteDriveFile('A', "QB-TXHLP.T84", lines);
  // To the Process menu, M (asks whether written back: Y), then H.
  h.Type(kToProcessMenu);
  h.Type(
      "mYh"
      "x"
      "x");
  h.Run();
  EXPECT_TRUE(h.Saw("ERROR  62  AT "));
  EXPECT_NE(h.Row(1).find("PROCESS MENU"), std::string::npos);
}

}  // namespace
}  // namespace qb
