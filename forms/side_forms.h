// The Order Form and the Appraisal Form: read-only text forms, with their
// entries in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kOrderFormSlot = 15;
constexpr FormIndex kAppraisalFormSlot = 16;
extern const FormEntry kOrderFormEntry;
extern const FormEntry kAppraisalFormEntry;

}  // namespace qb
