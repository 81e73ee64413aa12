// Schedule G, income averaging: its calculation, listing and entry.
#include "forms/schedule_g.h"

#include <array>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "calc/tax_table.h"
#include "console/amount.h"
#include "forms/schedule_g_lines.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_g;

namespace {

constexpr double kBasePeriodYears = 3;
// The factors as single-precision values widened to double, as every
// decimal factor of the tax rules: 1.4 acts as 1.39999997615814208984375.
const double kAveragingBaseFactor = static_cast<double>(1.4f);
constexpr double kAverageableShare = 0.25;
constexpr double kShareMultiplier = 3;

// The tax column of the filing status; a return without a status (or with
// a figure outside the boxes' numbers) is taxed as single, after the notice
// of CheckFilingStatus. A figure between two of the numbers counts by its
// whole part.
int StatusColumn() {
  const double status = CommonAmount(kCommonFilingStatus);
  if (!IsWithinFilingStatuses(status)) return AmountsOf(FilingStatus::None).TaxColumn;
  return TaxColumnOfStatus(static_cast<int>(status));
}

double TaxOn(double income) { return ComputeTaxFromTable(income)[StatusColumn()]; }

}  // namespace

void ComputeScheduleG() {
  SumLines(kBaseTotalLine3, kTaxableIncome1981Line1a, kOtherAdjustmentsLine2);
  LineAmount(kBaseAverageLine4) = LineAmount(kBaseTotalLine3) / kBasePeriodYears;
  LineAmount(kAveragingBaseLine5) = LineAmount(kBaseAverageLine4) * kAveragingBaseFactor;

  LineAmount(kTaxableIncomeLine6) = CommonAmount(kCommonTaxableIncome);
  LineAmount(kIncomeLessPenaltyLine8) = LineAmount(kTaxableIncomeLine6) - LineAmount(kPenaltyAmountsLine7);
  LineAmount(kAdjustedTaxableIncomeLine10) = LineAmount(kIncomeLessPenaltyLine8) - LineAmount(kCommunityIncomeLine9);
  LineAmount(kAveragingBaseCopyLine11) = LineAmount(kAveragingBaseLine5);
  LineAmount(kAverageableIncomeLine12) =
      LineAmount(kAdjustedTaxableIncomeLine10) - LineAmount(kAveragingBaseCopyLine11);

  // Not qualifying (averageable income of 3,000.00 or less as line 12
  // shows it) clears lines 14 to 26; line 13 keeps what an earlier
  // calculation left.
  if (ShownCents(LineAmount(kAverageableIncomeLine12)) <= kAveragingThreshold) {
    for (int line = kAveragingBaseCopyLine14; line <= kAveragedTaxLine26; ++line) LineAmount(line) = 0;
    CommonAmount(kCommonScheduleGTax) = 0;
    NoticeNoIncomeAveraging();
    return;
  }

  CheckFilingStatus();
  LineAmount(kQuarterOfAverageableLine13) = LineAmount(kAverageableIncomeLine12) * kAverageableShare;
  LineAmount(kAveragingBaseCopyLine14) = LineAmount(kAveragingBaseLine5);
  LineAmount(kBasePlusQuarterLine15) = LineAmount(kQuarterOfAverageableLine13) + LineAmount(kAveragingBaseCopyLine14);
  LineAmount(kCommunityIncomeCopyLine16) = LineAmount(kCommunityIncomeLine9);
  LineAmount(kWithCommunityIncomeLine17) = LineAmount(kBasePlusQuarterLine15) + LineAmount(kCommunityIncomeCopyLine16);

  // With the bypass the tax lines keep the amounts the user gave them.
  if (!BypassTaxCalculation) {
    LineAmount(kTaxOnLine17Line18) = TaxOn(LineAmount(kWithCommunityIncomeLine17));
    LineAmount(kTaxOnLine15Line19) = TaxOn(LineAmount(kBasePlusQuarterLine15));
    LineAmount(kTaxOnLine14Line20) = TaxOn(LineAmount(kAveragingBaseCopyLine14));
  }
  LineAmount(kTaxDifferenceLine21) = LineAmount(kTaxOnLine15Line19) - LineAmount(kTaxOnLine14Line20);
  LineAmount(kTripledDifferenceLine22) = LineAmount(kTaxDifferenceLine21) * kShareMultiplier;

  // The tax on the penalty amounts is looked up only when there are any;
  // otherwise lines 23 and 24 keep their values.
  if (LineAmount(kPenaltyAmountsLine7) != 0 && !BypassTaxCalculation) {
    LineAmount(kTaxOnLine6Line23) = TaxOn(LineAmount(kTaxableIncomeLine6));
    LineAmount(kTaxOnLine8Line24) = TaxOn(LineAmount(kIncomeLessPenaltyLine8));
  }
  LineAmount(kPenaltyTaxLine25) = LineAmount(kTaxOnLine6Line23) - LineAmount(kTaxOnLine8Line24);
  LineAmount(kAveragedTaxLine26) =
      LineAmount(kTaxOnLine17Line18) + LineAmount(kTripledDifferenceLine22) + LineAmount(kPenaltyTaxLine25);
  CommonAmount(kCommonScheduleGTax) = LineAmount(kAveragedTaxLine26);
}

ListingStep ScheduleGListing(int& line) {
  if (line != 1) return ListingStep::ShowByFlags;
  ComputeScheduleG();
  PrintNameHeading();
  return ListingStep::SkipLine;
}

namespace {

// Every page asks whether the tax calculations are bypassed; Esc ends the
// listing.
HeaderAnswer AskBypassBeforePage(int) {
  return AskBypassTaxCalculation() ? HeaderAnswer::EndListing : HeaderAnswer::GoOn;
}

}  // namespace

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleGReads[] = {kCommonTaxableIncome, kCommonFilingStatus};
const int kScheduleGPosts[] = {kCommonScheduleGTax};

}  // namespace

const FormEntry kScheduleGEntry{
    .Slot = kScheduleGSlot,
    .Stem = "TXSCHG",
    .Title = "G  Schedule G",
    .SequenceNumber = 16,
    .Listing = ScheduleGListing,
    .Change = GenericChange,
    .AskBeforePage = AskBypassBeforePage,
    .InReturn = true,
    .ReadsCommon = kScheduleGReads,
    .PostsCommon = kScheduleGPosts,
};

}  // namespace qb
