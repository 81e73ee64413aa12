// The output questions, the scroll hint, the key check while lines flow, and
// the output channel on the screen or the printer.
#include "output/output_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/line_editor.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "core/state.h"
#include "platform/devices.h"
#include "platform/run_error.h"
#include "store/catalogue.h"

namespace qb {

namespace {

constexpr int kQuestionIndent = 25;
constexpr int kMaxMargin = 5;
constexpr int kWorkMaxMargin = 2;
constexpr const char* kPrintedFormMargin = "   ";

constexpr int kHintRow = 25;
constexpr int kHintColumn = 8;
constexpr const char* kHintText =
    " Press Esc to cancel "
    "or press any key to stop/start scroll/print ";

constexpr const char* kPrinterDevice = "LPT1:";
constexpr const char* kScreenDevice = "SCRN:";

// An empty row: the current row is ended and one row left blank.
void EmptyRow() {
  ScreenEndLine();
  ScreenNewLine();
}

// A question on a new row after 25 blanks; the field follows on that row.
void Question(std::string_view prompt) {
  ScreenEndLine();
  ScreenPrintAfter(kQuestionIndent, prompt);
}

}  // namespace

void ChooseOutput(const FormEntry& form, const OutputChoices& choices) {
  OutputSettings.ToPrinter = choices.ToPrinter;
  OutputSettings.Device = choices.ToPrinter ? kPrinterDevice : kScreenDevice;
  OutputSettings.Margin = std::string(static_cast<size_t>(std::clamp(choices.Margin, 0, kMaxMargin)), ' ');
  OutputSettings.WorkFormat = true;
  OutputSettings.IrsFormat = false;
  OutputSettings.UsePrintedForm = false;
  if (form.ReadOnly) {
    // Both layouts: line labels on the screen, the IRS form's own pages.
    OutputSettings.IrsFormat = true;
  } else if (form.AsksLayout) {
    if (choices.IrsLayout) {
      OutputSettings.IrsFormat = true;
      OutputSettings.WorkFormat = false;
    }
    if (form.OffersPrintedForm && choices.PrintedForm) {
      OutputSettings.UsePrintedForm = true;
      OutputSettings.Margin = kPrintedFormMargin + OutputSettings.Margin;
      OutputSettings.IrsFormat = true;
      OutputSettings.WorkFormat = false;
    }
  }
  if (OutputSettings.WorkFormat && OutputSettings.Margin.size() > kWorkMaxMargin)
    OutputSettings.Margin = std::string(kWorkMaxMargin, ' ');
}

bool AskOutputSettings() {
  const FormEntry& form = CurrentEntry();
  if (UnattendedListing.Active) {
    // A listing without the screen: its answers were given at its start.
    ChooseOutput(form, {UnattendedListing.ToPrinter, UnattendedListing.Margin, UnattendedListing.IrsLayout, false});
    return false;
  }
  for (;;) {
    OutputChoices choices;
    EmptyRow();
    Question("Display or Printer? D/p");
    EditResult device = AskChoice("D");
    if (device.escaped) return true;
    choices.ToPrinter = device.text == "P";
    OutputSettings.ToPrinter = choices.ToPrinter;
    OutputSettings.Device = choices.ToPrinter ? kPrinterDevice : kScreenDevice;

    for (;;) {
      EmptyRow();
      Question("Left margin spaces? 3");
      EditResult answer = EditNumber(3, 1, 0);
      if (answer.escaped) return true;
      if (answer.number < 0 || answer.number > kMaxMargin) continue;
      choices.Margin = static_cast<int>(std::lround(answer.number));
      break;
    }
    EmptyRow();

    bool startOver = false;
    if (!form.ReadOnly && form.AsksLayout) {
      Question("Work or IRS format? W/i");
      EditResult layout = AskChoice("W");
      ScreenNewLine();
      if (layout.escaped) return true;
      choices.IrsLayout = layout.text == "I";
      if (form.OffersPrintedForm) {
        Question("Use printed IRS form? y/N");
        EditResult printed = AskChoice("N");
        ScreenNewLine();
        startOver = printed.escaped;
        choices.PrintedForm = printed.text == "Y";
      }
    }
    if (startOver) continue;
    ChooseOutput(form, choices);
    return false;
  }
}

void ShowScrollHint() {
  Scr().PutAt(kHintRow, kHintColumn, kHintText, kReverseAttribute);
  Scr().SetAttribute(kNormalAttribute);
  Con().Refresh();
}

ScrollControl PollScrollControl() {
  // The key check shows the screen itself, as often as the display can
  // follow; the wait that a key starts shows it at once.
  Key key;
  if (!PollKeyboard(&key)) return ScrollControl::GoOn;
  if (key.Char == keys::kEsc) return ScrollControl::Cancel;
  // Any other key stops the flow until the next one.
  Key next = ReadKeyboard();
  return next.Char == keys::kEsc ? ScrollControl::Cancel : ScrollControl::GoOn;
}

void OpenOutputChannel(std::string_view device) {
  CloseOutputChannel();
  if (device == kPrinterDevice) {
    Lpt().Open();
    OutputChannel = OutputChannelState::Printer;
  } else {
    OutputChannel = OutputChannelState::Screen;
  }
}

void CloseOutputChannel() {
  const OutputChannelState was = OutputChannel;
  OutputChannel = OutputChannelState::Closed;
  if (was == OutputChannelState::Printer) Lpt().Close();
}

void CloseOutputChannelQuietly() {
  try {
    CloseOutputChannel();
  } catch (const RunError&) {
    // The caller is already on its way out with a failure of its own.
  }
}

bool OutputChannelOpen() { return OutputChannel != OutputChannelState::Closed; }

bool OutputChannelIsPrinter() { return OutputChannel == OutputChannelState::Printer; }

void OutputText(std::string_view text) {
  if (text.empty()) return;
  // The text is characters only: a record's control character is printed
  // as the glyph the screen shows for it, never as a control.
  if (OutputChannel == OutputChannelState::Printer) {
    Lpt().WriteCharacters(text);
  } else {
    Scr().Write(text);
  }
}

void OutputEndLine() {
  if (OutputChannel == OutputChannelState::Printer) {
    Lpt().Write("\n");
  } else {
    Scr().NewLine();
  }
}

void OutputLine(std::string_view text) {
  OutputText(text);
  OutputEndLine();
}

void OutputFormFeed() {
  if (OutputChannel == OutputChannelState::Printer) {
    Lpt().Write("\f\n");
  } else {
    Scr().NewLine();
  }
}

void ResetOutputSettings() {
  CloseOutputChannelQuietly();
  OutputSettings = OutputSettingsRecord{};
}

}  // namespace qb
