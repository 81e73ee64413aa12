// quillbox list FORM...: the named forms read from drive A, computed and
// listed as the Process command lists them on the printer, without the
// screen and without writing anything to the drives.
#pragma once

#include <ostream>
#include <string>

#include "core/state.h"
#include "shell/command_line.h"

namespace qb {

class Console;
class Disk;
class Printer;

// Lists the forms of the command line (menu keys or stems) in their order
// on the printer, with the Common File read first and its results carried
// from form to form. Returns 0 when done, 1 when a file is missing or
// damaged or a listing failed (with a one-line message on err), 2 for a
// form that does not exist.
int ListForms(const CommandLine& line, Console& console, Disk& disk, Printer& printer, std::ostream& err);

// A menu key ("1", "A") or a stem ("TXSCHA", any case) of a form with
// files; 0 for none.
FormIndex FormOfName(const std::string& name);

// "NAME on drive X" for a file named with its drive prefix.
std::string ShownName(const std::string& name);
// Reads a file of the drives (named with its drive prefix) for a command,
// into bytes when not null: false with one line on err naming the file when
// it is missing or fails the damage test of a data file or a template.
bool ReadFileForCommand(const std::string& name, bool isTemplate, std::string* bytes, std::ostream& err);

// Loads the tax table from the default drive for a command: false with one
// line on err when it is missing or damaged.
bool LoadTaxTableForCommand(std::ostream& err);

// The printer of the list command when no --printer is given: standard
// output, as UTF-8 like a printer file.
Printer& StandardOutputPrinter();

}  // namespace qb
