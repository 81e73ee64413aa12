// Schedule A, itemized deductions: its calculation, its listing handler with
// the inner-column lines, and its entry in the table of forms.
#pragma once

#include <array>

#include "calc/form_work.h"
#include "forms/schedule_a_lines.h"
#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kScheduleASlot = 1;
extern const FormEntry kScheduleAEntry;

// The itemised lines of the five subtotals, first and last of each. Their
// amount stands in the inner (left) column, right after the first 34
// characters of the description.
struct ItemisedLines {
  int First;
  int Last;
};
constexpr std::array<ItemisedLines, 5> kItemisedLines = {{
    {schedule_a::kFirstOtherMedicalItemLine2c, schedule_a::kLastOtherMedicalItemLine2c},
    {schedule_a::kOtherTaxesItemLine9, schedule_a::kOtherTaxesItemLine9},
    {schedule_a::kFirstOtherInterestItemLine13, schedule_a::kLastOtherInterestItemLine13},
    {schedule_a::kFirstLargeContributionItemLine15b, schedule_a::kLastLargeContributionItemLine15b},
    {schedule_a::kFirstOtherMiscellaneousItemLine22, schedule_a::kLastOtherMiscellaneousItemLine22},
}};
// Every line of those ranges, in order.
constexpr std::array<int, 13> InnerColumnLines = [] {
  std::array<int, 13> lines{};
  size_t n = 0;
  for (const ItemisedLines& range : kItemisedLines)
    for (int line = range.First; line <= range.Last; ++line) lines.at(n++) = line;
  return lines;
}();
constexpr int kInnerColumnTextWidth = 34;

// The whole calculation on the given sheet: reads the adjusted gross income
// and the filing status from the Common File, posts the itemized deductions
// there.
void ComputeScheduleA(const FormWork& work);

// The listing handler of Schedule A: the title record prints the name
// heading; the inner-column lines are shown by the handler; every
// other line by its flags.
ListingStep ScheduleAListing(int& line);

}  // namespace qb
