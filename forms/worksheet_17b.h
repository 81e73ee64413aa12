// The worksheet for Form 1040 line 17b, other pensions and annuities: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kWorksheet17bSlot = 17;
extern const FormEntry kWorksheet17bEntry;

}  // namespace qb
