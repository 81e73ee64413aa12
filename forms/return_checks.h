// The checks across the forms of a return: each a short rule over the
// sheets of the forms it needs and the words of its warning. A warning
// never changes a figure.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

// The sheet of each form a check may look at, by slot; null for a form that
// is not in memory or not part of the return.
using SheetLookup = std::array<const SheetRecord*, kFormSlots + 1>;

struct CheckWarning {
  FormIndex Form = 0;  // the form the warning is about
  std::string Text;
};

// The warnings of every check whose forms are all in the lookup.
std::vector<CheckWarning> CheckReturn(const SheetLookup& sheets, const SheetRecord& common);

}  // namespace qb
