// The worksheet for Form 1040 line 17b, other pensions and annuities: its
// calculation, listing handler and entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kWorksheet17bSlot = 17;
extern const FormEntry kWorksheet17bEntry;

// On the given sheet: line 3 = line 1 - line 2 (the cost not yet
// recovered), line 6 = line 4 - line 5 (the taxable amount); posts the total received (line 4) and the
// taxable amount into the Common File for Form 1040 lines 17a and 17b.
void ComputeWorksheet17b(const FormWork& work);

// The title record: the name heading; every other line by its flags.
ListingStep Worksheet17bListing(int& line);

}  // namespace qb
