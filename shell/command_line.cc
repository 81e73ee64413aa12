// The command line: the table of commands, the table of options (the
// command's name, --home, --drive X=DIR, --printer TARGET, --help,
// --version and the options of each command), the parser and the usage
// text made from them.
#include "shell/command_line.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <initializer_list>
#include <set>
#include <utility>

#include "store/form_store.h"

namespace qb {

const char* const kVersionText = "QUILLBOX Version 84.84C 15 January 1985 (rev 2/8/85)\n";

namespace {

// The commands, in the order the usage shows them; the program on the
// terminal first.
const CommandDesc kCommands[] = {
    {Command::Run, "", "", 0, 0, "", true,
     "Without a command the program runs on the terminal of its standard input and output. Options may stand "
     "before or after the command's name; those of the first line are taken by every command."},
    {Command::Export, "export", "FILE", 1, 1, "export needs one data file", false,
     "prints a data file's lines (index, label, letter, description, amount rounded to cents, the packed columns "
     "by name) as CSV or JSON. It reads only the file it is given and needs no home; with --return it prints the "
     "whole return of drive A as one JSON object instead."},
    {Command::Import, "import", "FILE", 1, 1, "import needs one file of exported lines", true,
     "writes what export printed back as the form's data file on drive X (A) with extension EXT (M84); an existing "
     "file, such as the blank form supplied on drive A, is replaced only with --replace."},
    {Command::List, "list", "FORM...", 1, -1, "list needs at least one form", true,
     "lists forms (menu keys such as 1 or A, or stems such as TXSCHA) from drive A as work copies, in the order "
     "given, to standard output or the --printer TARGET; it writes no data file."},
    {Command::Compute, "compute", "", 0, 0, "compute takes no operands", true,
     "computes the whole return of drive A (Form 1040 and every form holding a figure, or Form 1040 and the forms "
     "of --forms) until its figures settle, reports the changes, the key figures and the warnings, and with "
     "--write writes the changed files back."},
    {Command::Init, "init", "", 0, 0, "init takes no operands", true,
     "writes onto drive A the supplied files (help text, guide, tax table, templates, blank forms) that are "
     "missing there, never over an entry of the same name in any case, and names each file it wrote. Every "
     "command that uses drive A does the same first, as the program's start does."},
    {Command::Batch, "batch", "", 0, 0, "batch takes no operands", false,
     "reads records from standard input and writes one result a record to standard output, in the input's order, "
     "as each is done: every return computed as compute computes it, in memory, with no home. A record that "
     "cannot be read or computed gives a result with its error, and the batch goes on; the exit status is 1 when "
     "any record failed."},
};

// Lets a caller fill in the message and fail in one statement, return Refuse(error, ...). The
// error pointer is written without a test, so it must not be null.
bool Refuse(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

// A value that must be one of a few words.
bool OneOf(const std::string& value, const char* option, std::initializer_list<const char*> choices,
           std::string* error) {
  // The list for the message grows while the choices are tried: nothing goes before the first
  // word, " or " before the last and ", " before those between, so csv and json read as "csv or
  // json". A match returns at once and leaves error untouched.
  std::string words;
  size_t n = 0;
  for (const char* choice : choices) {
    if (value == choice) return true;
    words += std::string(n == 0 ? "" : n + 1 == choices.size() ? " or " : ", ") + choice;
    ++n;
  }
  return Refuse(error, std::string("option ") + option + " needs " + words + " (got '" + value + "')");
}

// "classic" or "replace".
bool ParseEntryMode(const std::string& text, EntryMode* mode) {
  // On any other word the mode keeps its value, and the caller words the refusal, because the same
  // parser serves both --entry and the QUILLBOX_ENTRY variable.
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
  // The amount is gathered as a whole number of cents, so the limit is tested exactly before
  // anything becomes a double. For "-12.5" the digits give 125 with one decimal, the padding makes
  // it 1250, and the result is -12.5.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long cents = 0;
  // decimals is -1 until a point is seen and then counts the digits after it, so "12" and "12."
  // can be told apart while reading, though both end as 1200 cents.
  int digits = 0, decimals = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    // A second point ends up here too and is refused as a character below '0'. The digit count
    // stops at nine, leading zeros included, which keeps cents far from overflow even after the
    // two multiplications below.
    if (c < '0' || c > '9' || decimals == 2 || digits > 8) return false;
    cents = cents * 10 + (c - '0');
    ++digits;
    if (decimals >= 0) ++decimals;
  }
  // Refuses an empty text, a lone sign and a lone point, none of which holds a digit.
  if (digits == 0) return false;
  // Pads to two decimals: no decimals multiply by 100, one by 10, two leave cents as it is.
  for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) cents *= 10;
  // The limit is 999999.99 either way, as the sign is applied only afterwards. "1234567" has few
  // enough digits but comes to 123456700 cents and is refused here.
  if (cents > 99'999'999) return false;
  *amount = (negative ? -1 : 1) * static_cast<double>(cents) / 100;
  return true;
}

// Gives the drive as a capital, or 0 when it is none of the three. Only the first character is
// looked at, so a caller must check the rest of the value itself.
char DriveLetter(const std::string& value) {
  // The cast to unsigned char is needed because toupper is undefined for a negative char, which a
  // byte outside ASCII can be.
  const char letter = value.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  return letter == 'A' || letter == 'B' || letter == 'C' ? letter : 0;
}

// --drive X=DIR: a drive's directory, for every command.
bool TakeDriveDirectory(const std::string& value, CommandLine* line, std::string* error) {
  const char letter = DriveLetter(value);
  // The length is tested first, so value[1] exists when it is read, and three characters guarantee
  // that at least one is left for the directory after "X=".
  if (value.size() < 3 || value[1] != '=' || letter == 0)
    return Refuse(error, "option --drive needs X=DIR with X one of A, B, C (got '" + value + "')");
  // "b=/tax" stores "/tax" under 'B'. Naming the same drive again replaces its directory, while
  // different drives add up. FillDrivesFromHome later fills only the letters absent from this map.
  line->DriveDirectories[letter] = value.substr(2);
  return true;
}

// import --drive X: the drive written to; X=DIR as for every command.
bool TakeImportDrive(const std::string& value, CommandLine* line, std::string* error) {
  // A single character names the drive to write to; any other length, the empty value included, is
  // parsed or refused as X=DIR. Import needs this double reading because RowOf prefers its own
  // --drive row to the general one.
  if (value.size() != 1) return TakeDriveDirectory(value, line, error);
  if (DriveLetter(value) == 0) return Refuse(error, "option --drive needs A, B or C (got '" + value + "')");
  line->ImportDrive = DriveLetter(value);
  return true;
}

// Splits at each comma: "1,A" gives "1" and "A". An empty name, as in "1,,A", "1," or an empty
// value, is refused. Whether a name stands for a form is not checked here.
bool TakeForms(const std::string& value, CommandLine* line, std::string* error) {
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string name = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name.empty())
      return Refuse(error, "option --forms needs menu keys or stems separated by commas (got '" + value + "')");
    // Names are appended, so several --forms options add to one list. Names stored before a
    // refusal do no harm, since ParseCommandLine then drops its local line.
    line->ComputeForms.push_back(name);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Both commands share one --format row, so a choice added there is taken by export and by import
// alike.
constexpr CommandSet kExportImport = CommandsOf(Command::Export, Command::Import);

// The assignment's own value, true, is what is returned, so this sets the flag and reports success
// at once. The flag options written as lambdas in the table do the same.
bool TakeReturn(const std::string&, CommandLine* line, std::string*) { return line->Return = true; }

// Serves export, import, list and compute. The one value goes into two fields, which have to be
// set together so that code reading either sees the same extension.
bool TakeExtension(const std::string& value, CommandLine* line, std::string* error) {
  if (!IsSafeExtension(value))
    return Refuse(error, "option --extension needs 1 to 3 letters or digits (got '" + value + "')");
  line->ImportExtension = value;
  line->Extension = value;
  return true;
}

// The options. Those taken by every command come first and make the first
// line of the usage; each command's own follow in the order of its usage.
const OptionDesc kOptions[] = {
    {"--home", "DIR", kEveryCommand, "where drives A, B and C live (HOME/A, HOME/B, HOME/C)",
     [](const std::string& value, CommandLine* line, std::string* error) {
       // An empty value can arrive as "--home=". It has to be refused because FillDrivesFromHome
       // takes an empty Home as not given and would silently turn to the environment.
       if (value.empty()) return Refuse(error, "option --home needs a directory");
       line->Home = value;
       return true;
     }},
    {"--drive", "X=DIR", kEveryCommand, "use DIR as drive X (A, B or C)", TakeDriveDirectory, true},
    {"--printer", "TARGET", kEveryCommand,
     "printer output of the program and of list: a file appended to (default HOME/LPT1.PRN), a FILE.pdf that "
     "each listing adds pages to, or |COMMAND to pipe each listing to a command",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (value.empty() || value == "|") return Refuse(error, "option --printer needs a file or |command");
       line->PrinterTarget = value;
       // Kept apart from the target because FillDrivesFromHome may later put a default into
       // PrinterTarget, after which the text alone no longer tells whether the user chose it.
       line->PrinterGiven = true;
       return true;
     }},
    {"--entry", "classic|replace", kEveryCommand,
     "how fields take what you type ($QUILLBOX_ENTRY, else classic). replace: the first key typed on a field's "
     "first cell replaces the offered text, and a full field waits for Enter; choose it unless you know the 1984 "
     "editor. classic: the 1984 editor; keys type over the offered text and keep the rest of it, and a field ends "
     "by itself when typed to its last cell.",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (!ParseEntryMode(value, &line->Entry))
         return Refuse(error, "option --entry needs classic or replace (got '" + value + "')");
       // With this set, ParseCommandLine does not look at QUILLBOX_ENTRY at all, so even a
       // malformed variable cannot make the parse fail.
       line->EntryGiven = true;
       return true;
     }},
    {"--help", nullptr, kEveryCommand, "show this text",
     [](const std::string&, CommandLine* line, std::string*) { return line->ShowUsage = true; }, false, "-h"},
    {"--version", nullptr, kEveryCommand, "show the program version",
     [](const std::string&, CommandLine* line, std::string*) { return line->ShowVersion = true; }},
    {"--format", "csv|json", kExportImport,
     "export: CSV (the default) or JSON; import: told from the text if not given",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (!OneOf(value, "--format", {"csv", "json"}, error)) return false;
       line->ExportFormat = value;
       // Lets CheckOperandsAndNeeds refuse a format typed together with --return without also
       // refusing the default that stands when no --format was given.
       line->FormatGiven = true;
       return true;
     }},
    {"--exact", nullptr, CommandBit(Command::Export),
     "the stored amounts in full, and a packed column of eight blanks as empty (CSV) or null (JSON)",
     [](const std::string&, CommandLine* line, std::string*) { return line->Exact = true; }},
    {"--drive", "X", CommandBit(Command::Import), "the drive the data file is written to: A, B or C (A)",
     TakeImportDrive},
    {"--return", nullptr, CommandBit(Command::Export),
     "in place of FILE, the whole return of drive A (the Common File and the forms compute takes) as one JSON "
     "object: {\"forms\": {STEM: the form's export, ...}}",
     TakeReturn, false, "", 0},
    {"--extension", "EXT", CommandBit(Command::Export), "with --return: the extension of the return's data files (M84)",
     TakeExtension, false, "", -1, "--return"},
    {"--return", nullptr, CommandBit(Command::Import),
     "FILE holds a whole return as export --return prints it: every form of it is written, or none", TakeReturn},
    {"--return", nullptr, CommandBit(Command::List),
     "in place of FORM..., every form of the return of drive A: the Common File, then the forms in the order "
     "compute takes them",
     TakeReturn, false, "", 0},
    {"--extension", "EXT", CommandsOf(Command::Import, Command::List, Command::Compute),
     "the extension of the data files: 1 to 3 letters or digits (M84)", TakeExtension},
    {"--replace", nullptr, CommandBit(Command::Import), "replace a data file that is there",
     [](const std::string&, CommandLine* line, std::string*) { return line->Replace = true; }},
    {"--layout", "work|irs", CommandBit(Command::List), "work copies (the default) or the IRS layout",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (!OneOf(value, "--layout", {"work", "irs"}, error)) return false;
       line->IrsLayout = value == "irs";
       return true;
     }},
    {"--margin", "N", CommandBit(Command::List), "left margin spaces, 0 to 5 (3; a work copy keeps at most 2)",
     [](const std::string& value, CommandLine* line, std::string* error) {
       // Exactly one character is accepted, so "05" and "+3" are refused, and the subtraction
       // below can only give 0 to 5.
       if (value.size() != 1 || value[0] < '0' || value[0] > '5')
         return Refuse(error, "option --margin needs a number from 0 to 5 (got '" + value + "')");
       line->Margin = value[0] - '0';
       return true;
     }},
    {"--tax-adjustment", "AMOUNT", CommandBit(Command::List), "the answer to Form 1040's \"Adjust tax amount? +/-\"",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (!ParseAdjustment(value, &line->TaxAdjustment))
         return Refuse(error,
                       "option --tax-adjustment needs an amount from -999999.99 to 999999.99 (got '" + value + "')");
       // A separate flag is needed because 0 is a valid adjustment and could not be told from no
       // answer by the amount alone.
       line->HasTaxAdjustment = true;
       return true;
     }},
    {"--bypass-tax", nullptr, CommandBit(Command::List), "answer Yes to Schedule G's bypass question",
     [](const std::string&, CommandLine* line, std::string*) { return line->BypassTax = true; }},
    {"--forms", "KEYS", CommandBit(Command::Compute),
     "Form 1040 and these forms alone: menu keys or stems separated by commas", TakeForms, true},
    {"--write", nullptr, CommandBit(Command::Compute), "write back every file whose records changed",
     [](const std::string&, CommandLine* line, std::string*) { return line->Write = true; }},
    {"--format", "text|json", CommandBit(Command::Compute), "the report as text (the default) or one JSON object",
     [](const std::string& value, CommandLine* line, std::string* error) {
       // The name --format has a row for export and import, one for compute and one for batch,
       // each with its own words and its own field. RowOf picks the row by the command.
       if (!OneOf(value, "--format", {"text", "json"}, error)) return false;
       line->ReportFormat = value;
       return true;
     }},
    {"--format", "returns|taxsim", CommandBit(Command::Batch),
     "the records: whole-return documents, one JSON object a line with an id (the default), or TAXSIM's "
     "households of 1984, a header of variable names and then one household a row, separated by commas or blanks",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (!OneOf(value, "--format", {"returns", "taxsim"}, error)) return false;
       line->BatchFormat = value;
       return true;
     }},
    {"--output", "json|csv", CommandBit(Command::Batch),
     "the results: one JSON object a line (the default), or CSV, a header and one row a record",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (!OneOf(value, "--output", {"json", "csv"}, error)) return false;
       line->BatchOutput = value;
       return true;
     }},
    {"--fields", "LIST", CommandBit(Command::Batch),
     "lines added to each result, FORM:INDEX separated by commas (1040:64,SE:24; the form as 1040, A, SE, WS21B, "
     "COMN, a menu key or a stem), or all for every line of every form",
     [](const std::string& value, CommandLine* line, std::string* error) {
       // Only an empty list is refused at this point; the names in it are stored as typed, and
       // RunBatch answers a list that names no line with status 2.
       if (value.empty()) return Refuse(error, "option --fields needs FORM:INDEX,... or all");
       line->BatchFields = value;
       return true;
     }},
    {"--keep", "DIR", CommandBit(Command::Batch),
     "also write each computed return's files as the home DIR/ID (its drive A, DIR/ID/A), a new folder for each id",
     [](const std::string& value, CommandLine* line, std::string* error) {
       if (value.empty()) return Refuse(error, "option --keep needs a directory");
       line->KeepDirectory = value;
       return true;
     }},
    {"--lines", nullptr, CommandBit(Command::Compute),
     "the JSON report adds every line of every form of the return: {\"lines\": {STEM: [{\"index\", \"label\", "
     "\"amount\"}, ...], ...}}",
     [](const std::string&, CommandLine* line, std::string*) { return line->EveryLine = true; }, false, "", -1,
     "--format json"},
};

