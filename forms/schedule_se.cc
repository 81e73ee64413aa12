// Schedule SE, self-employment tax: its entry in the table of forms.
#include "forms/schedule_se.h"

#include "calc/cross_form.h"
#include "store/form_handlers.h"

namespace qb {

const FormEntry kScheduleSEEntry{
    .Slot = kScheduleSESlot,
    .Stem = "TXSCHSE",
    .Title = "S  Schedule SE",
    .SequenceNumber = 18,
    .Listing = GenericListing,
    .Change = GenericChange,
    .NameHeadingLine = kCommonScheduleSENameLine,
    .NameHeadingWithMethod = true,
};

}  // namespace qb
