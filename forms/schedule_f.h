// Schedule F, farm income and expenses: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleFSlot = 6;
extern const FormEntry kScheduleFEntry;

}  // namespace qb
