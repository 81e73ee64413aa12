// The command line: where HOME, the drives and the printer are, and the
// commands for scripts with their options. The commands and the options
// are two tables; the parser and --help are both made from them.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "console/line_editor.h"

namespace qb {

// What the program was asked to do: run on the terminal, print a data
// file's lines, list forms without the screen, write a data file from what
// export printed, compute the whole return, make a home's drive A, or
// compute a stream of returns.
enum class Command { Run, Export, List, Import, Compute, Init, Batch };

struct CommandLine {
  Command Mode = Command::Run;
  // The data file to export, the forms to list (menu keys or stems), or
  // the text to import.
  std::vector<std::string> Operands;
  // export, import and list --return: the whole return of drive A in
  // place of a file or forms, or a file that holds one.
  bool Return = false;
  std::string ExportFormat = "csv";  // "csv" or "json"
  bool FormatGiven = false;          // --format was given
  // export --exact: the stored amounts in full, blank packed columns apart.
  bool Exact = false;
  // import: the drive and extension of the data file written, and whether
  // an existing one is replaced.
  char ImportDrive = 'A';
  std::string ImportExtension = "M84";
  bool Replace = false;
  bool IrsLayout = false;
  int Margin = 3;
  bool HasTaxAdjustment = false;
  double TaxAdjustment = 0;
  bool BypassTax = false;
  // compute: the extension of the return's files, the forms named with
  // --forms, whether the files are written back, and "text" or "json".
  std::string Extension = "M84";
  std::vector<std::string> ComputeForms;
  bool Write = false;
  std::string ReportFormat = "text";
  // batch: the records ("returns" or "taxsim"), the results ("json" or
  // "csv"), the lines added to each result, and the folder each return's
  // home is kept in (none when empty).
  std::string BatchFormat = "returns";
  std::string BatchOutput = "json";
  std::string BatchFields;
  std::string KeepDirectory;
  // compute --lines: the JSON report gives every line of every form.
  bool EveryLine = false;
  std::string Home;
  std::map<char, std::string> DriveDirectories;  // A, B, C
  std::string PrinterTarget;                     // a file, or "|command"
  bool PrinterGiven = false;                     // --printer was given
  // How fields take typed text: --entry, else $QUILLBOX_ENTRY, else classic.
  EntryMode Entry = EntryMode::Classic;
  bool EntryGiven = false;  // --entry was given
  bool ShowUsage = false;
  bool ShowVersion = false;

  bool operator==(const CommandLine&) const = default;
};

// A set of commands, one bit a command.
using CommandSet = unsigned;
constexpr CommandSet CommandBit(Command command) { return 1u << static_cast<unsigned>(command); }
template <typename... Commands>
constexpr CommandSet CommandsOf(Commands... commands) {
  return (CommandBit(commands) | ...);
}
constexpr CommandSet kEveryCommand = CommandsOf(Command::Run, Command::Export, Command::List, Command::Import,
                                                Command::Compute, Command::Init, Command::Batch);

// One command of the table.
struct CommandDesc {
  Command Mode;
  // The name typed; empty for the program on the terminal.
  const char* Name;
  // How the usage names the operands ("FILE", "FORM..."); empty for none.
  const char* Operands;
  int MinOperands;
  int MaxOperands;
  // The refusal when the number of operands is wrong.
  const char* OperandsNeeded;
  // Whether it reads or writes drive A; the supplied files missing there
  // are written first, as at the program's start.
  bool UsesDriveA;
  // What it does, for --help after its name and operands; the usage wraps
  // it.
  const char* Help;
};

// One option of the table. Several rows may share a name when the option
// means something else to some commands; a command takes the row of the
// name that lists the fewest commands among those that list it.
struct OptionDesc {
  const char* Name;      // "--home"
  const char* Argument;  // how the help names its value ("DIR"); nullptr: a switch
  CommandSet Commands;   // the commands that take it
  // Its line of help; the usage wraps a long one at the same column.
  const char* Help;
  // Takes the value (empty for a switch) into the command line; false with
  // the refusal in words.
  bool (*Take)(const std::string& value, CommandLine* line, std::string* error);
  bool Repeats = false;    // may be given more than once
  const char* Alias = "";  // another spelling ("-h")
  // With it the command takes this many operands in place of its own
  // (export --return no file); -1 for as many as the command takes.
  int Operands = -1;
  // What must be given with it, as typed ("--format json"); empty for
  // nothing.
  const char* Needs = "";
};

std::span<const CommandDesc> CommandTable();
std::span<const OptionDesc> OptionTable();
// The row of a command.
const CommandDesc& CommandOf(Command mode);
// Whether the command of the line reads or writes drive A: its row says
// so, or it takes the return of drive A (export --return).
bool UsesDriveA(const CommandLine& line);

// Reads the arguments (without the program name) and the environment
// lookup; fills the drives and the printer from HOME where not given. On a
// bad option or value: false and a one-line message.
bool ParseCommandLine(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
                      CommandLine* out, std::string* error);

// The text of --help, made from the two tables.
std::string UsageText();
extern const char* const kVersionText;

}  // namespace qb
