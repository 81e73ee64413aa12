// quillbox import FILE [--format csv|json] [--drive X] [--extension EXT]
// [--replace]: what export printed, written back as the form's data file.
#pragma once

#include <ostream>

#include "shell/command_line.h"

namespace qb {

class Disk;

// Reads the lines of the file (CSV or JSON as export prints them; the
// format by --format, else by the text) and writes the form's data file on
// the drive in one step with the writer of the Write command. Returns 0, or
// 1 with one line on err naming the line and what is wrong, nothing
// written: a text that is not an export, an unknown form, a line outside
// the form or given twice, a field that does not fit its record or the
// number layout, a character that code page 437 cannot hold, a text that
// begins with END, a missing template on drive A, an existing data file
// without --replace, or a drive that fails.
int ImportDataFile(const CommandLine& line, Disk& disk, std::ostream& err);

}  // namespace qb
