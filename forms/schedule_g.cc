// Schedule G, income averaging: its entry in the table of forms.
#include "forms/schedule_g.h"

#include "calc/tax_questions.h"
#include "store/form_handlers.h"

namespace qb {

namespace {

// Every page asks whether the tax calculations are bypassed; Esc ends the
// listing.
HeaderAnswer AskBypassBeforePage(int) {
  return AskBypassTaxCalculation() ? HeaderAnswer::EndListing : HeaderAnswer::GoOn;
}

}  // namespace

const FormEntry kScheduleGEntry{
    .Slot = kScheduleGSlot,
    .Stem = "TXSCHG",
    .Title = "G  Schedule G",
    .SequenceNumber = 16,
    .Listing = GenericListing,
    .Change = GenericChange,
    .AskBeforePage = AskBypassBeforePage,
};

}  // namespace qb
