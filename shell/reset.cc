// Puts every run-wide record back to its state at program start, so that
// each run (and each test) starts afresh.
#include "shell/state.h"

namespace qb {

void ResetRunState() {
  RunOptions = RunOptionsRecord{};
  Shell = ShellRecord{};
}

}  // namespace qb
