// A file named by its path on the command line, read whole: the export
// and import commands take their files this way.
#include "shell/whole_file.h"

#include "platform/regular_file.h"

namespace qb {

std::string ReadWholeFile(const std::string& path, size_t largest, std::string* bytes) {
  const FileReadResult read = ReadRegularFile(path, largest, bytes);
  if (read.Ok()) return "";
  if (read.Fault == FileFault::Missing) return "no file " + path;
  return path + " " + FileFaultWords(read, largest);
}

}  // namespace qb
