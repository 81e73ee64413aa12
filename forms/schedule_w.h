// Schedule W, deduction for a married couple when both work: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleWSlot = 9;
extern const FormEntry kScheduleWEntry;

}  // namespace qb
