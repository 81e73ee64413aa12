// The worksheet for Form 1040 line 20b, unemployment compensation: its entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kWorksheet20bSlot = 18;
extern const FormEntry kWorksheet20bEntry;

}  // namespace qb
