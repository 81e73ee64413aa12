// quillbox list FORM...: the named forms read from drive A, computed and
// listed as the Process command lists them on the printer, without the
// screen and without writing anything to the drives.
#pragma once

#include <ostream>
#include <string>

#include "core/state.h"
#include "platform/run_error.h"
#include "shell/command_line.h"

namespace qb {

class Console;
class Disk;
class Printer;

// Lists the forms of the command line (menu keys or stems) in their order
// on the printer, with the Common File read first and its results carried
// from form to form; with --return every form of the return of drive A as
// compute reads it, the Common File first, in the order compute takes
// them. Returns 0 when done, 1 when a file is missing or damaged or a
// listing failed (with a one-line message on err), 2 for a form that does
// not exist.
int ListForms(const CommandLine& line, Console& console, Disk& disk, Printer& printer, std::ostream& err);

// A menu key ("1", "A") or a stem ("TXSCHA", any case) of a form with
// files; 0 for none.
FormIndex FormOfName(const std::string& name);

// "NAME on drive X" for a file named with its drive prefix.
std::string ShownName(const std::string& name);
// Reads a file of the drives (named with its drive prefix) for a command in
// one read, into bytes when not null: false with one line on err naming the
// file and what is wrong when it is missing, is no regular file, cannot be
// read or fails the damage test of a data file or a template.
// With missing given, a file that is not there sets it and returns false
// without a message.
bool ReadFileForCommand(const std::string& name, bool isTemplate, std::string* bytes, std::ostream& err,
                        bool* missing = nullptr);

// Why a file of the drives (named with its drive prefix) could not be read,
// from the read's run error: "no file NAME on drive X" for one that is not
// there, the error's own words otherwise.
std::string ReadFailureInWords(const std::string& name, const RunError& error);

// Loads the tax table from the default drive for a command, in one read:
// false with one line on err when it is missing or is not a tax table.
bool LoadTaxTableForCommand(std::ostream& err);

// The printer of the list command when no --printer is given: standard
// output, as UTF-8 like a printer file.
Printer& StandardOutputPrinter();

}  // namespace qb
