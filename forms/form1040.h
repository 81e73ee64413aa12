// Form 1040's calculation: filing status, exemptions, income, adjustments,
// deductions, tax, credits, payments, and the refund or amount owed, with
// the results it posts into the Common File for the other forms; and the
// form's entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "forms/form1040_lines.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kForm1040Slot = 11;
extern const FormEntry kForm1040Entry;

// The whole calculation in the order of its steps: the filing status
// (posted into the Common File) and its check, the exemptions, the other
// forms' results, income, adjustments, deductions, the tax, credits,
// payments, refund or amount owed, and the Common File results. The work's
// listing part (the identity block) is shown after the exemptions.
void ComputeForm1040(const FormWork& work);

}  // namespace qb