// A variable that is not set and one that is set to nothing both come back as "", which is how the
// callers treat them alike.
std::string Lookup(const std::map<std::string, std::string>& env, const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? "" : it->second;
}

// An empty Alias means the option has none, so it is tested first and never compared with the
// name.
bool IsNamed(const OptionDesc& option, const std::string& name) {
  return name == option.Name || (option.Alias[0] != '\0' && name == option.Alias);
}

// Whether an option takes the next argument as its value (when it is not
// given as --option=value).
bool TakesValue(const std::string& arg) {
  // This runs before the command is known and so looks at the rows of every command. It works
  // because rows sharing a name agree on whether they take a value; a new row must keep to that.
  // "--home=DIR" equals no name, so nothing after it is skipped.
  for (const OptionDesc& option : kOptions)
    if (IsNamed(option, arg) && option.Argument != nullptr) return true;
  return false;
}

// The command's name and where it stands among the arguments: the first
// argument that is neither an option nor an option's value. -1 when there
// is none.
long CommandPosition(const std::vector<std::string>& args) {
  // In "--home /x compute" the value at index 1 is skipped and the answer is 2; without the skip,
  // "/x" would be taken for the command. TakeOptions must consume values in the same way, or the
  // two would disagree about what is an operand.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("-", 0) != 0) return static_cast<long>(i);
    if (TakesValue(args[i])) ++i;
  }
  return -1;
}

