// The failures of files and devices said in words, for the one line that
// the commands for scripts print on standard error.
#pragma once

#include <ostream>
#include <string>

#include "platform/run_error.h"

namespace qb {

// What failed and how: "MTXCOMN .M84 on drive A is write-protected",
// "standard output: no space left on the device", or the reason the error
// gives in words ("return.pdf is read-only"). Every error number has its
// words; none is given as a bare number.
std::string RunErrorInWords(const RunError& error);

// "cannot write to standard output: " and the reason for the errno of the
// failed write ("nothing reads the pipe any more").
std::string StandardOutputFailure(int err);

// Writes a command's whole output to out (standard output) and flushes it:
// false, with one line on err in words, when it could not be written (a
// full device, a closed output, a pipe whose reader has gone).
bool WriteCommandOutput(const std::string& text, std::ostream& out, std::ostream& err);

}  // namespace qb
