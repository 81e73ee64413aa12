// The worksheet for Form 1040 line 17b, other pensions and annuities: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_17b.h"

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "forms/worksheet_17b_lines.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

using namespace worksheet_17b;

void ComputeWorksheet17b(const FormWork& work) {
  work[kCostNotRecoveredLine3] = work[kCostLine1] - work[kCostRecoveredLine2];
  work[kTaxableAmountLine6] = work[kTotalReceivedLine4] - work[kTaxFreeReturnOfCostLine5];
  work.CommonAmount(kCommonOtherPensionsReceived) = work[kTotalReceivedLine4];
  work.CommonAmount(kCommonOtherPensionsTaxable) = work[kTaxableAmountLine6];
}

ListingStep Worksheet17bListing(int& line) {
  if (line != 1) return ListingStep::ShowByFlags;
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
    .Calculate = ComputeWorksheet17b,
    .InReturn = true,
    .PostsCommon = kWorksheet17bPosts,
};

}  // namespace qb
