// Run-wide records of the program: the run options, the menu state, and the
// exceptions with which a command hands control over to another part. The
// records live in the one run state (shell/run_state.h); the names here
// refer to its members.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qb {

using FormIndex = int;

// The Common File's slot, where the program starts and to which it returns.
constexpr FormIndex kCommonFileSlot = 21;

struct RunOptionsRecord {
  bool BeepOnInput = false;
  char DefaultDrive = 'A';
  char DataDrive = 'A';
  bool ColourDisplay = false;
  uint8_t LastKey = 0;
  bool EscPressed = false;
  // "NF" after the last existence check found no file, empty after it found one.
  std::string FileStatus;
};
extern RunOptionsRecord& RunOptions;

struct ShellRecord {
  FormIndex CurrentForm = kCommonFileSlot;
  FormIndex ShownForm = kCommonFileSlot;
  bool ReadPending = true;
  int MenuChoice = 0;
  // The end questions are on the screen: Ctrl+C then ends the program at
  // once instead of asking them.
  bool EndQuestionOpen = false;
};
extern ShellRecord& Shell;

// A listing made without the screen (the list command): the output
// questions and the questions before a page take these answers.
struct UnattendedListingRecord {
  bool Active = false;
  bool ToPrinter = true;
  bool IrsLayout = false;
  int Margin = 3;
  bool HasTaxAdjustment = false;
  double TaxAdjustment = 0;
  bool BypassTax = false;
};
extern UnattendedListingRecord& UnattendedListing;

// The exit status of a program ended by Ctrl+C, as by the interrupt signal.
constexpr int kInterruptedExitStatus = 130;

// Raised by the end screen to leave the program, and by Ctrl+C pressed at
// the end questions (with kInterruptedExitStatus).
class ProgramEnded : public std::exception {
 public:
  explicit ProgramEnded(int exitStatus = 0) : ExitStatus(exitStatus) {}
  const char* what() const noexcept override { return "program ended"; }

  int ExitStatus;
};

// Raised where a command hands over to the Forms and Schedules menu.
class GoToFormsMenu : public std::exception {
 public:
  const char* what() const noexcept override { return "to the forms menu"; }
};

// Raised where a command hands over to the program end sequence.
class GoToEndSequence : public std::exception {
 public:
  const char* what() const noexcept override { return "to the end sequence"; }
};

}  // namespace qb
