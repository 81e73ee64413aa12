// Schedule F, farm income and expenses: the cash method (the resale table,
// the income lines, the deductions) and the accrual method (the inventory
// table in property columns, the income lines, the same deductions); its
// calculation, which posts the farm's net profit or loss into the Common
// File, and its entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "forms/schedule_f_lines.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleFSlot = 6;
extern const FormEntry kScheduleFEntry;

// The Common File's method of accounting for Schedule F.
constexpr double kCashMethod = 1;
constexpr double kAccrualMethod = 2;

// The whole calculation on the given sheet, as the listing runs it before
// the title record; reads the method and posts the net profit or loss into
// the Common File.
void ComputeScheduleF(const FormWork& work);

}  // namespace qb
