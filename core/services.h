// Console services every part of the program uses: the key wait, the pause,
// the input beep, the file existence check and its report, the error trap.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/run_error.h"

namespace qb {

struct Key;

// The keyboard as every wait of the program reads it. Ctrl+C asks whether
// to end the program: it hands over to the end sequence (raises
// GoToEndSequence), or, typed while the end questions are on the screen,
// ends the program at once (raises ProgramEnded with
// kInterruptedExitStatus).
Key ReadKeyboard();
// Looks for a key without waiting; Ctrl+C as above.
bool PollKeyboard(Key* key);

// " Press any key to continue ": resets the keyboard, beeps when asked,
// waits for one key and keeps it in RunOptions.LastKey.
void PressAnyKey();
// The same wait, with the key handed to onKey first, which may show a
// screen of its own and returns the key that ends the wait.
void PressAnyKey(const std::function<Key(const Key&)>& onKey);
// A silent wait of about 2.2 seconds (40 ticks).
void Pause();
// One beep when the input beep is on.
void SignalInput();
// Probes a file named with its drive prefix ("A:MTXSCHA .M84"). Sets
// RunOptions.FileStatus to "NF" when it cannot be opened (and reports it
// when asked), else to empty. Never raises a run error. Returns whether the
// file exists.
bool CheckFileExists(std::string_view fileName, bool report);
// The existence check and the read in one open of the file: its bytes, or
// empty when it is not there as CheckFileExists finds it (FileStatus and
// the report as there). A failure of the file once opened raises its run
// error.
std::optional<std::string> ReadFileIfExists(std::string_view fileName, bool report);
// A one-line report: indent blanks, the text in reverse video, a blank
// line and the key wait; sets RunOptions.EscPressed when the key that ended
// the wait was Esc.
void ReportInReverse(int indent, std::string_view text);
// The "No file" report for a file named with its drive prefix, as a
// one-line report.
void ReportMissingFile(std::string_view fileName);
// The error trap's report: "ERROR n AT m" and a key wait.
void ReportRunError(const RunError& error);

// Splits "A:NAME.EXT" into the drive letter and the name on the drive.
char DriveOfFileName(std::string_view fileName);
std::string NameOnDrive(std::string_view fileName);

}  // namespace qb
