// The command line: where HOME, the drives and the printer are.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qb {

struct CommandLine {
  std::string Home;
  std::map<char, std::string> DriveDirectories;  // A, B, C
  std::string PrinterTarget;                     // a file, or "|command"
  bool ShowUsage = false;
  bool ShowVersion = false;
};

// Reads the arguments (without the program name) and the environment
// lookup; fills the drives and the printer from HOME where not given. On a
// bad option or value: false and a one-line message.
bool ParseCommandLine(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment, CommandLine* out,
                      std::string* error);

extern const char* const kUsageText;
extern const char* const kVersionText;

}  // namespace qb
