// The filing status a Common File figure stands for and the amounts of the
// status table.
#include "calc/filing_status.h"

#include <cstddef>

namespace qb {

FilingStatus FilingStatusOf(double figure) {
  for (int status = 1; status < static_cast<int>(kFilingStatusAmounts.size()); ++status)
    if (figure == status) return static_cast<FilingStatus>(status);
  return FilingStatus::None;
}

double FigureOf(FilingStatus status) { return static_cast<int>(status); }

bool IsWithinFilingStatuses(double figure) {
  return figure >= FigureOf(FilingStatus::Single) && figure <= FigureOf(FilingStatus::Widow);
}

const FilingStatusAmounts& AmountsOf(FilingStatus status) { return kFilingStatusAmounts[static_cast<size_t>(status)]; }

double ZeroBracketAmountOf(FilingStatus status, double withoutStatus) {
  return status == FilingStatus::None ? withoutStatus : AmountsOf(status).ZeroBracketAmount;
}

}  // namespace qb
