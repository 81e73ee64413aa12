// The worksheet for Form 1040 line 20b, unemployment compensation: its entry in the table of forms.
#include "forms/worksheet_20b.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kWorksheet20bEntry{
    .Slot = kWorksheet20bSlot,
    .Stem = "TXWS20B",
    .Title = "8  WS line 20b",
    .SequenceNumber = 0,
    .Listing = GenericListing,
    .Change = GenericChange,
};

}  // namespace qb
