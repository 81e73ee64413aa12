// Form 2441, credit for child and dependent care expenses: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kForm2441Slot = 12;
extern const FormEntry kForm2441Entry;

}  // namespace qb
