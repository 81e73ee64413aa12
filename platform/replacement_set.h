// Several files replaced as one: every new file is written in full beside
// its target under a hidden name, and only when all of them are ready are
// they renamed over their targets, with the signals that end a program
// held from the first rename to the last.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replacement_file.h"

namespace qb {

// What stands at the path a new file is to take.
enum class ReplacementTarget {
  Absent,          // nothing: the new file is created
  Replaceable,     // a regular file that may be written
  NotRegular,      // a directory, a named pipe, a device
  WriteProtected,  // a file without write permission, or not ours to write
  Unreachable,     // the path cannot be looked at (errno in *err)
};
// Looks at the path (following a final link, as the rename replaces the
// link and the file it names is what was read); *st holds what is there.
ReplacementTarget CheckReplacementTarget(const std::string& path, struct stat* st, int* err);

class ReplacementSet {
 public:
  ReplacementSet() = default;
  // Removes the new files that have not taken their targets' places.
  ~ReplacementSet() = default;
  ReplacementSet(const ReplacementSet&) = delete;
  ReplacementSet& operator=(const ReplacementSet&) = delete;

  // A new file for the target (a path in the directory), created under the
  // hidden name of NAME (see ReplacementFile::Create); the caller writes
  // and flushes it. The set keeps it. Null with the errno in *err when it
  // cannot be created.
  ReplacementFile* Add(const std::string& directory, std::string_view name, const std::string& target, mode_t mode,
                       int* err);
  // Renames every new file over its target, in the order added. Returns 0,
  // or the errno of the first rename that failed with its place in the
  // order in *failed: the targets before it are replaced, the new files
  // after it removed.
  int ReplaceAll(size_t* failed);

 private:
  struct Entry {
    std::unique_ptr<ReplacementFile> File;
    std::string Target;
  };
  std::vector<Entry> entries_;
};

}  // namespace qb
