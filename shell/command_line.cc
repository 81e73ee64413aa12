// The command line: the command's name, --home, --drive X=DIR, --printer
// TARGET, --help, --version and the options of each command.
#include "shell/command_line.h"

#include <cctype>

#include "store/form_store.h"

namespace qb {

// Turns the arguments and environment into a CommandLine, or into one error message and false. The
// command's name is found first, because which options are legal, and what --format and --drive
// mean, depends on it. A single pass then reads options and operands in the order given, each
// option checking its own value. After that the operand count is checked, and the environment
// fills in what no option set: entry mode, home, and from the home the drives and the printer. The
// help text shown for --help stands here too and repeats the limits that the checks enforce.
const char* const kUsageText =
    "usage: quillbox [--home DIR] [--drive X=DIR]... [--printer TARGET] [--entry classic|replace]\n"
    "                [--help] [--version]\n"
    "       quillbox export FILE [--format csv|json] [--exact]\n"
    "       quillbox import FILE [--format csv|json] [--drive X] [--extension EXT] [--replace]\n"
    "       quillbox list FORM... [--layout work|irs] [--margin N] [--printer TARGET]\n"
    "                     [--tax-adjustment AMOUNT] [--bypass-tax] [--home DIR] [--drive X=DIR]...\n"
    "       quillbox compute [--home DIR] [--drive X=DIR]... [--extension EXT] [--forms KEYS]\n"
    "                        [--write] [--format text|json]\n"
    "  --home DIR       where drives A, B and C live (HOME/A, HOME/B, HOME/C)\n"
    "  --drive X=DIR    use DIR as drive X (A, B or C)\n"
    "  --printer TARGET printer output: a file appended to (default HOME/LPT1.PRN),\n"
    "                   a FILE.pdf that each listing adds pages to,\n"
    "                   or |COMMAND to pipe each listing to a command\n"
    "  --entry MODE     how fields take what you type ($QUILLBOX_ENTRY, else classic):\n"
    "                   replace: the first key typed on a field's first cell\n"
    "                   replaces the offered text, and a full field waits for\n"
    "                   Enter; choose it unless you know the 1984 editor.\n"
    "                   classic: the 1984 editor; keys type over the offered text\n"
    "                   and keep the rest of it, and a field ends by itself when\n"
    "                   typed to its last cell.\n"
    "  --help           show this text\n"
    "  --version        show the program version\n"
    "Options may stand before or after the command's name.\n"
    "export prints a data file's lines (index, label, letter, description, amount\n"
    "rounded to cents, the packed columns by name) as CSV or JSON; --exact prints\n"
    "the stored amounts in full. import writes what export printed back as the\n"
    "form's data file on drive X (A) with extension EXT (M84); an existing file\n"
    "is replaced only with --replace. list lists forms (menu keys such as 1 or A, or stems such as TXSCHA)\n"
    "from drive A as work copies, in the order given, to standard output or the\n"
    "--printer TARGET; nothing is written to the drives. compute computes the\n"
    "whole return of drive A (Form 1040 and every form holding a figure, or\n"
    "Form 1040 and the forms of --forms, keys or stems separated by commas)\n"
    "until its figures settle, reports the changes, the key figures and the\n"
    "warnings, and with --write writes the changed files back.\n"
    "Exit status: 0 done; 1 a file missing, damaged or not written, or output\n"
    "that could not be written, or a return that does not settle; 2 a wrong\n"
    "command, option or form, or no terminal.\n";
const char* const kVersionText = "QUILLBOX Version 84.84C 15 January 1985 (rev 2/8/85)\n";

namespace {

// An unset variable and one set to nothing both come back as "", so callers need only test for
// empty.
std::string Lookup(const std::map<std::string, std::string>& env, const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? "" : it->second;
}

// "classic" or "replace".
bool ParseEntryMode(const std::string& text, EntryMode* mode) {
  // The match is exact, capitals included. On any other word the mode is left as it was.
  if (text == "classic") {
    *mode = EntryMode::Classic;
  } else if (text == "replace") {
    *mode = EntryMode::Replace;
  } else {
    return false;
  }
  return true;
}

// An amount of dollars and cents within the amount limit: an optional
// sign, digits, and at most two decimals.
bool ParseAdjustment(const std::string& text, double* amount) {
  // The amount is summed in whole cents as an integer, so the limit is compared exactly and the
  // one division comes last. "-12.5" gathers 125 with one decimal, is scaled to 1250 and gives
  // -12.50.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long cents = 0;
  // decimals is -1 until a point is seen, then counts the digits after it.
  int digits = 0, decimals = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    // A second point also ends up here and is refused as a non-digit. The digit count is tested
    // before it grows, so nine digits pass and a tenth is refused, leading zeros included; that
    // keeps cents far from overflowing, even after the scaling below.
    if (c < '0' || c > '9' || decimals == 2 || digits > 8) return false;
    cents = cents * 10 + (c - '0');
    ++digits;
    if (decimals >= 0) ++decimals;
  }
  // Refuses "", a sign alone and a point alone; ".5" and "5." both hold a digit and pass.
  if (digits == 0) return false;
  // Brings the sum to cents by adding the missing decimals: "5" and "5." are multiplied by 10
  // twice to give 500, "5.2" once to give 520, "5.25" not at all.
  for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) cents *= 10;
  // The limit is 999999.99 in cents and holds only after scaling: "1000000" has passed the digit
  // count but comes to 100,000,000 here.
  if (cents > 99'999'999) return false;
  *amount = (negative ? -1 : 1) * static_cast<double>(cents) / 100;
  return true;
}

