// Schedule G, income averaging: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleGSlot = 7;
extern const FormEntry kScheduleGEntry;

}  // namespace qb
