// The Change command with its line prompt and the generic change screens.
#include "editor/line_change.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "core/state.h"
#include "editor/line_browser.h"
#include "editor/listing.h"
#include "output/output_settings.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr int kBoxTextWidth = 48;
constexpr int kPrefixSize = 4;
constexpr int kOtherOfferedWidth = 55;
// The line prompt offers the next line; a refused index far beyond any form
// is held here so that the offer stays a number the field can edit.
constexpr int kHighestRememberedIndex = 998;

bool IsCommonFile() { return Shell.CurrentForm == kCommonFileSlot; }

bool IsBoxWithText(int line) { return CurrentEntry().CheckBoxesWithText.Holds(line); }

int LastLine() {
  const SheetRecord& sheet = CurrentSheet();
  return std::min({sheet.LineCount, sheet.Capacity, kFormSheetLines});
}

bool InSheet(int line) { return line >= 1 && line <= LastLine(); }

// The line of the current sheet; a line outside the sheet reads as an empty
// line, and what is stored in it goes nowhere.
const FormLine& LineOf(int line) {
  static const FormLine kNoLine;
  return InSheet(line) ? CurrentSheet().Lines[line] : kNoLine;
}

void StoreAmount(int line, double amount) {
  if (InSheet(line)) CurrentSheet().Lines[line].Amount = amount;
}

void StoreDescription(int line, const std::string& description) {
  if (InSheet(line)) CurrentSheet().Lines[line].Description = description;
}

int16_t FlagsOf(int line) { return (line >= 0 && line <= kFormSheetLines) ? Flags[line] : 0; }

void ShowGenericLine(int line) {
  if (IsCommonFile()) {
    PrintCommonLine(line);
  } else {
    PrintLine(line, true);
  }
}

// The line with its box, as the yes/no and check-box changes show it.
void ShowBoxLine(int line, const char* marked, const char* unmarked) {
  PrintLineText(line, kBoxTextWidth);
  OutputLine(LineOf(line).Amount != 0 ? marked : unmarked);
}

// "Yes or No" and "Check [Box]? Yes or No": 1 for Y, 0 for anything else.
bool AskBox(int line, const char* question) {
  ScreenEndLine();
  ScreenPrint(question);
  EditResult answer = AskChoice("N");
  if (answer.escaped) return false;
  StoreAmount(line, answer.text == "Y" ? 1 : 0);
  return true;
}

}  // namespace

ChangeStep ChangeByFlagsScreen(int line) {
  const FormLine& l = LineOf(line);
  if (IsCommonFile()) {
    LineChange.OfferedText = l.Description;
    LineChange.OfferedWidth = kDescriptionSize;
  } else {
    LineChange.OfferedText =
        l.Description.size() > kPrefixSize ? l.Description.substr(kPrefixSize, kOtherOfferedWidth) : "";
    LineChange.OfferedWidth = kOtherOfferedWidth;
  }
  const double offeredAmount = l.Amount;
  ShowGenericLine(line);

  const int16_t flags = FlagsOf(line);
  if (flags & DescriptionChangeable) {
    ScreenEndLine();
    ScreenPrint("Change description");
    EditResult answer = EditText(LineChange.OfferedText, LineChange.OfferedWidth);
    if (answer.escaped) return ChangeStep::AskLineAgain;
    if (IsCommonFile()) {
      StoreDescription(line, FixedWidth(answer.text, kDescriptionSize));
    } else {
      const std::string prefix = FixedWidth(l.Description, kPrefixSize);
      StoreDescription(line, FixedWidth(prefix + answer.text, kDescriptionSize));
    }
    LineChange.EnteredNumber = answer.number;
    if (IsBoxWithText(line)) {
      PrintLine(line, true);
      return ChangeStep::ChangeFinished;
    }
  }
  if (flags & AmountChangeable) {
    ScreenEndLine();
    ScreenPrint("Change amount");
    EditResult answer = EditNumber(offeredAmount, 9, 2);
    if (answer.escaped) return ChangeStep::AskLineAgain;
    LineChange.EnteredNumber = answer.number;
  }
  return ChangeStep::StoreEnteredAmount;
}

