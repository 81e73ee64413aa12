// The Process menu, the program's main loop, with its header line, its
// refusals and the questions that guard the program's end.
#pragma once

#include <string>

#include "core/state.h"
#include "shell/program.h"

namespace qb {

// The keys of the Process menu in the order of MenuChoice (1 to 7): Read,
// Write, Process, Change, the Forms and Schedules menu, End, free memory.
extern const std::string kProcessMenuKeys;

// One pass of the Process menu: draws it, takes a key and runs the command.
NextStep ProcessMenuPass();
// The header line of both menus; sets Shell.ShownForm.
void ShowHeaderLine();
// "Did you write the ... file back to diskette? Y/n "; the AskChoice answer.
std::string AskWrittenBack(FormIndex form);
// The end sequence (X): the questions, then the end screen or back.
NextStep EndSequence();
// Closes every file and device the program has open (the error trap and
// each menu pass).
void CloseAllFiles();

}  // namespace qb
