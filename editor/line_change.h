// The Change command: the line prompt, the generic change screen of a line
// (description, amount), the yes/no, check-box and count entries, and the
// continuations the forms' change handlers choose.
#pragma once

#include <string>

#include "store/steps.h"

namespace qb {

struct LineChangeRecord {
  // The line being changed; 0 when the command starts.
  int LineIndex = 0;
  // The text offered for editing and its width: the whole description (59)
  // for the Common File, characters 5 to 59 (55) for other forms.
  std::string OfferedText;
  int OfferedWidth = 55;
  // The number the last entry of the change returned. A change handler that
  // asks for a number itself puts it here before StoreEnteredAmount.
  double EnteredNumber = 0;
};
extern LineChangeRecord& LineChange;

// The Change command; returns to the Process menu.
void ChangeLines();

// Runs a change step for the line and the steps it leads to, up to one of
// the steps that end the line (ChangeFinished, AskLineAgain,
// BackToProcessMenu), which it returns; ChangeFinished has already waited
// for a key. For change handlers that hand part of a line to the generic
// screens.
ChangeStep ContinueChange(ChangeStep step, int line);

// The continuations one by one; each returns the step that follows.
ChangeStep ChangeByFlagsScreen(int line);
ChangeStep ChangeYesNoScreen(int line);
ChangeStep ChangeCheckBoxScreen(int line);
ChangeStep StoreEnteredAmountStep(int line);
ChangeStep EnterCountScreen(int line);

}  // namespace qb
