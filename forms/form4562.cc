// Form 4562, depreciation and amortization: its entry in the table of forms.
#include "forms/form4562.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kForm4562Entry{
    .Slot = kForm4562Slot,
    .Stem = "TX4562",
    .Title = "4  Form 4562",
    .SequenceNumber = 67,
    .Listing = GenericListing,
    .Change = GenericChange,
};

}  // namespace qb
