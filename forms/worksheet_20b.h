// The worksheet for Form 1040 line 20b, unemployment compensation: its
// calculation, listing handler and entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kWorksheet20bSlot = 18;
extern const FormEntry kWorksheet20bEntry;

// The base amounts of the filing-status boxes: single, head of household,
// widow(er) or living apart (boxes 2 and 5), and a joint return (box 3).
constexpr double kUnemploymentBaseSingle = 12000;
constexpr double kUnemploymentBaseJoint = 18000;

// The taxable unemployment compensation: the box check, the base amount in
// line 8, the income and the adjustments from Form 1040 (Common File) in
// lines 4 and 6, the sums, half of what lies above the base amount (line
// 10) and the smaller of that and the compensation (line 11). Posts the
// compensation received, its taxable part and the repayment for Form 1040
// when some is taxable, zeros when none is.
void ComputeWorksheet20b(const FormWork& work);

// The title record: the name heading; the box lines with their marks;
// every other line by its flags.
ListingStep Worksheet20bListing(int& line);

}  // namespace qb
