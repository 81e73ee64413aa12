// Schedule G, income averaging: the qualifying test and the averaged tax posted
// for Form 1040, and the form's entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleGSlot = 7;
extern const FormEntry kScheduleGEntry;

// Averageable income at or below this does not qualify.
constexpr double kAveragingThreshold = 3000;

// Computes the given sheet of Schedule G from its entered lines, Common File
// amounts 11 (taxable income) and 12 (filing status) and the work's answer
// to the bypass question, and posts the tax (0 when the taxpayer does not
// qualify) into Common File amount 25.
void ComputeScheduleG(const FormWork& work);

// The title record: the name heading; every other line by its flags.
ListingStep ScheduleGListing(int& line);

}  // namespace qb
