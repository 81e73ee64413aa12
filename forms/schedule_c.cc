// Schedule C, profit or loss from business: its entry in the table of forms.
#include "forms/schedule_c.h"

#include "calc/cross_form.h"
#include "store/form_handlers.h"

namespace qb {

namespace {

// The IRS layout breaks after line 53, the work layout after line 49.
const ForcedBreak kScheduleCBreaks[] = {{.Line = 53, .Layout = InLayout::Irs}, {.Line = 49, .Layout = InLayout::Work}};

}  // namespace

const FormEntry kScheduleCEntry{
    .Slot = kScheduleCSlot,
    .Stem = "TXSCHC",
    .Title = "C  Schedule C",
    .SequenceNumber = 9,
    .Listing = GenericListing,
    .Change = GenericChange,
    .ForcedBreaks = kScheduleCBreaks,
    .NameHeadingLine = kCommonScheduleCNameLine,
};

}  // namespace qb
