// The files supplied with the program (help text, templates, first data
// files, tax table), built from data/ and embedded in the executable.
#pragma once

#include <cstddef>

#include "platform/disk.h"

namespace qb {

struct SuppliedFile {
  const char* Name;
  const unsigned char* Data;
  size_t Size;
};

extern const SuppliedFile kSuppliedFiles[];
extern const size_t kSuppliedFileCount;

// Writes every supplied file that is missing on the drive; a file the user
// already has is never overwritten. A drive that cannot be written is left
// as it is.
void InstallSuppliedFiles(Disk& disk, char drive);

}  // namespace qb
