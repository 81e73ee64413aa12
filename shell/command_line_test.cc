// Command line: where HOME, the drives and the printer end up, and the
// refusals of bad options.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qb {
namespace {

// These tests hand ParseCommandLine literal arguments and a literal environment map, then compare
// the fields it fills or the exact words of its refusal. The environment arrives as a map, so each
// case states which variables exist. Most tests walk small tables of cases, while the sweep near
// the end walks OptionTable and CommandTable themselves. The sweep builds argument lists from each
// row and holds the parser's answers against UsageText. SampleValue supplies the values, and
// Words, Collapsed and SynopsisOf cut the texts up for comparison.
struct HomeCase {
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  std::string home;
};

TEST(CommandLine, HomeComesFromOptionThenEnvironment) {
  // The rows go down the order of precedence: --home in both spellings, then QUILLBOX_HOME,
  // XDG_DATA_HOME and HOME. The first two places are used as given, while XDG_DATA_HOME gains
  // /quillbox and HOME gains /.local/share/quillbox.
  const HomeCase cases[] = {
      {{"--home", "/h"}, {{"QUILLBOX_HOME", "/q"}, {"HOME", "/u"}}, "/h"},
      {{"--home=/h2"}, {{"HOME", "/u"}}, "/h2"},
      {{}, {{"QUILLBOX_HOME", "/q"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/u"}}, "/q"},
      {{}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/u"}}, "/x/quillbox"},
      {{}, {{"HOME", "/u"}}, "/u/.local/share/quillbox"},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    // ASSERT leaves the test on a refusal, so the at() calls below are not reached with drives
    // that were never filled in.
    ASSERT_TRUE(ParseCommandLine(c.args, c.env, &line, &error)) << error;
    EXPECT_EQ(line.Home, c.home);
    // Drives and printer not given on the line hang below the home found: with XDG_DATA_HOME=/x
    // the home is /x/quillbox and drive A is /x/quillbox/A.
    EXPECT_EQ(line.DriveDirectories.at('A'), c.home + "/A");
    EXPECT_EQ(line.DriveDirectories.at('C'), c.home + "/C");
    EXPECT_EQ(line.PrinterTarget, c.home + "/LPT1.PRN");
  }
}

TEST(CommandLine, DrivesAndPrinter) {
  CommandLine line;
  std::string error;
  // A drive letter may be typed small and is stored as a capital. In --drive=C=/disk the first
  // equals sign ends the option's name and the second ends the letter. Drive A is not named, so it
  // still comes from the home.
  ASSERT_TRUE(ParseCommandLine({"--home", "/h", "--drive", "b=/floppy", "--drive=C=/disk", "--printer", "|lp -d x"}, {},
                               &line, &error))
      << error;
  EXPECT_EQ(line.DriveDirectories.at('A'), "/h/A");
  EXPECT_EQ(line.DriveDirectories.at('B'), "/floppy");
  EXPECT_EQ(line.DriveDirectories.at('C'), "/disk");
  // The bar stays in the stored target, since it is what tells a command from a file.
  EXPECT_EQ(line.PrinterTarget, "|lp -d x");
}

TEST(CommandLine, RefusesBadOptionsWithOneLine) {
  // In order: an unknown option, a missing value, a letter outside A to C, a drive without a
  // directory, an empty directory, a printer without a value, a bar with no command after it, and
  // a word that is no command. HOME is set for all of them, so none is refused for want of a home.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},  {"--home"},    {"--drive", "D=/x"}, {"--drive", "A"},
      {"--drive", "A="}, {"--printer"}, {"--printer", "|"},  {"stray"},
  };
  for (const auto& args : bad) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, {{"HOME", "/u"}}, &line, &error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, OptionsStandBeforeOrAfterTheCommand) {
  struct Case {
    std::vector<std::string> args;
    Command mode;
    std::vector<std::string> operands;
  };
  // Options ahead of the command must take their values with them, or the value would be read as
  // the command or an operand. The -25 is the sharpest case, a value that begins with a dash. In
  // the last row replace belongs to --entry, so no command is left and the mode is Run.
  const Case cases[] = {
      {{"--home", "/h", "list", "1"}, Command::List, {"1"}},
      {{"list", "1", "--home", "/h"}, Command::List, {"1"}},
      {{"--home=/h", "--margin", "2", "list", "A", "1"}, Command::List, {"A", "1"}},
      {{"--tax-adjustment", "-25", "--home", "/h", "list", "1"}, Command::List, {"1"}},
      {{"--printer", "|lp", "--drive", "b=/b", "list", "1", "--home", "/h"}, Command::List, {"1"}},
      {{"--home", "/h", "export", "F.M84", "--format", "json"}, Command::Export, {"F.M84"}},
      {{"--entry", "replace", "--home", "/h"}, Command::Run, {}},
  };
  for (const Case& c : cases) {
    // The trace reads the first two arguments, so every row of this table needs at least two.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.args, {}, &line, &error)) << error;
    EXPECT_EQ(line.Mode, c.mode);
    EXPECT_EQ(line.Operands, c.operands);
    EXPECT_EQ(line.Home, "/h");
  }
}

TEST(CommandLine, WhatIsWrongIsSaidInWords) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The messages are compared whole, so a change of wording, or a command added to an option's
  // owners, has to be followed here. One option name can be refused for different reasons:
  // --format belongs to compute, but csv is not among the values it takes there.
  const Case cases[] = {
      {{"--home", "/h", "lsit", "1"},
       "unknown command 'lsit' (the commands are export, import, list, compute, init and batch; try --help)"},
      {{"--home", "/h", "--format", "json", "list", "1"},
       "option --format belongs to export, import, compute and batch, not to list (try --help)"},
      {{"--home", "/h", "--margin", "2"}, "option --margin belongs to list, not to the program (try --help)"},
      {{"list", "1", "--home"}, "option --home needs a value"},
      {{"list", "1", "--bypass-tax=yes", "--home", "/h"}, "option --bypass-tax takes no value"},
      {{"--home", "/h", "list"}, "list needs at least one form (try --help)"},
      {{"--home", "/h", "compute", "--format", "csv"}, "option --format needs text or json (got 'csv')"},
      {{"--home", "/h", "compute", "--extension", "../X"},
       "option --extension needs 1 to 3 letters or digits (got '../X')"},
      {{"--home", "/h", "compute", "--forms", "1,,A"},
       "option --forms needs menu keys or stems separated by commas (got '1,,A')"},
      {{"--home", "/h", "compute", "--write=yes"}, "option --write takes no value"},
      {{"--home", "/h", "list", "1", "--write"}, "option --write belongs to compute, not to list (try --help)"},
      {{"--home", "/h", "compute", "1"}, "compute takes no operands (try --help)"},
      {{"--home", "/h", "init", "A"}, "init takes no operands (try --help)"},
      {{"init", "--replace"}, "option --replace belongs to import, not to init (try --help)"},
      {{"init"}, "no home directory: give --home DIR or set QUILLBOX_HOME"},
      {{"--home", "/h", "export", "F.M84", "--return"}, "export --return takes no FILE (try --help)"},
      {{"--home", "/h", "list", "--return", "1", "A"}, "list --return takes no FORM... (try --help)"},
      {{"--home", "/h", "import", "--return"}, "import needs one file of exported lines (try --help)"},
      {{"--home", "/h", "export", "F.M84", "--extension", "M85"},
       "option --extension of export needs --return (try --help)"},
      {{"--home", "/h", "export", "--return", "--format", "csv"},
       "option --return takes JSON, not --format csv (try --help)"},
      {{"--home", "/h", "import", "r.json", "--return", "--format=csv"},
       "option --return takes JSON, not --format csv (try --help)"},
      {{"--home", "/h", "compute", "--lines"}, "option --lines of compute needs --format json (try --help)"},
      {{"--home", "/h", "compute", "--lines", "--format", "text"},
       "option --lines of compute needs --format json (try --help)"},
      {{"compute", "--return"}, "option --return belongs to export, import and list, not to compute (try --help)"},
      {{"export", "--return"}, "no home directory: give --home DIR or set QUILLBOX_HOME"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    // The environment is empty, so rows without --home also pin the order of the checks: init
    // --replace is refused for the option, and only a bare init gets as far as the missing home.
    EXPECT_FALSE(ParseCommandLine(c.args, {}, &line, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLine, ImportTakesItsDriveExtensionAndReplace) {
  CommandLine line;
  std::string error;
  // For import --drive has two meanings, and both may stand on one line: a bare letter picks the
  // drive written to, while C=/floppy gives drive C its directory.
  ASSERT_TRUE(ParseCommandLine({"import", "lines.csv", "--drive", "b", "--extension", "X01", "--replace", "--drive",
                                "C=/floppy", "--format", "json"},
                               {{"HOME", "/u"}}, &line, &error))
      << error;
  EXPECT_EQ(line.Mode, Command::Import);
  EXPECT_EQ(line.Operands, std::vector<std::string>{"lines.csv"});
  EXPECT_EQ(line.ImportDrive, 'B');
  EXPECT_EQ(line.ImportExtension, "X01");
  EXPECT_TRUE(line.Replace);
  EXPECT_TRUE(line.FormatGiven);
  EXPECT_EQ(line.DriveDirectories.at('C'), "/floppy");
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"import", "x", "--drive", "D"}, "option --drive needs A, B or C (got 'D')"},
      {{"import", "x", "--extension", "../x"}, "option --extension needs 1 to 3 letters or digits (got '../x')"},
      {{"import"}, "import needs one file of exported lines (try --help)"},
      {{"list", "1", "--exact"}, "option --exact belongs to export, not to list (try --help)"},
      {{"export", "F.M84", "--replace"}, "option --replace belongs to import, not to export (try --help)"},
  };
  for (const auto& [args, message] : refused) {
    // The error string still holds the previous row's message, so the exact comparison also
    // requires the parser to replace it and not add to it.
    EXPECT_FALSE(ParseCommandLine(args, {{"HOME", "/u"}}, &line, &error));
    EXPECT_EQ(error, message);
  }
}

TEST(CommandLine, ComputeTakesItsOptionsBeforeOrAfterItsName) {
  CommandLine line;
  std::string error;
  // The two --forms add up in the order given, across the command's name: a,TXSCHB and then 1 make
  // three entries. The small a is kept as typed.
  ASSERT_TRUE(ParseCommandLine({"--home", "/h", "--forms", "a,TXSCHB", "compute", "--write", "--extension", "M85",
                                "--format=json", "--forms", "1"},
                               {}, &line, &error))
      << error;
  EXPECT_EQ(line.Mode, Command::Compute);
  EXPECT_EQ(line.ComputeForms, (std::vector<std::string>{"a", "TXSCHB", "1"}));
  EXPECT_TRUE(line.Write);
  EXPECT_EQ(line.Extension, "M85");
  EXPECT_EQ(line.ReportFormat, "json");
  EXPECT_TRUE(line.Operands.empty());
  EXPECT_EQ(line.DriveDirectories.at('A'), "/h/A");
}

TEST(CommandLine, OnlyWhatUsesADriveNeedsAHome) {
  CommandLine line;
  std::string error;
  // Export of a file given by its path touches no drive, so an empty environment is enough.
  ASSERT_TRUE(ParseCommandLine({"export", "/x/MTX1040.M84"}, {}, &line, &error)) << error;
  EXPECT_EQ(line.Operands, std::vector<std::string>{"/x/MTX1040.M84"});
  // List reads drive A, but a directory given for A directly does instead of a home.
  ASSERT_TRUE(ParseCommandLine({"list", "1", "--drive", "A=/a"}, {}, &line, &error)) << error;
  EXPECT_EQ(line.DriveDirectories.at('A'), "/a");
  // The element type is spelled out because a loop over nested bare braces has no type to deduce.
  // The empty list is the program on the terminal, which needs a home as list does.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"list", "1"}, std::vector<std::string>{}}) {
    EXPECT_FALSE(ParseCommandLine(args, {}, &line, &error));
    EXPECT_EQ(error, "no home directory: give --home DIR or set QUILLBOX_HOME");
  }
}

TEST(CommandLine, EntryModeFromOptionThenEnvironment) {
  struct EntryCase {
    std::vector<std::string> args;
    std::string variable;
    EntryMode mode;
  };
  const EntryCase cases[] = {
      {{}, "", EntryMode::Classic},
      {{}, "replace", EntryMode::Replace},
      {{"--entry", "replace"}, "", EntryMode::Replace},
      {{"--entry=classic"}, "replace", EntryMode::Classic},
      {{"--entry", "replace"}, "classic", EntryMode::Replace},
      // The option wins, so a wrong variable does not matter then.
      {{"--entry", "classic"}, "bogus", EntryMode::Classic},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    std::map<std::string, std::string> env = {{"HOME", "/u"}};
    // An empty variable in the table means that QUILLBOX_ENTRY is absent from the map, not that it
    // is set to nothing.
    if (!c.variable.empty()) env["QUILLBOX_ENTRY"] = c.variable;
    ASSERT_TRUE(ParseCommandLine(c.args, env, &line, &error)) << error;
    EXPECT_EQ(line.Entry, c.mode) << c.variable;
  }

  CommandLine line;
  std::string error;
  EXPECT_FALSE(ParseCommandLine({"--entry", "overwrite"}, {{"HOME", "/u"}}, &line, &error));
  EXPECT_EQ(error, "option --entry needs classic or replace (got 'overwrite')");
  // The variable's value is matched by case, so Replace is refused, and the message names the
  // variable in place of an option.
  EXPECT_FALSE(ParseCommandLine({}, {{"HOME", "/u"}, {"QUILLBOX_ENTRY", "Replace"}}, &line, &error));
  EXPECT_EQ(error, "QUILLBOX_ENTRY needs classic or replace (got 'Replace')");
}

// A value each option of the table takes; a new option needs one here.
std::string SampleValue(const OptionDesc& option) {
  // The key is the name with its argument as the help shows it, because rows may share a name:
  // --format csv|json and --format text|json are separate entries. A value must differ from the
  // default in CommandLine, such as margin 1 against 3, or the sweep sees no change.
  static const std::map<std::string, std::string> samples = {
      {"--home DIR", "/elsewhere"},           {"--drive X", "b"},
      {"--drive X=DIR", "B=/floppy"},         {"--printer TARGET", "|lp"},
      {"--entry classic|replace", "replace"}, {"--format csv|json", "json"},
      {"--format text|json", "json"},         {"--extension EXT", "X01"},
      {"--layout work|irs", "irs"},           {"--margin N", "1"},
      {"--tax-adjustment AMOUNT", "-25"},     {"--forms KEYS", "a,TXSCHB"},
      {"--format returns|taxsim", "taxsim"},  {"--output json|csv", "csv"},
      {"--fields LIST", "1040:64,SE:24"},     {"--keep DIR", "/kept"},
  };
  // Only for options that take a value: Argument is null for a switch and must not be joined to a
  // string.
  auto it = samples.find(std::string(option.Name) + " " + option.Argument);
  if (it == samples.end()) ADD_FAILURE() << option.Name << " " << option.Argument << " has no sample value";
  return it == samples.end() ? "" : it->second;
}

// The words of a text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The words of a text with one blank between them.
std::string Collapsed(const std::string& text) {
  std::string words;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      blank = true;
      continue;
    }
    // A blank is only remembered when met and is written before the next word, so runs shrink to
    // one and blanks at either end vanish.
    if (blank && !words.empty()) words += ' ';
    blank = false;
    words += c;
  }
  return words;
}

// The lines of the usage that show a command and its options: from the
// command's own line to the next command's.
std::string SynopsisOf(const std::string& usage, const CommandDesc& command) {
  const std::string start = std::string("quillbox") + (command.Name[0] ? " " : "") + command.Name;
  std::string block;
  bool inside = false;
  size_t at = 0;
  while (at < usage.size()) {
    const size_t end = usage.find('\n', at);
    const std::string row = usage.substr(at, end - at);
    at = end + 1;
    // The synopsis ends at the first empty row, which keeps the help lines further down out of the
    // block.
    if (row.empty()) break;
    // The first row carries "usage: " before the program's name, so the search for the name starts
    // after those 7 characters.
    const size_t name = row.find_first_not_of(' ', row.rfind("usage: ", 0) == 0 ? 7 : 0);
    const bool commandLine = row.compare(name, 8, "quillbox") == 0;
    // The text after the name must be a blank or the row's end, so a name that merely begins a
    // longer one does not match. Rows that do not start with quillbox leave the state alone and so
    // stay with the command above them.
    if (commandLine)
      inside = row.compare(name, start.size(), start) == 0 &&
               (row.size() == name + start.size() || row[name + start.size()] == ' ');
    if (inside) block += row + "\n";
  }
  return block;
}

// Every option of the table parses for each command that takes it and
// changes what the command line says, in both spellings of a value; it is
// refused for every other command; and the usage shows it on the command's
// lines and gives its line of help.
TEST(CommandLine, EveryOptionOfTheTableParsesAndIsInTheHelp) {
  const std::string usage = UsageText();
  for (const OptionDesc& option : OptionTable()) {
    const std::string shown = std::string(option.Name) + (option.Argument ? std::string(" ") + option.Argument : "");
    SCOPED_TRACE(shown);
    // Its line of help: the option (and its other spelling), then its help
    // on the same line or the next; rows of one name each have their own.
    const std::string alias = option.Alias[0] ? std::string(", ") + option.Alias + " " : "";
    bool helped = false;
    for (size_t at = usage.find("\n  " + shown); at != std::string::npos && !helped;
         at = usage.find("\n  " + shown, at + 1)) {
      // The 3 counts the newline and two blanks before the option, so end is the character just
      // after it.
      const size_t end = at + 3 + shown.size();
      // That character must be a blank, a comma or a newline, which keeps --drive X from matching
      // the row of --drive X=DIR. Collapsing undoes the wrapping, and the help must then start
      // right after the alias: at 0 without one, at 5 after ", -h ".
      helped = std::string(" ,\n").find(usage[end]) != std::string::npos &&
               Collapsed(usage.substr(end)).find(Collapsed(option.Help)) == alias.size();
    }
    EXPECT_TRUE(helped) << usage;
    // All commands that take the name through any row. Only a command outside this set must refuse
    // the option.
    CommandSet owners = 0;
    for (const OptionDesc& row : OptionTable())
      if (std::string(row.Name) == option.Name) owners |= row.Commands;
    const std::string value = option.Argument ? SampleValue(option) : "";
    for (const CommandDesc& command : CommandTable()) {
      SCOPED_TRACE(command.Name[0] ? command.Name : "the program");
      // What the option needs stands with it and without it. An option that
      // stands in place of the operands, or needs one that does, is given
      // without them.
      const bool ownRow = (option.Commands & CommandBit(command.Mode)) != 0;
      const std::vector<std::string> needs = ownRow ? Words(option.Needs) : std::vector<std::string>{};
      int operands = ownRow && option.Operands >= 0 ? option.Operands : command.MinOperands;
      // When the needed option itself replaces the operands, its count applies: --extension of
      // export needs --return, so no file is given.
      for (const OptionDesc& row : OptionTable())
        if (!needs.empty() && needs[0] == row.Name && (row.Commands & CommandBit(command.Mode)) && row.Operands >= 0)
          operands = row.Operands;
      const bool inPlace = ownRow && option.Operands >= 0;
      std::vector<std::string> args, plainArgs;
      if (command.Name[0]) args.push_back(command.Name);
      plainArgs = args;
      for (int n = 0; n < operands; ++n) args.push_back("1");
      // The line without the option still has to parse, so an option that stands in place of
      // operands gives them back here: export 1 against export --return.
      for (int n = 0; n < (inPlace ? command.MinOperands : operands); ++n) plainArgs.push_back("1");
      args.insert(args.end(), needs.begin(), needs.end());
      plainArgs.insert(plainArgs.end(), needs.begin(), needs.end());
      const std::map<std::string, std::string> env = {{"HOME", "/u"}};
      CommandLine plain, given, inline_;
      std::string error;
      ASSERT_TRUE(ParseCommandLine(plainArgs, env, &plain, &error)) << error;
      std::vector<std::string> withOption = args;
      withOption.push_back(option.Name);
      if (option.Argument) withOption.push_back(value);
      if ((owners & CommandBit(command.Mode)) == 0) {
        EXPECT_FALSE(ParseCommandLine(withOption, env, &given, &error));
        EXPECT_NE(error.find("option " + std::string(option.Name) + " belongs to "), std::string::npos) << error;
        continue;
      }
      // Another row of the same name serves this command and is checked on its own turn.
      if ((option.Commands & CommandBit(command.Mode)) == 0) continue;
      ASSERT_TRUE(ParseCommandLine(withOption, env, &given, &error)) << error;
      // The plain line already holds what the option needs, so those words cannot account for the
      // difference.
      EXPECT_FALSE(given == plain);
      if (option.Argument) {
        std::vector<std::string> withInline = args;
        withInline.push_back(std::string(option.Name) + "=" + value);
        // Comparing whole command lines shows that --name=value and --name value leave every field
        // alike.
        ASSERT_TRUE(ParseCommandLine(withInline, env, &inline_, &error)) << error;
        EXPECT_TRUE(inline_ == given);
      }
      // The command's lines of the usage show it, or the first line does
      // for an option of every command.
      const CommandDesc& where = option.Commands == kEveryCommand ? CommandTable()[0] : command;
      EXPECT_NE(SynopsisOf(usage, where).find("[" + shown + "]"), std::string::npos) << SynopsisOf(usage, where);
    }
  }
  for (const CommandDesc& command : CommandTable()) EXPECT_NE(SynopsisOf(usage, command), "") << command.Name;
  for (size_t at = 0, end; at < usage.size(); at = end + 1) {
    end = usage.find('\n', at);
    // The newline is not counted, so 80 is the widest text a row may have.
    EXPECT_LE(end - at, 80u) << usage.substr(at, end - at);
  }
}

TEST(CommandLine, HelpAndVersion) {
  CommandLine line;
  std::string error;
  // No environment is given: help and version are answered without the home that the bare program
  // would otherwise need.
  ASSERT_TRUE(ParseCommandLine({"--help"}, {}, &line, &error));
  EXPECT_TRUE(line.ShowUsage);
  ASSERT_TRUE(ParseCommandLine({"compute", "-h"}, {}, &line, &error));
  EXPECT_TRUE(line.ShowUsage);
  ASSERT_TRUE(ParseCommandLine({"--version"}, {}, &line, &error));
  EXPECT_TRUE(line.ShowVersion);
}

}  // namespace
}  // namespace qb