// "export, import and compute"; "the program" for the one without a name.
std::string NamesOf(CommandSet commands) {
  // The names follow the order of kCommands, whatever order the set was built in.
  std::vector<std::string> names;
  for (const CommandDesc& command : kCommands)
    if ((commands & CommandBit(command.Mode)) != 0)
      names.push_back(command.Name[0] == '\0' ? "the program" : command.Name);
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// The words of a text.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    // With no further blank, find gives npos and min turns it into the end of the text, so the
    // last word is cut correctly and the loop then stops.
    const size_t end = std::min(text.find(' ', at), text.size());
    // Two blanks in a row give an empty stretch, which is not stored as a word.
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Words after a first part, wrapped at the width; the lines after the
// first start at the indent.
std::string Wrapped(std::string first, size_t indent, const std::vector<std::string>& words, size_t width = 79) {
  std::string text;
  std::string row = std::move(first);
  bool rowHasWord = false;
  for (const std::string& word : words) {
    // A row is broken only once it holds a word, so a word longer than the width stands whole on
    // its own row instead of leaving blank ones. At width 79, a row of 75 takes a word of 3 (75 +
    // 1 + 3 = 79) but not one of 4.
    if (rowHasWord && row.size() + 1 + word.size() > width) {
      text += row + "\n";
      row = std::string(indent, ' ');
      rowHasWord = false;
    }
    // No blank is added at the very start of an empty row, nor after an indent or padded head,
    // which already ends in one. That keeps the first word exactly on its column.
    if (rowHasWord || (!row.empty() && row.back() != ' ')) row += ' ';
    row += word;
    rowHasWord = true;
  }
  return text + row + "\n";
}

// The column where an option's help starts.
constexpr size_t kHelpColumn = 22;

// At least two blanks must stand between the head and the help. "  --home DIR" is 12 long and is
// padded by 10 to column 22; "  --tax-adjustment AMOUNT" is 25 long, so its help starts on the
// next row at the same column.
std::string OptionHelp(const OptionDesc& option) {
  std::string head = std::string("  ") + option.Name + (option.Argument ? std::string(" ") + option.Argument : "");
  if (option.Alias[0] != '\0') head += std::string(", ") + option.Alias;
  // A long option has its help on the next line.
  if (head.size() + 2 > kHelpColumn)
    return head + "\n" + Wrapped(std::string(kHelpColumn, ' '), kHelpColumn, Words(option.Help));
  return Wrapped(head + std::string(kHelpColumn - head.size(), ' '), kHelpColumn, Words(option.Help));
}

// Whether the command's part of the usage shows the option: every
// command's options on the first line, the others with their commands.
bool ShownWith(const OptionDesc& option, Command mode) {
  // The set is compared as a whole: an option of every command is listed once, under the program
  // without a command, and not again under each name.
  if (option.Commands == kEveryCommand) return mode == Command::Run;
  return (option.Commands & CommandBit(mode)) != 0;
}

// The command of the name; false for none.
bool CommandNamed(const std::string& name, Command* mode) {
  for (const CommandDesc& command : kCommands) {
    // The program on the terminal has an empty name and is skipped, so that an empty argument is
    // reported as an unknown command rather than starting it.
    if (command.Name[0] == '\0' || name != command.Name) continue;
    *mode = command.Mode;
    return true;
  }
  return false;
}

// The row of the name that the command takes (its own rather than one of
// more commands), or none; owners gets every command that takes a row of
// the name.
const OptionDesc* RowOf(const std::string& name, Command mode, CommandSet* owners) {
  // For import, --drive matches both the general row and import's own; the own row has one bit in
  // its set and wins by the smaller count. With equal counts the earlier row stays.
  const OptionDesc* option = nullptr;
  for (const OptionDesc& row : kOptions) {
    // owners is only added to, so the caller must start it at 0. Left at 0 it means that no option
    // has this name; a null result with owners set means that the option belongs to other
    // commands.
    if (!IsNamed(row, name)) continue;
    *owners |= row.Commands;
    if ((row.Commands & CommandBit(mode)) == 0) continue;
    if (option == nullptr || std::popcount(row.Commands) < std::popcount(option->Commands)) option = &row;
  }
  return option;
}

// HOME from the option, else the environment; the drives and the printer
// not named are HOME's. False when there is none and the command needs a
// drive that no option named.
bool FillDrivesFromHome(const std::map<std::string, std::string>& environment, CommandLine* out) {
  // The home is the first found of --home, QUILLBOX_HOME, XDG_DATA_HOME and HOME. The last two get
  // a folder of their own added: HOME=/home/u puts drive A at /home/u/.local/share/quillbox/A.
  CommandLine& line = *out;
  if (line.Home.empty()) line.Home = Lookup(environment, "QUILLBOX_HOME");
  if (line.Home.empty() && !Lookup(environment, "XDG_DATA_HOME").empty())
    line.Home = Lookup(environment, "XDG_DATA_HOME") + "/quillbox";
  if (line.Home.empty() && !Lookup(environment, "HOME").empty())
    line.Home = Lookup(environment, "HOME") + "/.local/share/quillbox";
  if (!line.Home.empty()) {
    // A drive set with --drive keeps its directory, so a home and single drives can be mixed.
    for (char letter : {'A', 'B', 'C'})
      if (!line.DriveDirectories.count(letter)) line.DriveDirectories[letter] = line.Home + "/" + letter;
    if (line.PrinterTarget.empty()) line.PrinterTarget = line.Home + "/LPT1.PRN";
  } else if (!line.ShowUsage && !line.ShowVersion) {
    // The program needs every drive and its printer; a command that uses
    // drive A needs it, and import the drive it writes to.
    bool needsHome = false;
    // DriveLetter admits only A, B and C as keys, so fewer than three entries means that a drive
    // is still without a directory.
    if (line.Mode == Command::Run) {
      needsHome = line.DriveDirectories.size() < 3 || line.PrinterTarget.empty();
    } else if (UsesDriveA(line)) {
      // Import needs drive A even when it writes to B or C, so both are checked. Commands that use
      // no drive, such as batch or a plain export, get past with no home at all.
      needsHome = !line.DriveDirectories.count('A') ||
                  (line.Mode == Command::Import && !line.DriveDirectories.count(line.ImportDrive));
    }
    if (needsHome) return false;
  }
  return true;
}

}  // namespace

