// The command line: where HOME, the drives and the printer are, and the
// export and list commands with their options.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "console/line_editor.h"

namespace qb {

// What the program was asked to do: run on the terminal, print a data
// file's lines, list forms without the screen, or write a data file from
// what export printed, or compute the whole return.
enum class Command { Run, Export, List, Import, Compute };

struct CommandLine {
  Command Mode = Command::Run;
  // The data file to export, the forms to list (menu keys or stems), or
  // the text to import.
  std::vector<std::string> Operands;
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
  std::string Home;
  std::map<char, std::string> DriveDirectories;  // A, B, C
  std::string PrinterTarget;                     // a file, or "|command"
  bool PrinterGiven = false;                     // --printer was given
  // How fields take typed text: --entry, else $QUILLBOX_ENTRY, else classic.
  EntryMode Entry = EntryMode::Classic;
  bool ShowUsage = false;
  bool ShowVersion = false;
};

// Reads the arguments (without the program name) and the environment
// lookup; fills the drives and the printer from HOME where not given. On a
// bad option or value: false and a one-line message.
bool ParseCommandLine(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
                      CommandLine* out, std::string* error);

extern const char* const kUsageText;
extern const char* const kVersionText;

}  // namespace qb
