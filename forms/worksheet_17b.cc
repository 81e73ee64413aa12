// The worksheet for Form 1040 line 17b, other pensions and annuities: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_17b.h"

#include "calc/cross_form.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

void ComputeWorksheet17b() {
  LineAmount(4) = LineAmount(2) - LineAmount(3);
  LineAmount(7) = LineAmount(5) - LineAmount(6);
  CommonAmount(kCommonOtherPensionsReceived) = LineAmount(5);
  CommonAmount(kCommonOtherPensionsTaxable) = LineAmount(7);
}

ListingStep Worksheet17bListing(int& line) {
  if (line != 1) return ListingStep::ShowByFlags;
  ComputeWorksheet17b();
  PrintNameHeading();
  return ListingStep::SkipLine;
}

namespace {

// The Common File amounts the listing reads and posts.
const int kWorksheet17bPosts[] = {kCommonOtherPensionsReceived, kCommonOtherPensionsTaxable};

}  // namespace

const FormEntry kWorksheet17bEntry{
    .Slot = kWorksheet17bSlot,
    .Stem = "TXWS17B",
    .Title = "7  WS line 17b",
    .SequenceNumber = 0,
    .Listing = Worksheet17bListing,
    .Change = GenericChange,
    .InReturn = true,
    .PostsCommon = kWorksheet17bPosts,
};

}  // namespace qb
