// Amount text (to be completed).
#include "console/amount.h"

namespace qb {

std::string FormatAmount(double, int) { return ""; }
double ReadAmount(std::string_view) { return 0; }
std::string MaskAmount(double) { return ""; }
std::string MaskAmountNarrow(double) { return ""; }

}  // namespace qb
