// A home's drives for the program and its commands: the drives' folders
// made where they are missing, the supplied files written onto drive A,
// and quillbox init, which does only that.
#pragma once

#include <ostream>

#include "shell/command_line.h"

namespace qb {

class DirectoryDisk;

// Sets the drives of the command line on the disk. The program makes every
// drive's folder that is missing, a command that uses drive A that drive's;
// both then write the supplied files missing on drive A. A folder or file
// that cannot be made is left to the reader that needs it to report.
void SetUpDrives(const CommandLine& line, DirectoryDisk& disk);

// quillbox init: makes every drive's folder that is missing and writes the
// supplied files missing on drive A, one line on out for each file written
// or one line that nothing was missing. Returns 0 when done, 1 when drive A
// or one of the files could not be written (one line on err for each).
int InitHome(const CommandLine& line, DirectoryDisk& disk, std::ostream& out, std::ostream& err);

}  // namespace qb