// The spans view constant tables that live as long as the program, so a caller may keep them or
// pointers to their rows.
std::span<const CommandDesc> CommandTable() { return kCommands; }
std::span<const OptionDesc> OptionTable() { return kOptions; }

// A mode without a row falls back to the first one, the program on the terminal, so that row must
// stay first in kCommands.
const CommandDesc& CommandOf(Command mode) {
  for (const CommandDesc& command : kCommands)
    if (command.Mode == mode) return command;
  return kCommands[0];
}

// Export's row says it uses no drive, but --return reads drive A, so the answer depends on the
// parsed options and is right only after TakeOptions has run.
bool UsesDriveA(const CommandLine& line) {
  return CommandOf(line.Mode).UsesDriveA || (line.Mode == Command::Export && line.Return);
}

// Built from the two tables alone, so a new row appears here without further work: first a
// synopsis line for each command, then each command's help with its options, then the exit
// statuses.
std::string UsageText() {
  std::string text;
  for (const CommandDesc& command : kCommands) {
    // Both prefixes are seven characters, which lines up the program's name on every row.
    std::string head = std::string(text.empty() ? "usage: " : "       ") + "quillbox";
    if (command.Name[0] != '\0') head += std::string(" ") + command.Name;
    if (command.Operands[0] != '\0') head += std::string(" ") + command.Operands;
    std::vector<std::string> items;
    for (const OptionDesc& option : kOptions) {
      if (!ShownWith(option, command.Mode)) continue;
      // Each bracketed option is one item, so wrapping never splits "[--home DIR]" at its inner
      // blank.
      items.push_back(std::string("[") + option.Name + (option.Argument ? std::string(" ") + option.Argument : "") +
                      "]" + (option.Repeats ? "..." : ""));
    }
    // The indent is one more than the head, so continued rows start under the first option.
    text += Wrapped(head, head.size() + 1, items);
  }
  for (const CommandDesc& command : kCommands) {
    text += "\n";
    // The program without a command has an empty head, and Wrapped then starts its help directly
    // at the margin.
    std::string head = command.Name;
    if (command.Operands[0] != '\0') head += std::string(" ") + command.Operands;
    text += Wrapped(head, 0, Words(command.Help));
    for (const OptionDesc& option : kOptions)
      if (ShownWith(option, command.Mode)) text += OptionHelp(option);
  }
  text += "\n";
  text +=
      Wrapped("", 0,
              Words("Exit status: 0 done; 1 a file missing, damaged or not written, or output that could not be "
                    "written, or a return that does not settle; 2 a wrong command, option or form, or no terminal."));
  return text;
}

