// Where a listing goes and how it is laid out, the scroll hint and the
// pause-or-cancel key check, and the one output channel that every listing
// line is written through ("SCRN:" the screen, "LPT1:" the printer).
#pragma once

#include <string>
#include <string_view>

#include "store/catalogue.h"

namespace qb {

struct OutputSettingsRecord {
  bool ToPrinter = false;
  // Device of the output channel: "LPT1:" or "SCRN:".
  std::string Device = "SCRN:";
  // Blanks written at the start of every output line.
  std::string Margin;
  bool WorkFormat = true;
  bool IrsFormat = false;
  // Print onto the pre-printed IRS form (offered where the form's entry
  // says so).
  bool UsePrintedForm = false;
};
extern OutputSettingsRecord& OutputSettings;

// Where the output channel is open: nowhere, the screen's stream or the
// printer.
enum class OutputChannelState { Closed, Screen, Printer };
extern OutputChannelState& OutputChannel;

// The answers to the output questions.
struct OutputChoices {
  bool ToPrinter = false;
  int Margin = 3;
  bool IrsLayout = false;
  bool PrintedForm = false;
};
// Fills OutputSettings from the answers, by the rules of the form's entry
// (read-only forms in both layouts, the Common File in work layout, the
// pre-printed form where offered, at most 2 margin blanks in work layout).
void ChooseOutput(const FormEntry& form, const OutputChoices& choices);
// Asks display or printer, margin and layout for the current form and fills
// OutputSettings; a listing without the screen takes its given answers.
// Returns true when the user left with Esc (nothing is opened then).
bool AskOutputSettings();

// " Press Esc to cancel or press any key to stop/start scroll/print " on
// row 25; the cursor stays where it was.
void ShowScrollHint();

enum class ScrollControl { GoOn, Cancel };
// Called after each output line: no key goes on; Esc cancels; any other key
// stops the flow until the next key (Esc then cancels too).
ScrollControl PollScrollControl();

// The output channel. Opening closes what was open first. "LPT1:" opens the
// printer (a failure raises RunError and leaves the channel closed); any
// other name is the screen's scrolling stream.
void OpenOutputChannel(std::string_view device);
// Safe to call at any time; closing the printer may raise RunError (the
// channel counts as closed all the same).
void CloseOutputChannel();
// Closes the channel and swallows a failure of the printer: for paths that
// are already leaving with an error of their own.
void CloseOutputChannelQuietly();
bool OutputChannelOpen();
bool OutputChannelIsPrinter();

// Text on the channel; while the channel is closed text goes to the screen.
void OutputText(std::string_view text);
// Ends the line ("\n" on the printer).
void OutputEndLine();
// Text and the line end.
void OutputLine(std::string_view text);
// A form feed (character 12) and the line end; on the screen only the line
// end, so that the listing stays readable.
void OutputFormFeed();

// Puts the output settings and the channel back to their state at start.
void ResetOutputSettings();

}  // namespace qb
