// A file named by its path on the command line, read whole: the export
// and import commands take their files this way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qb {

// The bytes of the regular file at path: false when it is missing, not a
// regular file, larger than largest bytes or cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::uintmax_t largest, std::string* bytes);

}  // namespace qb
