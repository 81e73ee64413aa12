// The worksheet for Form 1040 line 20b, unemployment compensation: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_20b.h"

#include "calc/cross_form.h"
#include "calc/worksheet_boxes.h"
#include "forms/worksheets_shared.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr double kOneHalf = 0.5;

}  // namespace

void ComputeWorksheet20b() {
  CheckOneBoxMarked();
  LineAmount(13) = BaseAmountByBox(kUnemploymentBaseSingle, kUnemploymentBaseJoint);
  LineAmount(9) = CommonAmount(kCommonIncomeBeforeBenefits);
  LineAmount(11) = CommonAmount(kCommonOtherAdjustments);

  LineAmount(8) = LineAmount(6) - LineAmount(7);
  LineAmount(10) = LineAmount(8) + LineAmount(9);
  LineAmount(12) = LineAmount(10) - LineAmount(11);
  LineAmount(14) = LineAmount(12) - LineAmount(13);

  if (!(LineAmount(14) > 0)) {
    // Nothing is taxable: the worksheet posts no figures, and no repayment
    // either, so that Form 1040 never shows one left from an earlier
    // listing of the worksheet.
    LineAmount(14) = 0;
    LineAmount(16) = 0;
    LineAmount(17) = 0;
    CommonAmount(kCommonUnemploymentReceived) = 0;
    CommonAmount(kCommonUnemploymentTaxable) = 0;
    CommonAmount(kCommonUnemploymentRepaid) = 0;
    return;
  }
  LineAmount(16) = LineAmount(14) * kOneHalf;
  LineAmount(17) = LineAmount(16) <= LineAmount(8) ? LineAmount(16) : LineAmount(8);
  CommonAmount(kCommonUnemploymentReceived) = LineAmount(6);
  CommonAmount(kCommonUnemploymentTaxable) = LineAmount(17);
  CommonAmount(kCommonUnemploymentRepaid) = LineAmount(7);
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
