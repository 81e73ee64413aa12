// Start-up: screen set-up, banner, notice, run options, help, tax table,
// catalogue, and the hand-over to the Forms and Schedules menu.
#pragma once

namespace qb {

// Runs the start-up sequence up to the catalogue; returns when the program
// is ready for the Forms and Schedules menu.
void StartUp();
// Shows the help file; returns false when the file was missing.
bool ShowHelp();
// The end screen: "END QUILLBOX PROGRAM", a pause, and the program ends
// (raises ProgramEnded).
[[noreturn]] void EndProgram();

}  // namespace qb
