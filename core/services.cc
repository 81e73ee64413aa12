// Console services: key wait, pause, input beep, file checks, error trap.
#include "core/services.h"

#include <cctype>
#include <string>

#include "core/screen_text.h"
#include "core/state.h"
#include "platform/devices.h"

namespace qb {

namespace {
constexpr int kPauseTicks = 40;

Key Interpreted(Key key) {
  if (key.IsExtended() || key.Char != keys::kCtrlC) return key;
  if (Shell.EndQuestionOpen) throw ProgramEnded(kInterruptedExitStatus);
  throw GoToEndSequence();
}
}  // namespace

Key ReadKeyboard() { return Interpreted(Con().ReadKey()); }

bool PollKeyboard(Key* key) {
  if (!Con().PollKey(key)) return false;
  Interpreted(*key);
  return true;
}

void SignalInput() {
  if (RunOptions.BeepOnInput) Con().Beep();
}

void Pause() { Con().WaitTicks(kPauseTicks); }

void PressAnyKey() { PressAnyKey({}); }

void PressAnyKey(const std::function<Key(const Key&)>& onKey) {
  ScreenEndLine();
  ScreenPrint(std::string(26, ' '));
  ScreenSetAttribute(kReverseAttribute);
  ScreenPrint(" Press any key to continue ");
  // Keys typed before the prompt are thrown away.
  Con().ResetKeyboard();
  SignalInput();
  ScreenSetAttribute(kNormalAttribute);
  ScreenNewLine();
  Con().Refresh();
  Key key = ReadKeyboard();
  if (onKey) key = onKey(key);
  RunOptions.LastKey = key.Char;
}

char DriveOfFileName(std::string_view fileName) {
  if (fileName.size() >= 2 && fileName[1] == ':')
    return static_cast<char>(std::toupper(static_cast<unsigned char>(fileName[0])));
  return RunOptions.DefaultDrive;
}

std::string NameOnDrive(std::string_view fileName) {
  if (fileName.size() >= 2 && fileName[1] == ':') return std::string(fileName.substr(2));
  return std::string(fileName);
}

void ReportInReverse(int indent, std::string_view text) {
  ScreenEndLine();
  ScreenPrint(std::string(static_cast<size_t>(indent), ' '));
  ScreenSetAttribute(kReverseAttribute);
  ScreenPrint(text);
  ScreenSetAttribute(kNormalAttribute);
  ScreenNewLine();
  ScreenNewLine();
  PressAnyKey();
  RunOptions.EscPressed = RunOptions.LastKey == keys::kEsc;
}

void ReportMissingFile(std::string_view fileName) {
  ReportInReverse(23, " No file " + NameOnDrive(fileName) + " on drive " + DriveOfFileName(fileName) + " ");
}

bool CheckFileExists(std::string_view fileName, bool report) {
  bool found = false;
  try {
    found = Drives().Exists(DriveOfFileName(fileName), NameOnDrive(fileName));
  } catch (...) {
    // Any failure of the probe counts as a missing file.
    found = false;
  }
  RunOptions.FileStatus = found ? "" : "NF";
  if (!found && report) ReportMissingFile(fileName);
  return found;
}

std::optional<std::string> ReadFileIfExists(std::string_view fileName, bool report) {
  std::optional<std::string> bytes = Drives().ReadFileIfThere(DriveOfFileName(fileName), NameOnDrive(fileName));
  RunOptions.FileStatus = bytes ? "" : "NF";
  if (!bytes && report) ReportMissingFile(fileName);
  return bytes;
}

namespace {

// The most of a run error's reason that one row of the screen shows.
constexpr size_t kReasonColumns = 79;

// A number with one leading and one trailing blank.
std::string SpacedNumber(int number) {
  std::string text(1, ' ');
  text += std::to_string(number);
  text += ' ';
  return text;
}

}  // namespace

void ReportRunError(const RunError& error) {
  ScreenEndLine();
  ScreenPrint(std::string(30, ' '));
  ScreenPrint("ERROR ");
  ScreenPrint(SpacedNumber(error.Number));
  ScreenPrint(" AT ");
  ScreenPrint(SpacedNumber(error.Location));
  if (!error.Reason.empty()) {
    // What is wrong in words, on a row of its own; a long reason (a long
    // path) keeps its end, which names the file.
    std::string reason;
    for (unsigned char c : error.Reason) reason += c < 32 || c > 126 ? '?' : static_cast<char>(c);
    if (reason.size() > kReasonColumns) reason = "..." + reason.substr(reason.size() - (kReasonColumns - 3));
    ScreenEndLine();
    ScreenPrint(reason);
  }
  PressAnyKey();
}

}  // namespace qb
