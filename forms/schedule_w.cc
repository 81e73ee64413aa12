// Schedule W, deduction for a married couple when both work: its entry in the table of forms.
#include "forms/schedule_w.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kScheduleWEntry{
    .Slot = kScheduleWSlot,
    .Stem = "TXSCHW",
    .Title = "W  Schedule W",
    .SequenceNumber = 20,
    .Listing = GenericListing,
    .Change = GenericChange,
};

}  // namespace qb
