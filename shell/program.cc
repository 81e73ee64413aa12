// The program's run: start-up, then the main loop with the error trap.
#include "shell/program.h"

#include <new>
#include <optional>
#include <stdexcept>

#include "core/services.h"
#include "core/state.h"
#include "platform/devices.h"
#include "shell/forms_menu.h"
#include "shell/process_menu.h"
#include "shell/startup.h"

namespace qb {

namespace {
// Location reported for failures that reach the main loop without a place
// of their own.
constexpr int kLocationMainLoop = 100;
}  // namespace

void MainLoop(NextStep next) {
  // A failure is reported at the top of the next pass, inside the loop's
  // own handlers, so that Ctrl+C at the report is taken as anywhere else.
  std::optional<RunError> failure;
  for (;;) {
    try {
      if (failure) {
        const RunError error = *failure;
        failure.reset();
        CloseAllFiles();
        ReportRunError(error);
        next = NextStep::ProcessMenu;
      }
      switch (next) {
        case NextStep::ProcessMenu:
          next = ProcessMenuPass();
          break;
        case NextStep::FormsMenu:
          next = FormsMenu();
          break;
        case NextStep::EndSequence:
          next = EndSequence();
          break;
      }
    } catch (const RunError& error) {
      // The error trap: close everything, report, and show the Process menu
      // with memory as it was at the failure.
      failure = error;
    } catch (const std::bad_alloc&) {
      // A failure of the calculation or of memory goes to the trap as well,
      // with the form and everything else in memory kept.
      failure = RunError(errors::kOutOfMemory, kLocationMainLoop);
    } catch (const std::logic_error&) {
      failure = RunError(errors::kIllegalFunctionCall, kLocationMainLoop);
    } catch (const GoToFormsMenu&) {
      next = NextStep::FormsMenu;
    } catch (const GoToEndSequence&) {
      // Also Ctrl+C in the middle of a command: what it had open (a
      // listing to the printer) is closed before the questions.
      CloseAllFiles();
      next = NextStep::EndSequence;
    }
  }
}

int RunProgram() {
  ResetRunState();
  try {
    try {
      StartUp();
    } catch (const GoToEndSequence&) {
      // Ctrl+C before any form is read: nothing can be lost, so there is
      // nothing to ask.
      throw ProgramEnded(kInterruptedExitStatus);
    }
    MainLoop(NextStep::FormsMenu);
  } catch (const ProgramEnded& ended) {
    CloseAllFiles();
    return ended.ExitStatus;
  }
  return 0;
}

}  // namespace qb
