// The worksheet for Form 1040 line 20b, unemployment compensation: its
// calculation, listing handler and entry in the table of forms.
#include "forms/worksheet_20b.h"

#include "calc/cross_form.h"
#include "calc/worksheet_boxes.h"
#include "forms/worksheets_shared.h"
#include "store/form_store.h"

namespace qb {

namespace {

double& Line(int n) { return FormSheet.Lines[n].Amount; }
double& Common(int n) { return CommonAmount(n); }

constexpr double kOneHalf = 0.5;

}  // namespace

void ComputeWorksheet20b() {
  CheckOneBoxMarked();
  Line(13) = BaseAmountByBox(kUnemploymentBaseSingle, kUnemploymentBaseJoint);
  Line(9) = Common(kCommonIncomeBeforeBenefits);
  Line(11) = Common(kCommonOtherAdjustments);

  Line(8) = Line(6) - Line(7);
  Line(10) = Line(8) + Line(9);
  Line(12) = Line(10) - Line(11);
  Line(14) = Line(12) - Line(13);

  if (!(Line(14) > 0)) {
    // Nothing is taxable: the worksheet posts no figures, and no repayment
    // either, so that Form 1040 never shows one left from an earlier
    // listing of the worksheet.
    Line(14) = 0;
    Line(16) = 0;
    Line(17) = 0;
    Common(kCommonUnemploymentReceived) = 0;
    Common(kCommonUnemploymentTaxable) = 0;
    Common(kCommonUnemploymentRepaid) = 0;
    return;
  }
  Line(16) = Line(14) * kOneHalf;
  Line(17) = Line(16) <= Line(8) ? Line(16) : Line(8);
  Common(kCommonUnemploymentReceived) = Line(6);
  Common(kCommonUnemploymentTaxable) = Line(17);
  Common(kCommonUnemploymentRepaid) = Line(7);
}

ListingStep Worksheet20bListing(int& line) { return WorksheetListing(line, ComputeWorksheet20b); }

const FormEntry kWorksheet20bEntry{
    .Slot = kWorksheet20bSlot,
    .Stem = "TXWS20B",
    .Title = "8  WS line 20b",
    .SequenceNumber = 0,
    .Listing = Worksheet20bListing,
    .Change = WorksheetBoxesChange,
};

}  // namespace qb
