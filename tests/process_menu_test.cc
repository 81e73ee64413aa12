// The Process menu and the Forms and Schedules menu through the headless
// console: the first Read, the header line, refusals, F, M and X.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/state.h"
#include "forms/form1040.h"
#include "platform/devices.h"
#include "store/form_store.h"
#include "tests/program_harness.h"
#include "tests/scripted_disk.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

const std::string kMenuHeader = "     Process Segment - Common File  Files in Use M********.*** MTXCOMN .M84";

TEST(ProcessMenu, StartReadsCommonFileByItself) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Run();
  EXPECT_EQ(h.Row(1), std::string(35, ' ') + "PROCESS MENU");
  EXPECT_EQ(h.Row(3), kMenuHeader);
  EXPECT_EQ(h.Row(5), std::string(30, ' ') + "R  Read");
  EXPECT_EQ(h.Row(10), std::string(30, ' ') + "X  End Program");
  EXPECT_EQ(h.Row(12).substr(0, 53), std::string(22, ' ') + "Press a letter key for function");
  EXPECT_EQ(CommonFile.LineCount, 50);
  EXPECT_TRUE(h.Saw("Reading A:MTXCOMN .M84 file"));
}

TEST(ProcessMenu, EscAtFirstReadLeavesCommonFileUnreadAndRefusesP) {
  ProgramHarness h;
  h.Type(
      "{Enter}n{Enter}{Enter}"
      "{Esc}"
      "p");
  h.Run();
  EXPECT_EQ(FilesInUse.CommonFileStem, "********");
  EXPECT_TRUE(h.Saw(" TXCOMN  file not active"));
  EXPECT_EQ(h.Row(3), "     Process Segment - Common File  Files in Use M********.*** M********.***");
}

TEST(ProcessMenu, RefusedKeysShowNotice) {
  for (const char* key : {"q", "{Enter}", " ", "3"}) {
    ProgramHarness h;
    h.Type(kToProcessMenu);
    h.Type(key);
    h.Run();
    EXPECT_TRUE(h.Saw(" Not RWPCMX - try again")) << key;
    EXPECT_EQ(h.Row(3), kMenuHeader) << key;
  }
}

TEST(ProcessMenu, FreeMemoryShown) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("f");
  h.Run();
  bool shown = false;
  for (const std::string& row : h.Console.Transcript()) {
    size_t at = row.find("FRE=");
    if (at == 30 && row.size() > 34 && isdigit(static_cast<unsigned char>(row[34]))) shown = true;
  }
  EXPECT_TRUE(shown);
}

TEST(ProcessMenu, EndQuestionsForCommonFile) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("xy");
  ASSERT_TRUE(h.Run());
  EXPECT_TRUE(h.Saw("          Did you write the Common File file back to diskette? Y/n"));
  EXPECT_EQ(h.Row(12), std::string(26, ' ') + "END QUILLBOX PROGRAM");
}

TEST(ProcessMenu, WriteBackAfterTwoReplaceQuestions) {
  ProgramHarness h;
  const std::string before = h.ReadDriveFile('A', "MTXCOMN.M84");
  // Change the taxable income line by hand, then write the file back.
  h.Type(kToProcessMenu);
  h.Type("c11{Enter}1234.5{Enter}x{Esc}");
  h.Type("w{Enter}{Enter}yy");
  h.Run();
  EXPECT_TRUE(h.Saw("          Do you want this file to REPLACE the file on drive A? y/N"));
  EXPECT_TRUE(h.Saw("          AGAIN -"));
  EXPECT_TRUE(h.Saw("                              Writing A:MTXCOMN .M84 file"));
  const std::string after = h.ReadDriveFile('A', "MTXCOMN.M84");
  ASSERT_EQ(after.size(), before.size());
  // Only the amount bytes of record 11 differ.
  for (size_t i = 0; i < after.size(); ++i) {
    if (i >= 10 * 67 + 59 && i < 11 * 67) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_NE(after.substr(10 * 67 + 59, 8), before.substr(10 * 67 + 59, 8));
  EXPECT_EQ(h.Row(1), std::string(35, ' ') + "PROCESS MENU");
}

TEST(ProcessMenu, DeclinedEndKeepsForm) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("x{Enter}");
  h.Run();
  EXPECT_EQ(h.Row(3), kMenuHeader);
  EXPECT_EQ(Shell.CurrentForm, kCommonFileSlot);
}

TEST(ProcessMenu, EndQuestionsForAFormThenTheCommonFile) {
  const std::string form1040Header = "     Process Segment - Form 1040    Files in Use MTX1040 .M84 MTXCOMN .M84";
  const std::string askForm = "          Did you write the Form 1040   file back to diskette? Y/n";
  const std::string askCommon = "          Did you write the Common File file back to diskette? Y/n";
  struct Case {
    const char* answers;
    bool ends;
    bool commonAsked;
  };
  for (const Case& c : {Case{"yy", true, true}, Case{"y{Enter}", false, true}, Case{"{Enter}", false, false},
                        Case{"{Esc}", false, false}}) {
    ProgramHarness h;
    h.Type(kToProcessMenu);
    h.Type("my1{Enter}{Enter}x");
    h.Type(c.answers);
    EXPECT_EQ(h.Run(), c.ends) << c.answers;
    EXPECT_TRUE(h.Saw(askForm)) << c.answers;
    // M asked about the Common File once already.
    int commonAsked = 0;
    for (const std::string& row : h.Console.Transcript())
      if (row.find(askCommon) != std::string::npos) ++commonAsked;
    EXPECT_EQ(commonAsked, c.commonAsked ? 2 : 1) << c.answers;
    if (!c.ends) {
      EXPECT_EQ(h.Row(3), form1040Header) << c.answers;
      EXPECT_EQ(Shell.CurrentForm, kForm1040Slot) << c.answers;
    }
  }
}

