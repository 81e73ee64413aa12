// Schedule W, deduction for a married couple when both work: its two-column rows,
// the deduction posted for Form 1040, and the form's entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleWSlot = 9;
extern const FormEntry kScheduleWEntry;

// The smaller qualified earned income counts up to this.
constexpr double kMarriedCoupleLimit = 30000;

// Computes the given sheet of Schedule W from its two-column rows (column
// (a), the taxpayer's, packed into the description; column (b), the
// spouse's, the line's amount) and posts the deduction into Common File
// amount 23.
void ComputeScheduleW(const FormWork& work);

// The title record: the name heading; the rows with two columns as
// two-amount lines, the first under a column heading; every other line by
// its flags.
ListingStep ScheduleWListing(int& line);
// The rows with two columns have their own entry screen; every other line
// by its flags.
ChangeStep ScheduleWChange(int line);

}  // namespace qb
