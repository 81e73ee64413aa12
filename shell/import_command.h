// quillbox import FILE [--format csv|json] [--drive X] [--extension EXT]
// [--replace] [--return]: what export printed, written back as the form's
// data file, or every form of a whole return.
#pragma once

#include <ostream>

#include "shell/command_line.h"

namespace qb {

class Disk;

// Reads the lines of the file (CSV or JSON as export prints them; the
// format by --format, else by the text) and writes the form's data file on
// the drive in one step with the writer of the Write command. What the text
// does not give, a line or a field of a line, is the form's as supplied
// with the program. Returns 0, or 1 with one line on err naming the line
// and what is wrong, nothing written: a text that is not an export (a CSV
// cut inside a row, a JSON object that gives a key twice), an unknown form,
// a line outside the form or given twice, a field that does not fit its
// record or the number layout, a character that code page 437 cannot hold
// or a control character, a text that begins with END, an amount that its
// empty line would not count, a missing template on drive A, an existing
// data file without --replace, or a drive that fails. With --return the
// file is a whole return as export --return prints it, and every form of
// it is written in one step under the same rules: all of them, or none
// when any is refused.
int ImportDataFile(const CommandLine& line, Disk& disk, std::ostream& err);

}  // namespace qb
