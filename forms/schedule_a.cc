// Schedule A, itemized deductions: its entry in the table of forms.
#include "forms/schedule_a.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kScheduleAEntry{
    .Slot = kScheduleASlot,
    .Stem = "TXSCHA",
    .Title = "A  Schedule A",
    .SequenceNumber = 7,
    .Listing = GenericListing,
    .Change = GenericChange,
    .PageLength = 59,
    .WorkHeaderLines = 3,
};

}  // namespace qb
