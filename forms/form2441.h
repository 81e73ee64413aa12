// Form 2441, credit for child and dependent care expenses: the credit from
// the expenses, the earned incomes and the percentage table, posted into the
// Common File for Form 1040; its handlers and its entry in the table of
// forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kForm2441Slot = 12;
extern const FormEntry kForm2441Entry;

// The caps on the expenses: one qualifying person, more than one.
constexpr double kCareExpenseCapOne = 2400;
constexpr double kCareExpenseCapMore = 4800;

// The whole calculation on the given sheet: the table stored, the expenses
// capped, the credit percentage of the adjusted gross income that Form
// 1040 last posted, and the credit posted into the Common File.
void ComputeForm2441(const FormWork& work);

ListingStep Form2441Listing(int& line);
ChangeStep Form2441Change(int line);

}  // namespace qb
