// Form 1040's calculation: filing status, exemptions, income, adjustments,
// deductions, tax, credits, payments, and the refund or amount owed, with
// the results it posts into the Common File for the other forms; and the
// form's entry in the table of forms.
#pragma once

#include "forms/form1040_lines.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kForm1040Slot = 11;
extern const FormEntry kForm1040Entry;

// The whole calculation, as the listing runs it at the title record: both
// halves
// below, one after the other.
void ComputeForm1040();

// The first steps: the filing status from the five boxes (posted into the
// Common File), its check, and the number of exemptions on line 6e.
void ComputeForm1040StatusAndExemptions();
// The rest: the other forms' results, income, adjustments, deductions, the
// tax, credits, payments, refund or amount owed, and the Common File
// results. The listing prints the identity block between the two halves.
void ComputeForm1040Amounts();

}  // namespace qb