namespace {

// The options and operands of the command line, each option taken by its
// row; the rows taken, and each option as given (its name, and its name
// and value: "--format json").
bool TakeOptions(const std::vector<std::string>& args, long commandAt, CommandLine* line,
                 std::vector<const OptionDesc*>* taken, std::set<std::string>* given, std::string* error) {
  // Needs line->Mode set already, since the command decides which row of a shared name applies.
  // Options act on the line in the order given, so a later value replaces an earlier one except
  // where a row collects them.
  for (size_t i = 0; i < args.size(); ++i) {
    if (static_cast<long>(i) == commandAt) continue;
    std::string arg = args[i];
    if (arg.rfind("-", 0) != 0) {
      line->Operands.push_back(arg);
      continue;
    }
    std::string value;
    bool hasInline = false;
    // Only arguments starting with "--" are split, and at the first '=', so "--drive=B=/x" gives
    // the name --drive and the value "B=/x".
    const size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasInline = true;
    }
    CommandSet owners = 0;
    const OptionDesc* option = RowOf(arg, line->Mode, &owners);
    if (owners == 0) return Refuse(error, "unknown option '" + args[i] + "' (try --help)");
    if (option == nullptr)
      return Refuse(error, "option " + arg + " belongs to " + NamesOf(owners) + ", not to " +
                               NamesOf(CommandBit(line->Mode)) + " (try --help)");
    if (option->Argument == nullptr && hasInline) return Refuse(error, "option " + arg + " takes no value");
    if (option->Argument != nullptr && !hasInline) {
      if (i + 1 >= args.size()) return Refuse(error, "option " + arg + " needs a value");
      // The next argument is the value whatever it looks like, so "--tax-adjustment -5.00" works.
      // The index moves past it, as CommandPosition does.
      value = args[++i];
    }
    if (!option->Take(value, line, error)) return false;
    taken->push_back(option);
    given->insert(arg);
    // "--format json" and "--format=json" both end up here as "--format json". That lets a row's
    // Needs ask either for an option in general ("--return") or for one exact value of it
    // ("--format json").
    given->insert(arg + " " + value);
  }
  return true;
}