TEST(FormsMenu, LayoutAndRefusals) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "my"
      "3");
  h.Run();
  EXPECT_TRUE(h.Saw(std::string(28, ' ') + "FORMS and SCHEDULES MENU"));
  EXPECT_TRUE(
      h.Saw(std::string(13, ' ') + "Schedules" + std::string(12, ' ') + "Forms" + std::string(16, ' ') + "Functions"));
  // Each cell is its menu title in 21 characters.
  EXPECT_TRUE(h.Saw(std::string(10, ' ') + "A  Schedule A" + std::string(8, ' ') + "1  Form 1040" +
                    std::string(9, ' ') + "M  Common File"));
  EXPECT_TRUE(h.Saw(std::string(10, ' ') + "S  Schedule SE" + std::string(7, ' ') + "8  WS line 20b"));
  EXPECT_TRUE(h.Saw(std::string(10, ' ') + "C  Schedule C" + std::string(8, ' ') + "4  Form 4562" +
                    std::string(9, ' ') + "H  Help Prompt"));
  EXPECT_TRUE(h.Saw(" Not a valid Letter/Number"));
  EXPECT_EQ(h.Row(1), std::string(28, ' ') + "FORMS and SCHEDULES MENU");
  EXPECT_EQ(h.Row(3), kMenuHeader);
}

TEST(FormsMenu, ChoosingAFormStartsItsRead) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("mya");
  h.Run();  // waits at the drive prompt of the Read of Schedule A
  EXPECT_EQ(Shell.CurrentForm, 1);
  EXPECT_TRUE(h.Saw("     Process Segment - Schedule A   Files in Use M********.*** MTXCOMN .M84"));
  EXPECT_NE(h.ScreenText().find("Enter drive A, B or C"), std::string::npos);
}

TEST(FormsMenu, EscAtReadLeavesFormCurrentButRefused) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "mya{Esc}"
      "c");
  h.Run();
  EXPECT_TRUE(h.Saw("  Schedule A  file not active"));
}

TEST(FormsMenu, MChoosesCommonFileWithoutRead) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("mym");
  h.Run();
  EXPECT_EQ(h.Row(3), "     Process Segment - Common File  Files in Use MTXCOMN .*** MTXCOMN .M84");
}

TEST(FormsMenu, XThenDeclineReturnsToFormShownBefore) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type("myx{Enter}");
  h.Run();
  EXPECT_EQ(h.Row(1), std::string(35, ' ') + "PROCESS MENU");
  EXPECT_EQ(h.Row(3), kMenuHeader);
}

TEST(FormsMenu, OrderFormXSwitchesToCommonFile) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  // Choose the Order Form (key 5), Esc at its Read, then X: no question.
  h.Type("my5{Esc}x");
  h.Run();
  EXPECT_EQ(Shell.CurrentForm, kCommonFileSlot);
  EXPECT_EQ(FilesInUse.FormFileStem, "TXCOMN ");
  EXPECT_EQ(h.Row(3), "     Process Segment - Common File  Files in Use MTXCOMN .*** MTXCOMN .M84");
}

TEST(ProcessMenu, FailureInsideACommandGoesToTheTrap) {
  ProgramHarness h;
  // Reads of the Common File fail the way a damaged record could make a
  // calculation fail: with an exception that is not a run error.
  testing::ScriptedDisk failing(h.Disk);
  failing.FailPrefix = "MTXCOMN";
  failing.ReadFailsOtherwise = true;
  Devices.Drives = &failing;
  h.Type(kToProcessMenu);
  h.Type("x");  // ends the error report
  EXPECT_FALSE(h.Run());
  EXPECT_TRUE(h.Saw(std::string(30, ' ') + "ERROR  5  AT  100"));
  EXPECT_EQ(h.Row(1), std::string(35, ' ') + "PROCESS MENU");
  EXPECT_EQ(FilesInUse.CommonFileStem, "********");
}

TEST(Menus, AnyKeyNeverCrashes) {
  // Every printable key at both menus, in turn, with Esc at any prompt that
  // follows; the program must keep asking.
  ProgramHarness h;
  h.Type(kToProcessMenu);
  for (int c = 32; c < 127; ++c) {
    if (c == '{' || c == '~') continue;
    h.Type(std::string(1, static_cast<char>(c)));
    h.Type("{Esc}{Esc}{Esc}");
  }
  // The keys ran out with the program still running, back at the Process
  // menu and waiting for its letter.
  ASSERT_FALSE(h.Run()) << h.ScreenText();
  EXPECT_EQ(h.Console.KeysLeft(), 0u);
  EXPECT_EQ(h.Row(1), std::string(35, ' ') + "PROCESS MENU");
  EXPECT_EQ(h.Row(12), std::string(22, ' ') + "Press a letter key for function _");
}

}  // namespace
}  // namespace qb
