// The worksheet for Form 1040 line 21b, social security benefits: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kWorksheet21bSlot = 19;
extern const FormEntry kWorksheet21bEntry;

}  // namespace qb
