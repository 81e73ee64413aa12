// Form 2441, credit for child and dependent care expenses: its entry in the table of forms.
#include "forms/form2441.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kForm2441Entry{
    .Slot = kForm2441Slot,
    .Stem = "TX2441",
    .Title = "2  Form 2441",
    .SequenceNumber = 23,
    .Listing = GenericListing,
    .Change = GenericChange,
};

}  // namespace qb
