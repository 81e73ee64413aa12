// The worksheet for Form 1040 line 21b, social security benefits: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_21b.h"

#include "calc/cross_form.h"
#include "calc/form_work.h"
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

void ComputeWorksheet21b(const FormWork& work) {
  CheckOneBoxMarked(work);
  work[kBaseAmountLine8] = BaseAmountByBox(work, kBenefitsBaseSingle, kBenefitsBaseJoint);
  work[kForm1040IncomeLine3] = work.CommonAmount(kCommonIncomeWithUnemployment);
  work[kForm1040AdjustmentsLine6] = work.CommonAmount(kCommonOtherAdjustments);
  work.CommonAmount(kCommonTaxExemptInterest) = work[kTaxExemptInterestLine4];

  work[kHalfOfBenefitsLine2] = work[kNetBenefitsLine1] * kOneHalf;
  work[kIncomeWithHalfBenefitsLine5] =
      SumLines(work, kIncomeWithHalfBenefitsLine5, kHalfOfBenefitsLine2, kTaxExemptInterestLine4);
  work[kIncomeLessAdjustmentsLine7] = work[kIncomeWithHalfBenefitsLine5] - work[kForm1040AdjustmentsLine6];
  work[kIncomeOverBaseLine9] = work[kIncomeLessAdjustmentsLine7] - work[kBaseAmountLine8];

  // Over the base amount only by what line 9 shows: an excess below half a
  // cent is none.
  if (!(ShownCents(work[kIncomeOverBaseLine9]) > 0)) {
    work[kHalfOfExcessLine10] = 0;
    work[kTaxableAmountLine11] = 0;
  } else {
    work[kHalfOfExcessLine10] = work[kIncomeOverBaseLine9] * kOneHalf;
  }
  // Half the benefits when that is smaller; so benefits repaid beyond those
  // received stay a negative taxable amount.
  work[kTaxableAmountLine11] =
      work[kHalfOfBenefitsLine2] < work[kHalfOfExcessLine10] ? work[kHalfOfBenefitsLine2] : work[kHalfOfExcessLine10];

  work.CommonAmount(kCommonSocialSecurityReceived) = work[kNetBenefitsLine1];
  work.CommonAmount(kCommonSocialSecurityTaxable) = work[kTaxableAmountLine11];
}

ListingStep Worksheet21bListing(int& line) { return WorksheetListing(line); }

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
    .Calculate = ComputeWorksheet21b,
    .WritesWhenListed = WriteWorksheetBoxMark,
    .InReturn = true,
    .ReadsCommon = kWorksheet21bReads,
    .PostsCommon = kWorksheet21bPosts,
};

}  // namespace qb
