// Text sources: supplied as they stand, with CR LF line ends.
#include "tools/generator.h"

namespace qb::gen {

bool CompileTextSource(const std::string& path, const std::string& text, std::vector<GeneratedFile>* out,
                       std::string* error) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.size() - 4);
  std::string bytes;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n')
      bytes += "\r\n";
    else
      bytes += c;
  }
  if (name.empty()) {
    *error = path + ": no file name";
    return false;
  }
  out->push_back({name, bytes});
  return true;
}

}  // namespace qb::gen
