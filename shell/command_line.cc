// The command line: --home, --drive X=DIR, --printer TARGET, --help, --version.
#include "shell/command_line.h"

#include <cctype>

namespace qb {

const char* const kUsageText =
    "usage: quillbox [--home DIR] [--drive X=DIR]... [--printer TARGET] [--help] [--version]\n"
    "  --home DIR       where drives A, B and C live (HOME/A, HOME/B, HOME/C)\n"
    "  --drive X=DIR    use DIR as drive X (A, B or C)\n"
    "  --printer TARGET printer output: a file appended to (default HOME/LPT1.PRN),\n"
    "                   or |COMMAND to pipe each listing to a command\n"
    "  --help           show this text\n"
    "  --version        show the program version\n";
const char* const kVersionText = "QUILLBOX Version 84.84C 15 January 1985 (rev 2/8/85)\n";

namespace {

std::string Lookup(const std::map<std::string, std::string>& env, const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? "" : it->second;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment, CommandLine* out,
                      std::string* error) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool has_inline = false;
    if (arg.rfind("--", 0) == 0) {
      size_t eq = arg.find('=');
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
      if (has_inline) return true;
      if (i + 1 >= args.size()) {
        *error = std::string("option ") + option + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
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
      if (value.empty() || value == "|") {
        *error = "option --printer needs a file or |command";
        return false;
      }
      line.PrinterTarget = value;
    } else if (arg == "--drive") {
      if (!take_value("--drive")) return false;
      char letter = value.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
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

  if (line.Home.empty()) line.Home = Lookup(environment, "QUILLBOX_HOME");
  if (line.Home.empty() && !Lookup(environment, "XDG_DATA_HOME").empty())
    line.Home = Lookup(environment, "XDG_DATA_HOME") + "/quillbox";
  if (line.Home.empty() && !Lookup(environment, "HOME").empty())
    line.Home = Lookup(environment, "HOME") + "/.local/share/quillbox";
  if (line.Home.empty() && !line.ShowUsage && !line.ShowVersion) {
    *error = "no home directory: give --home DIR or set QUILLBOX_HOME";
    return false;
  }
  for (char letter : {'A', 'B', 'C'})
    if (!line.DriveDirectories.count(letter)) line.DriveDirectories[letter] = line.Home + "/" + letter;
  if (line.PrinterTarget.empty()) line.PrinterTarget = line.Home + "/LPT1.PRN";
  *out = line;
  return true;
}

}  // namespace qb
