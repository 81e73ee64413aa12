// quillbox export FILE [--format csv|json] [--exact]: a form data file's lines on
// standard output, for a spreadsheet or a script; and quillbox export
// --return [--extension EXT] [--exact]: the whole return as one document.
#pragma once

#include <ostream>
#include <string>

#include "shell/command_line.h"

namespace qb {

class Disk;

// Writes the lines of the data file at path to out in "csv" or "json":
// amounts rounded to cents as the program shows them, or with exact the
// stored amounts in full and blank packed columns kept apart from 0.
// Returns 0, or 1 with a one-line message on err when the file is missing,
// is not a form data file, or is damaged, or when out (standard output)
// cannot take the lines.
int ExportDataFile(const std::string& path, const std::string& format, bool exact, std::ostream& out,
                   std::ostream& err);

// Writes the return of drive A (the Common File and the forms compute takes,
// in the order it takes them) as one JSON document to out, each form's
// object as the JSON export of its data file. Returns 0, or 1 with a
// one-line message on err when a file of the return is missing, damaged or
// cannot be read, or when out cannot take the document.
int ExportReturn(const CommandLine& line, Disk& disk, std::ostream& out, std::ostream& err);

}  // namespace qb
