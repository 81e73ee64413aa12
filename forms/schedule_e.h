// Schedule E, supplemental income: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleESlot = 5;
extern const FormEntry kScheduleEEntry;

}  // namespace qb
