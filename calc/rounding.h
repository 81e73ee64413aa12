// Rounding of amounts to whole numbers where a rule asks for it: halves go
// to the even neighbour, as the integer conversion of the program's era did.
#pragma once

namespace qb {

// The whole number nearest to x; a value exactly halfway between two whole
// numbers goes to the even one (0.5 gives 0, 1.5 gives 2, -2.5 gives -2).
// Does not depend on the floating-point rounding mode in force.
double RoundHalfEven(double x);

}  // namespace qb
