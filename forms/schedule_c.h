// Schedule C, profit or loss from business: its calculation (cost of goods
// sold, gross profit, deductions and the net profit or loss it posts for
// Form 1040), its listing with the packed check-box rows and yes/no lines,
// its change handler, and its entry in the table of forms.
#pragma once

#include <string>

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleCSlot = 3;
extern const FormEntry kScheduleCEntry;

// The whole calculation on the given sheet; posts the net profit or loss
// (line 32, a loss kept negative) into the Common File.
void ComputeScheduleC(const FormWork& work);

// The row that packs the three check boxes of item E or F, from the first
// of them: the fixed texts with the boxes' marks between them.
std::string ScheduleCBoxRow(int firstLine);

ListingStep ScheduleCListing(int& line);
ChangeStep ScheduleCChange(int line);

}  // namespace qb
