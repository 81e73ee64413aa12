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

double& Line(int n) { return FormSheet.Lines[n].Amount; }
double& Common(int n) { return CommonAmount(n); }

constexpr double kOneHalf = 0.5;

}  // namespace

void ComputeWorksheet21b() {
  CheckOneBoxMarked();
  Line(14) = BaseAmountByBox(kBenefitsBaseSingle, kBenefitsBaseJoint);
  Line(9) = Common(kCommonIncomeWithUnemployment);
  Line(12) = Common(kCommonOtherAdjustments);
  Common(kCommonTaxExemptInterest) = Line(10);

  Line(8) = Line(6) * kOneHalf;
  Line(11) = SumLines(11, 8, 10);
  Line(13) = Line(11) - Line(12);
  Line(15) = Line(13) - Line(14);

  if (!(Line(15) > 0)) {
    Line(17) = 0;
    Line(18) = 0;
  } else {
    Line(17) = Line(15) * kOneHalf;
  }
  // Half the benefits when that is smaller; so benefits repaid beyond those
  // received stay a negative taxable amount.
  Line(18) = Line(8) < Line(17) ? Line(8) : Line(17);

  Common(kCommonSocialSecurityReceived) = Line(6);
  Common(kCommonSocialSecurityTaxable) = Line(18);
}

ListingStep Worksheet21bListing(int& line) { return WorksheetListing(line, ComputeWorksheet21b); }

const FormEntry kWorksheet21bEntry{
    .Slot = kWorksheet21bSlot,
    .Stem = "TXWS21B",
    .Title = "9  WS line 21b",
    .SequenceNumber = 0,
    .Listing = Worksheet21bListing,
    .Change = WorksheetBoxesChange,
};

}  // namespace qb
