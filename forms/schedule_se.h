// Schedule SE, self-employment tax: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleSESlot = 8;
extern const FormEntry kScheduleSEEntry;

}  // namespace qb
