// The failures of files and devices said in words, for the one line that
// the commands for scripts print on standard error.
#pragma once

#include <string>

#include "platform/run_error.h"

namespace qb {

// What failed and how: "standard output: no space left on the device", or
// the reason the error gives in words ("return.pdf is read-only").
std::string RunErrorInWords(const RunError& error);

}  // namespace qb
