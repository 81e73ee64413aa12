// The worksheet for Form 1040 line 17b, other pensions and annuities: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_17b.h"

#include "calc/cross_form.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

namespace {

double& Line(int n) { return FormSheet.Lines[n].Amount; }

}  // namespace

void ComputeWorksheet17b() {
  Line(4) = Line(2) - Line(3);
  Line(7) = Line(5) - Line(6);
  CommonAmount(kCommonOtherPensionsReceived) = Line(5);
  CommonAmount(kCommonOtherPensionsTaxable) = Line(7);
}

ListingStep Worksheet17bListing(int& line) {
  if (line != 1) return ListingStep::ShowByFlags;
  ComputeWorksheet17b();
  PrintNameHeading();
  return ListingStep::SkipLine;
}

const FormEntry kWorksheet17bEntry{
    .Slot = kWorksheet17bSlot,
    .Stem = "TXWS17B",
    .Title = "7  WS line 17b",
    .SequenceNumber = 0,
    .Listing = Worksheet17bListing,
    .Change = GenericChange,
};

}  // namespace qb
