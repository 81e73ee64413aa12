// Start-up sequence, the help display and the end screen.
#include "shell/startup.h"

#include <optional>
#include <string>
#include <vector>

#include "calc/tax_table.h"
#include "console/line_editor.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "core/state.h"
#include "forms/form_table.h"
#include "platform/devices.h"

namespace qb {

namespace {

// Takes the program from a blank screen to the point where the menu can run. StartUp drives the
// sequence: notice, beep question, drive question, optional help text, tax table, and last the
// form table. ShowHelp builds its file name from the default drive, so the drive must be stored
// before it is called. A missing or failing help file or tax table sends StartUp back to the drive
// question. Escape at that question leaves through EndProgram, whose exception StartUp lets pass.
constexpr int kLocationHelp = 110;
constexpr int kHelpLines = 33;
constexpr int kHelpFirstScreen = 14;

// The 16 lines of the start-up notice, each shown after 10 blanks.
const char* const kNoticeLines[16] = {
    "Personal tax preparation software - single-user edition",
    "",
    "                          QUILLBOX",
    "        Version 84.84C 15 January 1985 (rev 2/8/85)",
    "",
    "  Prepares Form 1040 for the tax year 1984 with Schedules",
    "  A, B, C, D, E, F, G, SE and W, Forms 2441 and 4562, and",
    "  the worksheets for lines 17b, 20b and 21b.",
    "  Data files are kept on drives A, B and C; nothing is",
    "  written to a drive unless you choose Write.",
    "",
    "  Check every figure against the IRS instructions before",
    "  you file. The program computes what you enter; you are",
    "  responsible for the return you sign. You may copy the",
    "  program for your own returns; selling copies needs the",
    "  maker's written consent.",
};

void BlankLine() {
  ScreenEndLine();
  ScreenNewLine();
}

// Lines of a text file, without their line ends.
std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  // Set once a line has a character, so that a last line without a line end still counts, while a
  // closing line end adds no empty line: "a\r\nb" gives two lines, "a\r\n" gives one.
  bool open = false;
  for (char c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
    } else if (c != '\r') {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

}  // namespace

bool ShowHelp() {
  ScreenClear();
  std::string name = std::string(1, RunOptions.DefaultDrive) + ":QB-TXHLP.T84";
  const std::optional<std::string> bytes = ReadFileIfExists(name, true);
  if (!bytes) return false;
  std::vector<std::string> lines = TextLines(*bytes);
  for (int n = 1; n <= kHelpLines; ++n) {
    // Checked line by line, so a file of 20 lines shows all 20 before the error is raised.
    if (n > static_cast<int>(lines.size())) throw RunError(errors::kInputPastEnd, kLocationHelp);
    // 4 blanks and 76 characters just fill the 80 columns.
    ScreenPrintAfter(4, lines[n - 1].substr(0, 76));
    ScreenNewLine();
    if (n == kHelpFirstScreen) {
      PressAnyKey();
      ScreenClear();
    }
  }
  PressAnyKey();
  return true;
}

void EndProgram() {
  ScreenClear();
  Scr().SetCursor(12, 27);
  ScreenPrint("END QUILLBOX PROGRAM");
  Con().Refresh();
  Pause();
  // The throw is what keeps the [[noreturn]] promise; callers rely on nothing after the call being
  // run.
  throw ProgramEnded();
}

void StartUp() {
  // Screen: 80-column text, white on black, cursor hidden.
  ScreenSetAttribute(kNormalAttribute);
  Scr().SetCursorVisible(false);
  ScreenClear();

  // Banner and notice.
  Scr().SetCursor(1, 18);
  ScreenPrint(std::string(15, '-') + " C O R D W A I N " + std::string(15, '-'));
  ScreenNewLine();
  for (const char* line : kNoticeLines) {
    ScreenPrintAfter(10, line);
    ScreenNewLine();
  }
  ShowNotice("");
  PressAnyKey();

  ScreenClear();
  Scr().SetCursor(7, 36);
  ScreenPrint("QUILLBOX");
  ScreenNewLine();
  ScreenNewLine();
  ScreenPrintAfter(12, "Instruction for QUILLBOX are in the file QUILLBOX.DOC.");

  RunOptions.ColourDisplay = Con().IsColour();

  BlankLine();
  ScreenPrintAfter(12, "Do you want BEEP to sound when input is required? Y/n");
  RunOptions.BeepOnInput = AskChoice("Y").text == "Y";

  for (;;) {
    // Drive question.
    BlankLine();
    ScreenSetAttribute(kBrightAttribute);
    ScreenPrintAfter(15, "Enter default drive A/b/c for QUILLBOX files.");
    EditResult drive = AskChoice("A");
    if (drive.escaped) EndProgram();
    // Another answer asks again before either drive has been changed.
    if (drive.text != "A" && drive.text != "B" && drive.text != "C") continue;
    RunOptions.DefaultDrive = drive.text[0];
    RunOptions.DataDrive = drive.text[0];

    BlankLine();
    ScreenPrintAfter(20, "Do you want to see Help Prompt? y/N");
    if (AskChoice("N").text == "Y") {
      ScreenSetAttribute(kNormalAttribute);
      // Stays false both when the file is missing and when ShowHelp throws, so one test below
      // covers the two.
      bool shown = false;
      try {
        shown = ShowHelp();
      } catch (const RunError& error) {
        // The menus do not exist yet: report and ask for the drive again.
        ReportRunError(error);
      }
      if (!shown) continue;
    }

    ScreenSetAttribute(kNormalAttribute);
    ScreenClear();
    Scr().SetCursor(12, 1);
    bool loaded = false;
    try {
      loaded = LoadTaxTable();
    } catch (const RunError& error) {
      ReportRunError(error);
    }
    // Goes back to the drive question, since the table may be on another drive; the help question
    // is then asked again too.
    if (!loaded) continue;
    break;
  }

  InstallFormTable();
}

}  // namespace qb