// Whether an option takes the next argument as its value (when it is not
// given as --option=value).
bool TakesValue(const std::string& arg) {
  // Must name each option that calls take_value in ParseCommandLine. Were --margin left out, the 3
  // in "--margin 3 list 1" would be taken for the command. The comparison is with the whole
  // argument, so "--margin=3" does not match and the argument after it is not skipped.
  for (const char* option : {"--home", "--drive", "--printer", "--entry", "--format", "--layout", "--margin",
                             "--tax-adjustment", "--extension", "--forms"})
    if (arg == option) return true;
  return false;
}

// The command's name and where it stands among the arguments: the first
// argument that is neither an option nor an option's value. -1 when there
// is none.
long CommandPosition(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    // rfind with position 0 tests only the start of the argument. An empty argument has no dash
    // and so counts as a command name.
    if (args[i].rfind("-", 0) != 0) return static_cast<long>(i);
    // Steps over the value: in "--home /x list 1" index 1 is skipped and the result is 2.
    if (TakesValue(args[i])) ++i;
  }
  return -1;
}

const char* CommandName(Command mode) {
  switch (mode) {
    case Command::Export:
      return "export";
    case Command::List:
      return "list";
    case Command::Import:
      return "import";
    case Command::Compute:
      return "compute";
    // Run has no name to type, so messages call it "the program".
    case Command::Run:
      break;
  }
  return "the program";
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
                      CommandLine* out, std::string* error) {
  // Filled here and copied to *out only at the very end, so a failed parse leaves the caller's
  // CommandLine untouched.
  CommandLine line;
  // The mode alone cannot tell a given --entry from the default, and the environment may only
  // replace the default.
  bool entryGiven = false;
  // Options may stand before or after the command's name.
  const long commandAt = CommandPosition(args);
  // Without a command the mode keeps the value that CommandLine starts with.
  if (commandAt >= 0) {
    const std::string& name = args[static_cast<size_t>(commandAt)];
    if (name == "export") {
      line.Mode = Command::Export;
    } else if (name == "list") {
      line.Mode = Command::List;
    } else if (name == "import") {
      line.Mode = Command::Import;
    } else if (name == "compute") {
      line.Mode = Command::Compute;
    } else {
      *error = "unknown command '" + name + "' (the commands are export, list, import and compute; try --help)";
      return false;
    }
  }
  // An option of one command given to another.
  auto misplaced = [&](const std::string& option, const char* owner) {
    *error = "option " + option + " belongs to " + owner + ", not to " + CommandName(line.Mode) + " (try --help)";
    // Returns false so that a caller can set the message and fail in one return statement.
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // The command's own name must not be read again as an operand. With no command, commandAt is
    // -1 and matches no index.
    if (static_cast<long>(i) == commandAt) continue;
    std::string arg = args[i];
    std::string value;
    bool has_inline = false;
    if (arg.rfind("--", 0) == 0) {
      size_t eq = arg.find('=');
      // Splits at the first '=' only, so "--home=/a=b" gives "/a=b". --drive is kept out because
      // its value has an '=' of its own: in "--drive A=/x" the sign belongs to the value, and
      // "--drive=A=/x" is cut after the eighth character instead.
      if (eq != std::string::npos && arg.rfind("--drive", 0) != 0) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        has_inline = true;
      } else if (arg.rfind("--drive=", 0) == 0) {
        value = arg.substr(8);
        arg = "--drive";
        has_inline = true;
      }
    }
    auto take_value = [&](const char* option) {
      // An inline value may be empty, as in "--home="; each option judges that for itself.
      if (has_inline) return true;
      if (i + 1 >= args.size()) {
        *error = std::string("option ") + option + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an argument. It is taken
      // even when it starts with a dash, just as CommandPosition skips it.
      value = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      // Reading goes on after --help, so a wrong option later in the line is still reported.
      line.ShowUsage = true;
    } else if (arg == "--version") {
      line.ShowVersion = true;
    } else if (arg == "--home") {
      if (!take_value("--home")) return false;
      if (value.empty()) {
        *error = "option --home needs a directory";
        return false;
      }
      line.Home = value;
    } else if (arg == "--printer") {
      if (!take_value("--printer")) return false;
      // A lone bar would name a pipe with no command behind it.
      if (value.empty() || value == "|") {
        *error = "option --printer needs a file or |command";
        return false;
      }
      line.PrinterTarget = value;
      line.PrinterGiven = true;
    } else if (arg == "--entry") {
      if (!take_value("--entry")) return false;
      if (!ParseEntryMode(value, &line.Entry)) {
        *error = "option --entry needs classic or replace (got '" + value + "')";
        return false;
      }
      entryGiven = true;
    } else if (arg == "--format" && line.Mode == Command::Compute) {
      // This case has to stand before the general --format below, which refuses compute. Compute's
      // report is text or json, while export and import use csv or json.
      if (!take_value("--format")) return false;
      if (value != "text" && value != "json") {
        *error = "option --format needs text or json (got '" + value + "')";
        return false;
      }
      line.ReportFormat = value;
    } else if (arg == "--forms") {
      // Ownership is checked before the value, so a misplaced option is reported as such even when
      // its value is also wrong or absent.
      if (line.Mode != Command::Compute) return misplaced(arg, "compute");
      if (!take_value("--forms")) return false;
      size_t start = 0;
      // Cuts the list at its commas: "1,A" gives "1" from 0, then "A" from 2, where no comma is
      // left and the loop ends. An empty piece is an error, so "1,,A", "1," and an empty value are
      // refused. After a closing comma start equals the length, which substr allows. A repeated
      // --forms adds to the list.
      for (;;) {
        const size_t comma = value.find(',', start);
        const std::string name = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (name.empty()) {
          *error = "option --forms needs menu keys or stems separated by commas (got '" + value + "')";
          return false;
        }
        line.ComputeForms.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (arg == "--write") {
      if (line.Mode != Command::Compute) return misplaced(arg, "compute");
      if (has_inline) {
        *error = "option --write takes no value";
        return false;
      }
      line.Write = true;
    } else if (arg == "--format") {
      if (line.Mode != Command::Export && line.Mode != Command::Import) return misplaced(arg, "export and import");
      if (!take_value("--format")) return false;
      if (value != "csv" && value != "json") {
        *error = "option --format needs csv or json (got '" + value + "')";
        return false;
      }
      line.ExportFormat = value;
      // Records that the format was asked for, which the value alone would not show when it equals
      // the default.
      line.FormatGiven = true;
    } else if (arg == "--exact") {
      if (line.Mode != Command::Export) return misplaced(arg, "export");
      if (has_inline) {
        *error = "option --exact takes no value";
        return false;
      }
      line.Exact = true;
    } else if (arg == "--extension") {
      if (line.Mode != Command::Import && line.Mode != Command::Compute) return misplaced(arg, "import and compute");
      if (!take_value("--extension")) return false;
      if (!IsSafeExtension(value)) {
        *error = "option --extension needs 1 to 3 letters or digits (got '" + value + "')";
        return false;
      }
      // One option serves both import and compute, so the value is stored in both fields whichever
      // command is running.
      line.ImportExtension = value;
      line.Extension = value;
    } else if (arg == "--replace") {
      if (line.Mode != Command::Import) return misplaced(arg, "import");
      if (has_inline) {
        *error = "option --replace takes no value";
        return false;
      }
      line.Replace = true;
    } else if (arg == "--layout") {
      if (line.Mode != Command::List) return misplaced(arg, "list");
      if (!take_value("--layout")) return false;
      if (value != "work" && value != "irs") {
        *error = "option --layout needs work or irs (got '" + value + "')";
        return false;
      }
      line.IrsLayout = value == "irs";
    } else if (arg == "--margin") {
      if (line.Mode != Command::List) return misplaced(arg, "list");
      if (!take_value("--margin")) return false;
      // Exactly one character is allowed, so "05" and "-1" are refused and the subtraction below
      // gives 0 to 5.
      if (value.size() != 1 || value[0] < '0' || value[0] > '5') {
        *error = "option --margin needs a number from 0 to 5 (got '" + value + "')";
        return false;
      }
      line.Margin = value[0] - '0';
    } else if (arg == "--tax-adjustment") {
      if (line.Mode != Command::List) return misplaced(arg, "list");
      if (!take_value("--tax-adjustment")) return false;
      if (!ParseAdjustment(value, &line.TaxAdjustment)) {
        *error = "option --tax-adjustment needs an amount from -999999.99 to 999999.99 (got '" + value + "')";
        return false;
      }
      // Tells an adjustment given as 0 from none given.
      line.HasTaxAdjustment = true;
    } else if (arg == "--bypass-tax") {
      if (line.Mode != Command::List) return misplaced(arg, "list");
      if (has_inline) {
        *error = "option --bypass-tax takes no value";
        return false;
      }
      line.BypassTax = true;
    } else if (line.Mode != Command::Run && line.Mode != Command::Compute && arg.rfind("-", 0) != 0) {
      // Operands keep the order in which they were typed. Compute takes none, so a bare word after
      // it falls through to the unknown option error.
      line.Operands.push_back(arg);
    } else if (arg == "--drive") {
      if (!take_value("--drive")) return false;
      // An empty value becomes 0, which matches no drive. The cast matters because toupper is
      // undefined for negative character values.
      const char letter = value.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
      // import --drive X names the drive written to; X=DIR is a drive's
      // directory for every command.
      if (line.Mode == Command::Import && value.size() == 1) {
        // "--drive b" with import sets the target to B; "--drive B=/d" is longer and goes on to
        // the directory case below.
        if (letter != 'A' && letter != 'B' && letter != 'C') {
          *error = "option --drive needs A, B or C (got '" + value + "')";
          return false;
        }
        line.ImportDrive = letter;
        continue;
      }
      // The length is tested first, so value[1] is read only when it exists. Three characters are
      // the least that name a directory: "A=" is refused, "a=/x" sets drive A.
      if (value.size() < 3 || value[1] != '=' || (letter != 'A' && letter != 'B' && letter != 'C')) {
        *error = "option --drive needs X=DIR with X one of A, B, C (got '" + value + "')";
        return false;
      }
      line.DriveDirectories[letter] = value.substr(2);
    } else {
      *error = "unknown option '" + args[i] + "' (try --help)";
      return false;
    }
  }

  // Asking for help or the version lifts the operand counts, so "export --help" works without a
  // file.
  if (!line.ShowUsage && !line.ShowVersion) {
    if (line.Mode == Command::Export && line.Operands.size() != 1) {
      *error = "export needs one data file (try --help)";
      return false;
    }
    if (line.Mode == Command::List && line.Operands.empty()) {
      *error = "list needs at least one form (try --help)";
      return false;
    }
    if (line.Mode == Command::Import && line.Operands.size() != 1) {
      *error = "import needs one file of exported lines (try --help)";
      return false;
    }
  }

  // The command line wins over the environment; an empty variable counts
  // as not set.
  const std::string entryVariable = Lookup(environment, "QUILLBOX_ENTRY");
  // The variable is not even checked when --entry was given, so a wrong value there cannot spoil
  // an explicit choice.
  if (!entryGiven && !entryVariable.empty() && !ParseEntryMode(entryVariable, &line.Entry)) {
    *error = "QUILLBOX_ENTRY needs classic or replace (got '" + entryVariable + "')";
    return false;
  }

  // The first home that is not empty wins: --home, QUILLBOX_HOME, then a quillbox directory under
  // XDG_DATA_HOME, then one under HOME.
  if (line.Home.empty()) line.Home = Lookup(environment, "QUILLBOX_HOME");
  if (line.Home.empty() && !Lookup(environment, "XDG_DATA_HOME").empty())
    line.Home = Lookup(environment, "XDG_DATA_HOME") + "/quillbox";
  if (line.Home.empty() && !Lookup(environment, "HOME").empty())
    line.Home = Lookup(environment, "HOME") + "/.local/share/quillbox";
  // The home fills only the gaps. With home /q and "--drive B=/d", A is /q/A, B stays /d and C is
  // /q/C. This must come after the home is settled.
  if (!line.Home.empty()) {
    for (char letter : {'A', 'B', 'C'})
      if (!line.DriveDirectories.count(letter)) line.DriveDirectories[letter] = line.Home + "/" + letter;
    if (line.PrinterTarget.empty()) line.PrinterTarget = line.Home + "/LPT1.PRN";
  } else if (!line.ShowUsage && !line.ShowVersion) {
    // Export reads the file it is given and needs no drive; the others need
    // the drives (and the program its printer) that no option named.
    bool needsHome = false;
    // The option check lets only A, B and C in as keys, so three entries mean that all the drives
    // are named.
    if (line.Mode == Command::Run) needsHome = line.DriveDirectories.size() < 3 || line.PrinterTarget.empty();
    if (line.Mode == Command::List || line.Mode == Command::Compute) needsHome = !line.DriveDirectories.count('A');
    // Import needs drive A even when it writes to another drive.
    if (line.Mode == Command::Import)
      needsHome = !line.DriveDirectories.count('A') || !line.DriveDirectories.count(line.ImportDrive);
    if (needsHome) {
      *error = "no home directory: give --home DIR or set QUILLBOX_HOME";
      return false;
    }
  }
  *out = line;
  return true;
}

}  // namespace qb
