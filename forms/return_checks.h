// The checks across the forms of a return: each a short rule over the
// sheets of the forms it needs and the words of its warning. A warning
// never changes a figure.
#pragma once

#include <array>
#include <span>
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

struct ReturnCheck {
  const char* Rule;
  // The forms whose sheets the rule reads (besides the Common File); it is
  // tried only when all of them are there.
  std::array<FormIndex, 2> Needs;
  // The rule reads other forms' sheets when they are there, so it is tried
  // on the whole return only, never on one form in memory.
  bool WholeReturnOnly;
  bool (*Fires)(const SheetLookup& sheets, const SheetRecord& common);
  const char* Words;
};

// The one table of checks.
std::span<const ReturnCheck> ReturnChecks();

// The warnings of every check whose forms are all in the lookup.
std::vector<CheckWarning> CheckReturn(const SheetLookup& sheets, const SheetRecord& common);

// The warnings that one listed form allows with only its own sheet in
// memory (with the Common File); WarningsOfListedForm uses the form sheet.
std::vector<std::string> WarningsAfterListing(FormIndex listed, const SheetRecord& sheet, const SheetRecord& common);
std::vector<std::string> WarningsOfListedForm(FormIndex listed);

}  // namespace qb
