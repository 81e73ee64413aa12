// The worksheet for Form 1040 line 21b, social security benefits: its
// calculation, listing handler and entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kWorksheet21bSlot = 19;
extern const FormEntry kWorksheet21bEntry;

// The base amounts of the filing-status boxes: single, head of household,
// widow(er) or living apart (boxes 2 and 5), and a joint return (box 3).
constexpr double kBenefitsBaseSingle = 25000;
constexpr double kBenefitsBaseJoint = 32000;

// The taxable social security benefits: the box check, the base amount in
// line 8, half the benefits (line 2), the income and the adjustments from
// Form 1040 (Common File) in lines 3 and 6, the sums, half of what lies
// above the base amount (line 10) and the smaller of that and half the
// benefits (line 11). Posts the benefits, their taxable part and the
// tax-exempt interest (line 4) for Form 1040.
void ComputeWorksheet21b(const FormWork& work);

// The title record: the name heading; the box lines with their marks;
// every other line by its flags.
ListingStep Worksheet21bListing(int& line);

}  // namespace qb
