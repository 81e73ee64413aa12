// A file named by its path on the command line, read whole: the export
// and import commands take their files this way.
#pragma once

#include <cstddef>
#include <string>

namespace qb {

// Reads the regular file at path into bytes in one open (a named pipe put
// in its place never holds the command). Returns empty when done, else what
// is wrong in a sentence that names the file: "in.csv is larger than 4
// MiB", "no file in.csv", "in.csv is a named pipe, not a file".
std::string ReadWholeFile(const std::string& path, size_t largest, std::string* bytes);

}  // namespace qb
