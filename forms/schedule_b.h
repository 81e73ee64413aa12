// Schedule B, interest and dividend income: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleBSlot = 2;
extern const FormEntry kScheduleBEntry;

}  // namespace qb
