// Form sources: one line record per line of a form's data file and template.
#include "tools/generator.h"

namespace qb::gen {

bool CompileFormSource(const std::string&, const std::string&, std::vector<GeneratedFile>*,
                       std::string*) {
  return true;
}

}  // namespace qb::gen