ChangeStep StoreEnteredAmountStep(int line) {
  StoreAmount(line, LineChange.EnteredNumber);
  ShowGenericLine(line);
  return ChangeStep::ChangeFinished;
}

ChangeStep ChangeYesNoScreen(int line) {
  ShowBoxLine(line, kYesBox, kNoBox);
  if (!AskBox(line, "Yes or No")) return ChangeStep::AskLineAgain;
  ShowBoxLine(line, kYesBox, kNoBox);
  return ChangeStep::ChangeFinished;
}

ChangeStep ChangeCheckBoxScreen(int line) {
  ShowBoxLine(line, kCheckedBox, kUncheckedBox);
  if (!AskBox(line, "Check [Box]? Yes or No")) return ChangeStep::AskLineAgain;
  // Check boxes with a text of their own go on with their description.
  if (IsBoxWithText(line)) return ChangeStep::ChangeByFlags;
  ShowBoxLine(line, kCheckedBox, kUncheckedBox);
  return ChangeStep::ChangeFinished;
}

ChangeStep EnterCountScreen(int line) {
  PrintLine(line, true);
  ScreenEndLine();
  ScreenPrint("Enter number");
  EditResult answer = EditNumber(LineOf(line).Amount, 1, 0);
  if (answer.escaped) return ChangeStep::AskLineAgain;
  LineChange.EnteredNumber = answer.number;
  StoreAmount(line, answer.number);
  return ChangeStep::ChangeFinished;
}

ChangeStep ContinueChange(ChangeStep step, int line) {
  for (;;) {
    switch (step) {
      case ChangeStep::ChangeByFlags:
        step = ChangeByFlagsScreen(line);
        break;
      case ChangeStep::ChangeYesNo:
        step = ChangeYesNoScreen(line);
        break;
      case ChangeStep::ChangeCheckBox:
        step = ChangeCheckBoxScreen(line);
        break;
      case ChangeStep::StoreEnteredAmount:
        step = StoreEnteredAmountStep(line);
        break;
      case ChangeStep::EnterCount:
        step = EnterCountScreen(line);
        break;
      case ChangeStep::ChangeFinished:
        PressAnyKey();
        return step;
      case ChangeStep::AskLineAgain:
      case ChangeStep::BackToProcessMenu:
        return step;
    }
  }
}

void ChangeLines() {
  // Changed lines are shown on the screen, whatever the last listing used.
  if (!OutputChannelOpen() || OutputChannelIsPrinter()) OpenOutputChannel("SCRN:");
  const FormIndex form = Shell.CurrentForm;
  LineChange = LineChangeRecord{};

  for (;;) {
    ScreenClear();
    if (CatalogueEntry(form).ReadOnly) {
      // A read-only form's own screen refuses every change.
      if (RunChangeHandler(form, LineChange.LineIndex) == ChangeStep::ChangeFinished) PressAnyKey();
      return;
    }
    ScreenPrint("Press ESC key or enter a Line Index Number ");
    // PgDn and PgUp show the form's lines; the key that leaves them goes to
    // the prompt (none after Esc or Enter).
    const int offered = LineChange.LineIndex + 1;
    const KeyFilter browse = [offered](const Key& key) { return OpensLineBrowser(key) ? BrowseLines(offered) : key; };
    EditResult answer = EditNumber(offered, 3, 0, browse);
    if (answer.escaped) return;
    LineChange.LineIndex = static_cast<int>(std::clamp(std::lround(answer.number), -kHighestRememberedIndex - 1L,
                                                       static_cast<long>(kHighestRememberedIndex)));
    const int line = LineChange.LineIndex;

    if (line < 1 || line > LastLine()) {
      ScreenEndLine();
      ScreenPrint("OUT OF RANGE");
      Pause();
      continue;
    }
    if ((FlagsOf(line) & (AmountChangeable | DescriptionChangeable)) == 0) {
      ScreenEndLine();
      ScreenPrint("N LINE - CAN NOT BE CHANGED");
      Pause();
      continue;
    }
    LineChange.EnteredNumber = 0;
    if (ContinueChange(RunChangeHandler(form, line), line) == ChangeStep::BackToProcessMenu) return;
  }
}

}  // namespace qb
