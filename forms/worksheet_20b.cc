// The worksheet for Form 1040 line 20b, unemployment compensation: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_20b.h"

#include "calc/cross_form.h"
#include "calc/worksheet_boxes.h"
#include "console/amount.h"
#include "forms/worksheet_20b_lines.h"
#include "forms/worksheets_shared.h"
#include "store/form_store.h"

namespace qb {

using namespace worksheet_20b;

namespace {

constexpr double kOneHalf = 0.5;

}  // namespace

void ComputeWorksheet20b() {
  CheckOneBoxMarked();
  LineAmount(kBaseAmountLine8) = BaseAmountByBox(kUnemploymentBaseSingle, kUnemploymentBaseJoint);
  LineAmount(kForm1040IncomeLine4) = CommonAmount(kCommonIncomeBeforeBenefits);
  LineAmount(kForm1040AdjustmentsLine6) = CommonAmount(kCommonOtherAdjustments);

  LineAmount(kNetCompensationLine3) = LineAmount(kCompensationReceivedLine1) - LineAmount(kCompensationRepaidLine2);
  LineAmount(kIncomeWithCompensationLine5) = LineAmount(kNetCompensationLine3) + LineAmount(kForm1040IncomeLine4);
  LineAmount(kIncomeLessAdjustmentsLine7) =
      LineAmount(kIncomeWithCompensationLine5) - LineAmount(kForm1040AdjustmentsLine6);
  LineAmount(kIncomeOverBaseLine9) = LineAmount(kIncomeLessAdjustmentsLine7) - LineAmount(kBaseAmountLine8);

  // Over the base amount only by what line 9 shows: an excess below half a
  // cent is none.
  if (!(ShownCents(LineAmount(kIncomeOverBaseLine9)) > 0)) {
    // Nothing is taxable: the worksheet posts no figures, and no repayment
    // either, so that Form 1040 never shows one left from an earlier
    // listing of the worksheet.
    LineAmount(kIncomeOverBaseLine9) = 0;
    LineAmount(kHalfOfExcessLine10) = 0;
    LineAmount(kTaxableAmountLine11) = 0;
    CommonAmount(kCommonUnemploymentReceived) = 0;
    CommonAmount(kCommonUnemploymentTaxable) = 0;
    CommonAmount(kCommonUnemploymentRepaid) = 0;
    return;
  }
  LineAmount(kHalfOfExcessLine10) = LineAmount(kIncomeOverBaseLine9) * kOneHalf;
  LineAmount(kTaxableAmountLine11) = LineAmount(kHalfOfExcessLine10) <= LineAmount(kNetCompensationLine3)
                                         ? LineAmount(kHalfOfExcessLine10)
                                         : LineAmount(kNetCompensationLine3);
  CommonAmount(kCommonUnemploymentReceived) = LineAmount(kCompensationReceivedLine1);
  CommonAmount(kCommonUnemploymentTaxable) = LineAmount(kTaxableAmountLine11);
  CommonAmount(kCommonUnemploymentRepaid) = LineAmount(kCompensationRepaidLine2);
}

ListingStep Worksheet20bListing(int& line) { return WorksheetListing(line, ComputeWorksheet20b); }

namespace {

// The Common File amounts the listing reads and posts.
const int kWorksheet20bReads[] = {kCommonIncomeBeforeBenefits, kCommonOtherAdjustments};
const int kWorksheet20bPosts[] = {kCommonUnemploymentReceived, kCommonUnemploymentTaxable, kCommonUnemploymentRepaid};

}  // namespace

const FormEntry kWorksheet20bEntry{
    .Slot = kWorksheet20bSlot,
    .Stem = "TXWS20B",
    .Title = "8  WS line 20b",
    .SequenceNumber = 0,
    .Listing = Worksheet20bListing,
    .Change = WorksheetBoxesChange,
    .InReturn = true,
    .ReadsCommon = kWorksheet20bReads,
    .PostsCommon = kWorksheet20bPosts,
};

}  // namespace qb
