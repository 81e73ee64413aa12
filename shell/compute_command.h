// quillbox compute: the whole return of drive A read, computed by the
// whole-return engine, reported as text or JSON and written back on request.
#pragma once

#include <ostream>

#include "engine/whole_return.h"
#include "shell/command_line.h"

namespace qb {

class Console;
class Disk;

// Computes the return. Returns 0 when it settled (and, with --write, was
// written), 1 when a file is missing or damaged, a file could not be
// written, or the return still moved after maxRounds rounds (nothing is
// written then), 2 for a form that does not exist. Messages go to err, the
// report to out.
int ComputeReturn(const CommandLine& line, Console& console, Disk& disk, std::ostream& out, std::ostream& err,
                  int maxRounds = kComputeRounds);

}  // namespace qb
