// The worksheet for Form 1040 line 17b, other pensions and annuities: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_17b.h"

#include "calc/cross_form.h"
#include "forms/worksheet_17b_lines.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

using namespace worksheet_17b;

void ComputeWorksheet17b() {
  LineAmount(kCostNotRecoveredLine3) = LineAmount(kCostLine1) - LineAmount(kCostRecoveredLine2);
  LineAmount(kTaxableAmountLine6) = LineAmount(kTotalReceivedLine4) - LineAmount(kTaxFreeReturnOfCostLine5);
  CommonAmount(kCommonOtherPensionsReceived) = LineAmount(kTotalReceivedLine4);
  CommonAmount(kCommonOtherPensionsTaxable) = LineAmount(kTaxableAmountLine6);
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
