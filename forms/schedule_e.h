// Schedule E, supplemental income: rent and royalty properties in three
// columns, partnership, estate or trust and S corporation rows, and the
// depreciation schedule; its calculation, which posts the total
// supplemental income into the Common File, and its entry in the table of
// forms.
#pragma once

#include "calc/form_work.h"
#include "forms/schedule_e_lines.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleESlot = 5;
extern const FormEntry kScheduleEEntry;

// The three groups of depreciation rows, one for each property: its rows
// run from the first to the line before its total.
namespace schedule_e {
struct DepreciationGroup {
  int FirstRow;
  int Total;
};
constexpr DepreciationGroup kDepreciationGroups[] = {{kFirstDepreciationRowA, kDepreciationTotalA},
                                                     {kFirstDepreciationRowB, kDepreciationTotalB},
                                                     {kFirstDepreciationRowC, kDepreciationTotalC}};
}  // namespace schedule_e

// The whole calculation on the given sheet, as the listing runs it before
// the title record; posts line 42 into the Common File.
void ComputeScheduleE(const FormWork& work);

}  // namespace qb
