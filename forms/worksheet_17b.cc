// The worksheet for Form 1040 line 17b, other pensions and annuities: its entry in the table of forms.
#include "forms/worksheet_17b.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kWorksheet17bEntry{
    .Slot = kWorksheet17bSlot,
    .Stem = "TXWS17B",
    .Title = "7  WS line 17b",
    .SequenceNumber = 0,
    .Listing = GenericListing,
    .Change = GenericChange,
};

}  // namespace qb
