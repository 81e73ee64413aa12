// The worksheet for Form 1040 line 21b, social security benefits: its entry in the table of forms.
#include "forms/worksheet_21b.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kWorksheet21bEntry{
    .Slot = kWorksheet21bSlot,
    .Stem = "TXWS21B",
    .Title = "9  WS line 21b",
    .SequenceNumber = 0,
    .Listing = GenericListing,
    .Change = GenericChange,
};

}  // namespace qb
