// The Forms and Schedules menu: chooses the current form.
#pragma once

#include "shell/program.h"

namespace qb {

// Draws the menu, takes a key and says where the program goes next.
NextStep FormsMenu();

}  // namespace qb
