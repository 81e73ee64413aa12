// Schedule D, capital gains and losses: its entry in the table of forms.
#include "forms/schedule_d.h"

#include "store/form_handlers.h"

namespace qb {

namespace {

// Line 44 ends the first page.
const ForcedBreak kScheduleDBreaks[] = {{.Line = 44}};

}  // namespace

const FormEntry kScheduleDEntry{
    .Slot = kScheduleDSlot,
    .Stem = "TXSCHD",
    .Title = "D  Schedule D",
    .SequenceNumber = 12,
    .Listing = GenericListing,
    .Change = GenericChange,
    .ForcedBreaks = kScheduleDBreaks,
};

}  // namespace qb
