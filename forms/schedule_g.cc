// Schedule G, income averaging: its calculation, listing and entry.
#include "forms/schedule_g.h"

#include <array>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/form_work.h"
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
int StatusColumn(const FormWork& work) {
  const double status = work.CommonAmount(kCommonFilingStatus);
  if (!IsWithinFilingStatuses(status)) return AmountsOf(FilingStatus::None).TaxColumn;
  return TaxColumnOfStatus(static_cast<int>(status));
}

double TaxOn(const FormWork& work, double income) { return ComputeTaxFromTable(income)[StatusColumn(work)]; }

}  // namespace

void ComputeScheduleG(const FormWork& work) {
  SumLines(work, kBaseTotalLine3, kTaxableIncome1981Line1a, kOtherAdjustmentsLine2);
  work[kBaseAverageLine4] = work[kBaseTotalLine3] / kBasePeriodYears;
  work[kAveragingBaseLine5] = work[kBaseAverageLine4] * kAveragingBaseFactor;

  work[kTaxableIncomeLine6] = work.CommonAmount(kCommonTaxableIncome);
  work[kIncomeLessPenaltyLine8] = work[kTaxableIncomeLine6] - work[kPenaltyAmountsLine7];
  work[kAdjustedTaxableIncomeLine10] = work[kIncomeLessPenaltyLine8] - work[kCommunityIncomeLine9];
  work[kAveragingBaseCopyLine11] = work[kAveragingBaseLine5];
  work[kAverageableIncomeLine12] = work[kAdjustedTaxableIncomeLine10] - work[kAveragingBaseCopyLine11];

  // Not qualifying (averageable income of 3,000.00 or less as line 12
  // shows it) clears lines 14 to 26; line 13 keeps what an earlier
  // calculation left.
  if (ShownCents(work[kAverageableIncomeLine12]) <= kAveragingThreshold) {
    for (int line = kAveragingBaseCopyLine14; line <= kAveragedTaxLine26; ++line) work[line] = 0;
    work.CommonAmount(kCommonScheduleGTax) = 0;
    NoticeNoIncomeAveraging(work);
    return;
  }

  CheckFilingStatus(work);
  work[kQuarterOfAverageableLine13] = work[kAverageableIncomeLine12] * kAverageableShare;
  work[kAveragingBaseCopyLine14] = work[kAveragingBaseLine5];
  work[kBasePlusQuarterLine15] = work[kQuarterOfAverageableLine13] + work[kAveragingBaseCopyLine14];
  work[kCommunityIncomeCopyLine16] = work[kCommunityIncomeLine9];
  work[kWithCommunityIncomeLine17] = work[kBasePlusQuarterLine15] + work[kCommunityIncomeCopyLine16];

  // With the bypass the tax lines keep the amounts the user gave them.
  if (!work.BypassTax) {
    work[kTaxOnLine17Line18] = TaxOn(work, work[kWithCommunityIncomeLine17]);
    work[kTaxOnLine15Line19] = TaxOn(work, work[kBasePlusQuarterLine15]);
    work[kTaxOnLine14Line20] = TaxOn(work, work[kAveragingBaseCopyLine14]);
  }
  work[kTaxDifferenceLine21] = work[kTaxOnLine15Line19] - work[kTaxOnLine14Line20];
  work[kTripledDifferenceLine22] = work[kTaxDifferenceLine21] * kShareMultiplier;

  // The tax on the penalty amounts is looked up only when there are any;
  // otherwise lines 23 and 24 keep their values.
  if (work[kPenaltyAmountsLine7] != 0 && !work.BypassTax) {
    work[kTaxOnLine6Line23] = TaxOn(work, work[kTaxableIncomeLine6]);
    work[kTaxOnLine8Line24] = TaxOn(work, work[kIncomeLessPenaltyLine8]);
  }
  work[kPenaltyTaxLine25] = work[kTaxOnLine6Line23] - work[kTaxOnLine8Line24];
  work[kAveragedTaxLine26] = work[kTaxOnLine17Line18] + work[kTripledDifferenceLine22] + work[kPenaltyTaxLine25];
  work.CommonAmount(kCommonScheduleGTax) = work[kAveragedTaxLine26];
}

ListingStep ScheduleGListing(int& line) {
  if (line != 1) return ListingStep::ShowByFlags;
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
    .Calculate = ComputeScheduleG,
    .AskBeforePage = AskBypassBeforePage,
    .InReturn = true,
    .ReadsCommon = kScheduleGReads,
    .PostsCommon = kScheduleGPosts,
};

}  // namespace qb
