// Form 1040's calculation: filing status, exemptions, income, adjustments,
// deductions, tax, credits, payments, and the refund or amount owed, with
// the results it posts into the Common File for the other forms; and the
// form's entry in the table of forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kForm1040Slot = 11;
extern const FormEntry kForm1040Entry;

// Lines from this one on are 67-character text records: the signature and
// preparer area.
constexpr int kForm1040FirstTextLine = 112;
// The storage line of the tax adjustment that the listing asks for.
constexpr int kTaxAdjustmentLine = 119;

// Form 1040 sheet lines that the listing and the print onto the IRS form
// name as well as the calculation.
constexpr int kForm1040FirstStatusBox = 3;       // printed line 1 (single)
constexpr int kForm1040LastStatusBox = 7;        // printed line 5 (widow(er))
constexpr int kForm1040Exemptions = 21;          // printed line 6e
constexpr int kForm1040Dividends = 25;           // printed line 9a
constexpr int kForm1040Tax = 65;                 // printed line 38
constexpr int kForm1040DividendExclusion = 130;  // storage line, never listed

// The whole calculation, as the listing runs it at line 1: both halves
// below, one after the other.
void ComputeForm1040();

// The first steps: the filing status from the five boxes (posted into the
// Common File), its check, and the number of exemptions on line 21.
void ComputeForm1040StatusAndExemptions();
// The rest: the other forms' results, income, adjustments, deductions, the
// tax, credits, payments, refund or amount owed, and the Common File
// results. The listing prints the identity block between the two halves.
void ComputeForm1040Amounts();

}  // namespace qb
