// Schedule A, itemized deductions: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleASlot = 1;
extern const FormEntry kScheduleAEntry;

}  // namespace qb
