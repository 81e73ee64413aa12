// The table of checks across the forms of a return.
#include "forms/return_checks.h"

namespace qb {

std::vector<CheckWarning> CheckReturn(const SheetLookup&, const SheetRecord&) { return {}; }

}  // namespace qb
