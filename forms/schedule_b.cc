// Schedule B, interest and dividend income: its entry in the table of forms.
#include "forms/schedule_b.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kScheduleBEntry{
    .Slot = kScheduleBSlot,
    .Stem = "TXSCHB",
    .Title = "B  Schedule B",
    .SequenceNumber = 8,
    .Listing = GenericListing,
    .Change = GenericChange,
};

}  // namespace qb
