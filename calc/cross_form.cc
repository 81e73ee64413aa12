// The watch on the Common File amounts (none while the program runs).
#include "calc/cross_form.h"

namespace qb {

CommonFileWatch* CommonWatch = nullptr;

}  // namespace qb
