// Rounding to whole numbers with halves to even.
#include "calc/rounding.h"

#include <cmath>

namespace qb {

double RoundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  const double below = std::floor(x);
  const double fraction = x - below;
  double whole = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2) != 0)) whole = below + 1;
  // -0.4 rounds to 0, not to -0, so that no caller sees a negative zero.
  return whole == 0 ? 0.0 : whole;
}

}  // namespace qb
