// Installs the supplied files on a drive when they are missing there.
#include "store/supplied_files.h"

#include <string>

#include "platform/run_error.h"

namespace qb {

std::string SuppliedFileBytes(std::string_view name) {
  for (size_t i = 0; i < kSuppliedFileCount; ++i) {
    const SuppliedFile& file = kSuppliedFiles[i];
    if (name == file.Name && file.Data != nullptr)
      return std::string(reinterpret_cast<const char*>(file.Data), file.Size);
  }
  return std::string();
}

SuppliedFilesWritten InstallSuppliedFiles(Disk& disk, char drive) {
  SuppliedFilesWritten done;
  done.DriveReady = disk.DriveReady(drive);
  if (!done.DriveReady) return done;
  for (size_t i = 0; i < kSuppliedFileCount; ++i) {
    const SuppliedFile& f = kSuppliedFiles[i];
    // Any entry of the name, whatever its case and whether or not it can be
    // read, is the user's: a file that cannot be opened, a directory or a
    // symbolic link stays as it is, and its reader reports it.
    if (f.Data == nullptr || disk.EntryExists(drive, f.Name)) continue;
    try {
      disk.WriteFile(drive, f.Name, SuppliedFileBytes(f.Name));
      done.Written.push_back(f.Name);
    } catch (const RunError& error) {
      // A drive that cannot be written keeps what it has; the program
      // reports the missing file when it needs it.
      done.Failed.emplace_back(f.Name, error);
    }
  }
  return done;
}

}  // namespace qb
