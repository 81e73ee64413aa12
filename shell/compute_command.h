// quillbox compute: the whole return of drive A computed by the forms' own
// listings in one documented order, round by round until the Common File
// amounts settle, reported as text or JSON and written back on request.
#pragma once

#include <ostream>
#include <vector>

#include "core/state.h"
#include "shell/command_line.h"

namespace qb {

class Console;
class Disk;

// The rounds after which a return that still moves is reported as not
// settling.
constexpr int kComputeRounds = 10;

// The forms listed before the first listing of Form 1040 (those that read
// nothing Form 1040 posts) and the forms listed after it in every round
// (those that do); within each group a form follows the forms of the group
// whose posted amounts it reads, and otherwise keeps the order of the table.
struct ComputeOrder {
  std::vector<FormIndex> Before;
  std::vector<FormIndex> After;
};
ComputeOrder OrderOfComputation(const std::vector<FormIndex>& forms);

// Computes the return. Returns 0 when it settled (and, with --write, was
// written), 1 when a file is missing or damaged, a file could not be
// written, or the return still moved after maxRounds rounds (nothing is
// written then), 2 for a form that does not exist. Messages go to err, the
// report to out.
int ComputeReturn(const CommandLine& line, Console& console, Disk& disk, std::ostream& out, std::ostream& err,
                  int maxRounds = kComputeRounds);

}  // namespace qb
