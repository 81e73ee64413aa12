// The Order Form and the Appraisal Form: their entries in the table of forms.
#include "forms/side_forms.h"

#include "store/form_handlers.h"

namespace qb {

const FormEntry kOrderFormEntry{
    .Slot = kOrderFormSlot,
    .Stem = "TXORDRF",
    .Title = "5  Order Form",
    .Listing = GenericListing,
    .Change = GenericChange,
    // Its later pages start with an empty line instead of the title lines.
    .HeaderTitle = TitleStyle::EmptyLine,
    .ReadOnly = true,
};

const FormEntry kAppraisalFormEntry{
    .Slot = kAppraisalFormSlot,
    .Stem = "TXAPVAL",
    .Title = "6  Appr'l Form",
    .Listing = GenericListing,
    .Change = GenericChange,
    .ReadOnly = true,
};

}  // namespace qb
