// Run-wide state of the program shell.
#include "shell/state.h"

namespace qb {

RunOptionsRecord RunOptions;
ShellRecord Shell;

}  // namespace qb
