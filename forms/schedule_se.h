// Schedule SE, self-employment tax by the regular or the optional method, posted
// for Form 1040, and the form's entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleSESlot = 8;
extern const FormEntry kScheduleSEEntry;

// The Common File's method answers (amount 8).
constexpr double kRegularMethod = 1;
constexpr double kOptionalMethod = 2;

// Computes the given sheet of Schedule SE by the method of Common File
// amount 8 (the optional method only for 2) and, when the net earnings are
// above the threshold, posts the tax into Common File amount 22.
void ComputeScheduleSE(const FormWork& work);

// The title record: the method suffix and the name heading; the exemption
// box as a check box; line 14 with the rate after its description; every
// other line by its flags.
ListingStep ScheduleSEListing(int& line);
// The exemption box is a check box; every other line by its flags.
ChangeStep ScheduleSEChange(int line);

}  // namespace qb
