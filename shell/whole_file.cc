// A file named by its path on the command line, read whole: the export
// and import commands take their files this way.
#include "shell/whole_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace qb {

bool ReadWholeFile(const std::filesystem::path& path, std::uintmax_t largest, std::string* bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > largest) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

}  // namespace qb
