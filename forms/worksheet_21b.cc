// The worksheet for Form 1040 line 21b, social security benefits: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_21b.h"

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "calc/worksheet_boxes.h"
#include "console/amount.h"
#include "forms/worksheet_21b_lines.h"
#include "forms/worksheets_shared.h"
#include "store/form_store.h"

namespace qb {

using namespace worksheet_21b;

namespace {

constexpr double kOneHalf = 0.5;

}  // namespace

void ComputeWorksheet21b() {
  CheckOneBoxMarked();
  LineAmount(kBaseAmountLine8) = BaseAmountByBox(kBenefitsBaseSingle, kBenefitsBaseJoint);
  LineAmount(kForm1040IncomeLine3) = CommonAmount(kCommonIncomeWithUnemployment);
  LineAmount(kForm1040AdjustmentsLine6) = CommonAmount(kCommonOtherAdjustments);
  CommonAmount(kCommonTaxExemptInterest) = LineAmount(kTaxExemptInterestLine4);

  LineAmount(kHalfOfBenefitsLine2) = LineAmount(kNetBenefitsLine1) * kOneHalf;
  LineAmount(kIncomeWithHalfBenefitsLine5) =
      SumLines(kIncomeWithHalfBenefitsLine5, kHalfOfBenefitsLine2, kTaxExemptInterestLine4);
  LineAmount(kIncomeLessAdjustmentsLine7) =
      LineAmount(kIncomeWithHalfBenefitsLine5) - LineAmount(kForm1040AdjustmentsLine6);
  LineAmount(kIncomeOverBaseLine9) = LineAmount(kIncomeLessAdjustmentsLine7) - LineAmount(kBaseAmountLine8);

  // Over the base amount only by what line 9 shows: an excess below half a
  // cent is none.
  if (!(ShownCents(LineAmount(kIncomeOverBaseLine9)) > 0)) {
    LineAmount(kHalfOfExcessLine10) = 0;
    LineAmount(kTaxableAmountLine11) = 0;
  } else {
    LineAmount(kHalfOfExcessLine10) = LineAmount(kIncomeOverBaseLine9) * kOneHalf;
  }
  // Half the benefits when that is smaller; so benefits repaid beyond those
  // received stay a negative taxable amount.
  LineAmount(kTaxableAmountLine11) = LineAmount(kHalfOfBenefitsLine2) < LineAmount(kHalfOfExcessLine10)
                                         ? LineAmount(kHalfOfBenefitsLine2)
                                         : LineAmount(kHalfOfExcessLine10);

  CommonAmount(kCommonSocialSecurityReceived) = LineAmount(kNetBenefitsLine1);
  CommonAmount(kCommonSocialSecurityTaxable) = LineAmount(kTaxableAmountLine11);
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
