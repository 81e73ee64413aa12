// Schedule B, interest and dividend income: its calculation, its listing and
// change handlers with the two yes/no questions, and its entry.
#pragma once

#include "calc/form_work.h"
#include "forms/schedule_b_lines.h"
#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kScheduleBSlot = 2;
extern const FormEntry kScheduleBEntry;

// The whole calculation on the given sheet: posts the interest, the
// dividends and the capital gain distributions into the Common File and
// compares the distributions with Schedule D's.
void ComputeScheduleB(const FormWork& work);

// The title record prints the name heading; the two questions are yes/no
// boxes; every other line is shown by its flags.
ListingStep ScheduleBListing(int& line);
// The two questions are answered yes or no; every other line is changed by
// its flags.
ChangeStep ScheduleBChange(int line);

}  // namespace qb
