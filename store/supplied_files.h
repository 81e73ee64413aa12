// The files supplied with the program (help text, templates, first data
// files, tax table), built from data/ and embedded in the executable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disk.h"
#include "platform/run_error.h"

namespace qb {

struct SuppliedFile {
  const char* Name;
  const unsigned char* Data;
  size_t Size;
};

extern const SuppliedFile kSuppliedFiles[];
extern const size_t kSuppliedFileCount;

// The bytes of the supplied file of the name; empty when there is none.
std::string SuppliedFileBytes(std::string_view name);

// What an install did: the names written, in the order of the supplied
// files, and those that could not be written with the failure.
struct SuppliedFilesWritten {
  bool DriveReady = false;
  std::vector<std::string> Written;
  std::vector<std::pair<std::string, RunError>> Failed;
};

// Writes every supplied file whose name has no directory entry on the
// drive, in any case; an entry the user already has, even one that cannot
// be read, is never overwritten. A drive that cannot be written is left as
// it is.
SuppliedFilesWritten InstallSuppliedFiles(Disk& disk, char drive);

}  // namespace qb
