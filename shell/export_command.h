// quillbox export FILE [--format csv|json] [--exact]: a form data file's lines on
// standard output, for a spreadsheet or a script.
#pragma once

#include <ostream>
#include <string>

namespace qb {

// Writes the lines of the data file at path to out in "csv" or "json":
// amounts rounded to cents as the program shows them, or with exact the
// stored amounts in full and blank packed columns kept apart from 0.
// Returns 0, or 1 with a one-line message on err when the file is missing,
// is not a form data file, or is damaged, or when out (standard output)
// cannot take the lines.
int ExportDataFile(const std::string& path, const std::string& format, bool exact, std::ostream& out,
                   std::ostream& err);

}  // namespace qb