// The operands the command takes (or the option that stands in their
// place), the options an option needs, and the combinations refused.
bool CheckOperandsAndNeeds(const CommandLine& line, const std::vector<const OptionDesc*>& taken,
                           const std::set<std::string>& given, std::string* error) {
  // Runs after all options were taken, so it makes no difference whether an option stands before
  // or after the one it needs.
  const CommandDesc& command = CommandOf(line.Mode);
  const int operands = static_cast<int>(line.Operands.size());
  const OptionDesc* inPlace = nullptr;
  for (const OptionDesc* option : taken) {
    // A row with Operands of 0 or more overrides the command's own limits: "list --return" must
    // have no operand, although list alone needs at least one form. Rows with a negative count
    // leave the limits alone.
    if (option->Operands >= 0) inPlace = option;
    if (option->Needs[0] != '\0' && !given.count(option->Needs))
      return Refuse(error, std::string("option ") + option->Name + " of " + NamesOf(CommandBit(line.Mode)) + " needs " +
                               option->Needs + " (try --help)");
  }
  if (inPlace != nullptr && operands != inPlace->Operands)
    return Refuse(error,
                  std::string(command.Name) + " " + inPlace->Name + " takes no " + command.Operands + " (try --help)");
  if (inPlace == nullptr &&
      (operands < command.MinOperands || (command.MaxOperands >= 0 && operands > command.MaxOperands)))
    return Refuse(error, std::string(command.OperandsNeeded) + " (try --help)");
  // A whole return is one JSON document.
  if (line.Return && line.FormatGiven && line.ExportFormat != "json")
    return Refuse(error, "option --return takes JSON, not --format " + line.ExportFormat + " (try --help)");
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
                      CommandLine* out, std::string* error) {
  // Everything is parsed into a local line and copied to out only at the end, so a refused command
  // line leaves out as it was.
  CommandLine line;
  // Options may stand before or after the command's name.
  const long commandAt = CommandPosition(args);
  // The command has to be settled before the options, because it may stand after them and yet
  // decides how they are read.
  if (commandAt >= 0) {
    const std::string& name = args[static_cast<size_t>(commandAt)];
    if (!CommandNamed(name, &line.Mode))
      return Refuse(error, "unknown command '" + name + "' (the commands are " +
                               NamesOf(kEveryCommand & ~CommandBit(Command::Run)) + "; try --help)");
  }
  std::vector<const OptionDesc*> taken;
  std::set<std::string> given;
  if (!TakeOptions(args, commandAt, &line, &taken, &given, error)) return false;
  // A request for help or the version skips these checks, so "list --help" needs no form. The
  // options themselves were already parsed and can still be refused.
  if (!line.ShowUsage && !line.ShowVersion && !CheckOperandsAndNeeds(line, taken, given, error)) return false;

  // The command line wins over the environment; an empty variable counts
  // as not set.
  const std::string entryVariable = Lookup(environment, "QUILLBOX_ENTRY");
  if (!line.EntryGiven && !entryVariable.empty() && !ParseEntryMode(entryVariable, &line.Entry))
    return Refuse(error, "QUILLBOX_ENTRY needs classic or replace (got '" + entryVariable + "')");

  // Comes last because it depends on the options: which drives and printer were named, the
  // command, the drive of import, and whether export has --return.
  if (!FillDrivesFromHome(environment, &line))
    return Refuse(error, "no home directory: give --home DIR or set QUILLBOX_HOME");
  *out = line;
  return true;
}

}  // namespace qb
