// quillbox batch: records from standard input (whole-return documents or
// TAXSIM's households of 1984), each return computed in memory by the
// whole-return engine, one result a record on standard output in the
// input's order, written as each is done.
#pragma once

#include <istream>
#include <ostream>

#include "shell/command_line.h"

namespace qb {

class Console;

// Runs the batch of the command line over the records of in. Returns 0
// when every record was computed (and settled, and kept when asked), 1
// when any record failed (its result says why) or the results could not
// be written, 2 for a list of fields that names no line. The stamps of the
// computed forms take the console's time.
int RunBatch(const CommandLine& line, Console& console, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qb
