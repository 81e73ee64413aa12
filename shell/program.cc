// The program's run: start-up, then the main loop with the error trap.
#include "shell/program.h"

#include <new>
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
  for (;;) {
    try {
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
      CloseAllFiles();
      ReportRunError(error);
      next = NextStep::ProcessMenu;
    } catch (const std::bad_alloc&) {
      // A failure of the calculation or of memory goes to the trap as well,
      // with the form and everything else in memory kept.
      CloseAllFiles();
      ReportRunError(RunError(errors::kOutOfMemory, kLocationMainLoop));
      next = NextStep::ProcessMenu;
    } catch (const std::logic_error&) {
      CloseAllFiles();
      ReportRunError(RunError(errors::kIllegalFunctionCall, kLocationMainLoop));
      next = NextStep::ProcessMenu;
    } catch (const GoToFormsMenu&) {
      next = NextStep::FormsMenu;
    } catch (const GoToEndSequence&) {
      next = NextStep::EndSequence;
    }
  }
}

int RunProgram() {
  ResetRunState();
  try {
    StartUp();
    MainLoop(NextStep::FormsMenu);
  } catch (const ProgramEnded&) {
    CloseAllFiles();
  }
  return 0;
}

}  // namespace qb
