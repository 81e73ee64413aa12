// The program's run: start-up, then the Process menu loop with its error
// trap, until the end screen.
#pragma once

namespace qb {

// Where control goes next in the main loop.
enum class NextStep { ProcessMenu, FormsMenu, EndSequence };

// Runs the program on the devices set in Devices; returns its exit status
// when it ends: 0 at the end screen, 130 when ended by Ctrl+C.
int RunProgram();
// The main loop from a given step; returns when the program ends.
void MainLoop(NextStep next);
// Closes the output channel and puts the whole run state back to its state
// at program start (the table of forms installed), so that each run (and
// each test) starts afresh.
void ResetRunState();

}  // namespace qb
