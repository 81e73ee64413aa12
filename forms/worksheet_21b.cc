// The worksheet for Form 1040 line 21b, social security benefits: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_21b.h"

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "calc/worksheet_boxes.h"
#include "forms/worksheets_shared.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr double kOneHalf = 0.5;

}  // namespace

void ComputeWorksheet21b() {
  CheckOneBoxMarked();
  LineAmount(14) = BaseAmountByBox(kBenefitsBaseSingle, kBenefitsBaseJoint);
  LineAmount(9) = CommonAmount(kCommonIncomeWithUnemployment);
  LineAmount(12) = CommonAmount(kCommonOtherAdjustments);
  CommonAmount(kCommonTaxExemptInterest) = LineAmount(10);

  LineAmount(8) = LineAmount(6) * kOneHalf;
  LineAmount(11) = SumLines(11, 8, 10);
  LineAmount(13) = LineAmount(11) - LineAmount(12);
  LineAmount(15) = LineAmount(13) - LineAmount(14);

  if (!(LineAmount(15) > 0)) {
    LineAmount(17) = 0;
    LineAmount(18) = 0;
  } else {
    LineAmount(17) = LineAmount(15) * kOneHalf;
  }
  // Half the benefits when that is smaller; so benefits repaid beyond those
  // received stay a negative taxable amount.
  LineAmount(18) = LineAmount(8) < LineAmount(17) ? LineAmount(8) : LineAmount(17);

  CommonAmount(kCommonSocialSecurityReceived) = LineAmount(6);
  CommonAmount(kCommonSocialSecurityTaxable) = LineAmount(18);
}

ListingStep Worksheet21bListing(int& line) { return WorksheetListing(line, ComputeWorksheet21b); }

namespace {

// The Common File amounts the listing reads and posts.
const int kWorksheet21bReads[] = {kCommonIncomeWithUnemployment, kCommonOtherAdjustments};
const int kWorksheet21bPosts[] = {kCommonTaxExemptInterest, kCommonSocialSecurityReceived,
                                  kCommonSocialSecurityTaxable};

}  // namespace

const FormEntry kWorksheet21bEntry{
    .Slot = kWorksheet21bSlot,
    .Stem = "TXWS21B",
    .Title = "9  WS line 21b",
    .SequenceNumber = 0,
    .Listing = Worksheet21bListing,
    .Change = WorksheetBoxesChange,
    .InReturn = true,
    .ReadsCommon = kWorksheet21bReads,
    .PostsCommon = kWorksheet21bPosts,
};

}  // namespace qb
