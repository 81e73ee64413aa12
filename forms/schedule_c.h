// Schedule C, profit or loss from business: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleCSlot = 3;
extern const FormEntry kScheduleCEntry;

}  // namespace qb
