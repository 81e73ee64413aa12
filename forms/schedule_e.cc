// Schedule E, supplemental income: its entry in the table of forms.
#include "forms/schedule_e.h"

#include "store/form_handlers.h"

namespace qb {

namespace {

const ForcedBreak kScheduleEBreaks[] = {{.Line = 52}};

}  // namespace

const FormEntry kScheduleEEntry{
    .Slot = kScheduleESlot,
    .Stem = "TXSCHE",
    .Title = "E  Schedule E",
    .SequenceNumber = 13,
    .Listing = GenericListing,
    .Change = GenericChange,
    .ForcedBreaks = kScheduleEBreaks,
};

}  // namespace qb
