// Form 4562, depreciation and amortization: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kForm4562Slot = 13;
extern const FormEntry kForm4562Entry;

}  // namespace qb
