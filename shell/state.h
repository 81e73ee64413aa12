// Run-wide state of the program shell: the run options and the menu state.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qb {

using FormIndex = int;

// The catalogue slots that the program treats by name.
constexpr FormIndex kScheduleASlot = 1;
constexpr FormIndex kScheduleCSlot = 3;
constexpr FormIndex kScheduleDSlot = 4;
constexpr FormIndex kScheduleESlot = 5;
constexpr FormIndex kScheduleFSlot = 6;
constexpr FormIndex kScheduleGSlot = 7;
constexpr FormIndex kScheduleSESlot = 8;
constexpr FormIndex kForm1040Slot = 11;
constexpr FormIndex kOrderFormSlot = 15;
constexpr FormIndex kAppraisalFormSlot = 16;
constexpr FormIndex kCommonFileSlot = 21;
constexpr FormIndex kEndProgramSlot = 22;
constexpr FormIndex kHelpSlot = 23;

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
extern RunOptionsRecord RunOptions;

struct ShellRecord {
  FormIndex CurrentForm = kCommonFileSlot;
  FormIndex ShownForm = kCommonFileSlot;
  bool ReadPending = true;
  int MenuChoice = 0;
};
extern ShellRecord Shell;

// Raised by the end screen to leave the program.
class ProgramEnded : public std::exception {
 public:
  const char* what() const noexcept override { return "program ended"; }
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

// Puts every run-wide record back to its state at program start.
void ResetRunState();

}  // namespace qb
