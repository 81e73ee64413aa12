// Schedule D, capital gains and losses: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleDSlot = 4;
extern const FormEntry kScheduleDEntry;

}  // namespace qb
