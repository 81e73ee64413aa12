// Schedule A, itemized deductions: calculation, listing handler and entry.
#include "forms/schedule_a.h"

#include <algorithm>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "editor/listing.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

namespace {

double NotBelowZero(double value) { return value < 0 ? 0 : value; }

// The medical floor: 5 percent, as the single-precision factor widened to
// double precision, as every decimal factor of the tax rules.
constexpr double kMedicalFloorRate = static_cast<double>(0.05f);

constexpr int kMarriedSeparate = 3;
constexpr int kSingle = 1;
constexpr int kHeadOfHousehold = 4;
constexpr int kJointReturn = 2;
constexpr int kWidow = 5;

}  // namespace

double ScheduleAZeroBracketAmount(double filingStatus) {
  if (filingStatus == kMarriedSeparate) return 1700;
  if (filingStatus == kSingle || filingStatus == kHeadOfHousehold) return 2300;
  if (filingStatus == kJointReturn || filingStatus == kWidow) return 3400;
  return 0;
}

void ComputeScheduleA() {
  LineAmount(kScheduleAFloor) = CommonAmount(kCommonAdjustedGrossIncome) * kMedicalFloorRate;

  // The subtotals of the itemised lines, in the right-hand column. They are
  // sums like the section totals, which leave empty lines out and take the
  // subtotal out again: an item on an empty line is counted nowhere, and
  // never taken out of a total it was not added to.
  SumLines(6, 7, 8);
  SumLines(17, 18, 18);
  SumLines(26, 27, 30);
  SumLines(34, 36, 37);
  SumLines(46, 47, 50);

  // Medical and dental: the whole range less the subtotal, so that each
  // item counts once, then the floor.
  SumLines(9, 3, 8);
  LineAmount(9) = LineAmount(9) - LineAmount(6);
  LineAmount(11) = NotBelowZero(LineAmount(9) - LineAmount(kScheduleAFloor));

  // The other section totals. Taxes end before their item line 18; the
  // others add their whole range and take the subtotal out again.
  SumLines(19, 13, 17);
  SumLines(31, 21, 30);
  SumLines(40, 33, 39);
  SumLines(51, 44, 50);
  LineAmount(31) = LineAmount(31) - LineAmount(26);
  LineAmount(40) = LineAmount(40) - LineAmount(34);
  LineAmount(51) = LineAmount(51) - LineAmount(46);

  LineAmount(53) = LineAmount(11) + LineAmount(19) + LineAmount(31) + LineAmount(40) + LineAmount(42) + LineAmount(51);

  // Without a filing status (0, before Form 1040 was ever listed) Schedule A
  // takes no zero bracket amount: the notice is shown and the itemized
  // deductions are the whole of line 53. (Schedule D takes 3,400 in that
  // case, by its own rule.)
  CheckFilingStatus();
  LineAmount(kScheduleAZeroBracket) = ScheduleAZeroBracketAmount(CommonAmount(kCommonFilingStatus));
  LineAmount(kScheduleAItemizedDeductions) = NotBelowZero(LineAmount(53) - LineAmount(kScheduleAZeroBracket));
  CommonAmount(kCommonItemizedDeductions) = LineAmount(kScheduleAItemizedDeductions);
}

ListingStep ScheduleAListing(int& line) {
  if (line == 1) {
    ComputeScheduleA();
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (std::find(InnerColumnLines.begin(), InnerColumnLines.end(), line) != InnerColumnLines.end()) {
    PrintLineText(line, kInnerColumnTextWidth);
    PrintAmount(line);
    return ListingStep::AlreadyShown;
  }
  return ListingStep::ShowByFlags;
}

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleAReads[] = {kCommonAdjustedGrossIncome, kCommonFilingStatus};
const int kScheduleAPosts[] = {kCommonItemizedDeductions};

}  // namespace

const FormEntry kScheduleAEntry{
    .Slot = kScheduleASlot,
    .Stem = "TXSCHA",
    .Title = "A  Schedule A",
    .SequenceNumber = 7,
    .Listing = ScheduleAListing,
    // Every line is changed on the generic screen.
    .Change = GenericChange,
    .PageLength = 59,
    .WorkHeaderLines = 3,
    .InReturn = true,
    .ReadsCommon = kScheduleAReads,
    .PostsCommon = kScheduleAPosts,
};

}  // namespace qb
