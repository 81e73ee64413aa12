// Schedule F, farm income and expenses: its entry in the table of forms.
#include "forms/schedule_f.h"

#include "calc/cross_form.h"
#include "store/form_handlers.h"

namespace qb {

namespace {

const ForcedBreak kScheduleFBreaks[] = {{.Line = 47}, {.Line = 93}};

}  // namespace

const FormEntry kScheduleFEntry{
    .Slot = kScheduleFSlot,
    .Stem = "TXSCHF",
    .Title = "F  Schedule F",
    .SequenceNumber = 14,
    .Listing = GenericListing,
    .Change = GenericChange,
    .ForcedBreaks = kScheduleFBreaks,
    .NameHeadingLine = kCommonScheduleFNameLine,
    .NameHeadingWithMethod = true,
};

}  // namespace qb
