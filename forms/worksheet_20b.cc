// The worksheet for Form 1040 line 20b, unemployment compensation: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_20b.h"

#include "calc/cross_form.h"
#include "calc/form_work.h"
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

void ComputeWorksheet20b(const FormWork& work) {
  CheckOneBoxMarked(work);
  work[kBaseAmountLine8] = BaseAmountByBox(work, kUnemploymentBaseSingle, kUnemploymentBaseJoint);
  work[kForm1040IncomeLine4] = work.CommonAmount(kCommonIncomeBeforeBenefits);
  work[kForm1040AdjustmentsLine6] = work.CommonAmount(kCommonOtherAdjustments);

  work[kNetCompensationLine3] = work[kCompensationReceivedLine1] - work[kCompensationRepaidLine2];
  work[kIncomeWithCompensationLine5] = work[kNetCompensationLine3] + work[kForm1040IncomeLine4];
  work[kIncomeLessAdjustmentsLine7] = work[kIncomeWithCompensationLine5] - work[kForm1040AdjustmentsLine6];
  work[kIncomeOverBaseLine9] = work[kIncomeLessAdjustmentsLine7] - work[kBaseAmountLine8];

  // Over the base amount only by what line 9 shows: an excess below half a
  // cent is none.
  if (!(ShownCents(work[kIncomeOverBaseLine9]) > 0)) {
    // Nothing is taxable: the worksheet posts no figures, and no repayment
    // either, so that Form 1040 never shows one left from an earlier
    // listing of the worksheet.
    work[kIncomeOverBaseLine9] = 0;
    work[kHalfOfExcessLine10] = 0;
    work[kTaxableAmountLine11] = 0;
    work.CommonAmount(kCommonUnemploymentReceived) = 0;
    work.CommonAmount(kCommonUnemploymentTaxable) = 0;
    work.CommonAmount(kCommonUnemploymentRepaid) = 0;
    return;
  }
  work[kHalfOfExcessLine10] = work[kIncomeOverBaseLine9] * kOneHalf;
  work[kTaxableAmountLine11] = work[kHalfOfExcessLine10] <= work[kNetCompensationLine3] ? work[kHalfOfExcessLine10]
                                                                                        : work[kNetCompensationLine3];
  work.CommonAmount(kCommonUnemploymentReceived) = work[kCompensationReceivedLine1];
  work.CommonAmount(kCommonUnemploymentTaxable) = work[kTaxableAmountLine11];
  work.CommonAmount(kCommonUnemploymentRepaid) = work[kCompensationRepaidLine2];
}

ListingStep Worksheet20bListing(int& line) { return WorksheetListing(line); }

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
    .Calculate = ComputeWorksheet20b,
    .WritesWhenListed = WriteWorksheetBoxMark,
    .InReturn = true,
    .ReadsCommon = kWorksheet20bReads,
    .PostsCommon = kWorksheet20bPosts,
};

}  // namespace qb
