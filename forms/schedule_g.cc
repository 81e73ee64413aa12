// Schedule G, income averaging: its calculation, listing and entry.
#include "forms/schedule_g.h"

#include <array>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "calc/tax_table.h"
#include "console/amount.h"
#include "output/page_header.h"
#include "store/form_handlers.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Sheet lines with a role in the calculation.
constexpr int kFirstBaseIncome = 3;
constexpr int kLastBaseIncome = 6;
constexpr int kBaseTotal = 7;
constexpr int kBaseAverage = 9;
constexpr int kAveragingBase = 10;  // 140 % of the average
constexpr int kTaxableIncome = 11;
constexpr int kPenaltyAmounts = 12;  // subtracted from line 11
constexpr int kIncomeLessPenalty = 13;
constexpr int kCommunityIncome = 14;  // subtracted from line 13
constexpr int kAdjustedTaxableIncome = 15;
constexpr int kBaseCopy = 16;
constexpr int kAverageableIncome = 17;
constexpr int kQuarterOfAverageable = 20;
constexpr int kFirstClearedLine = 21;
constexpr int kSecondBaseCopy = 21;
constexpr int kBasePlusQuarter = 22;
constexpr int kCommunityCopy = 23;
constexpr int kWithCommunityIncome = 24;
constexpr int kTaxOnLine24 = 25;
constexpr int kTaxOnLine22 = 26;
constexpr int kTaxOnLine21 = 27;
constexpr int kTaxDifference = 28;
constexpr int kTripledDifference = 29;
constexpr int kTaxOnLine11 = 31;
constexpr int kTaxOnLine13 = 32;
constexpr int kPenaltyTax = 33;
constexpr int kAveragedTax = 34;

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
  SumLines(kBaseTotal, kFirstBaseIncome, kLastBaseIncome);
  LineAmount(kBaseAverage) = LineAmount(kBaseTotal) / kBasePeriodYears;
  LineAmount(kAveragingBase) = LineAmount(kBaseAverage) * kAveragingBaseFactor;

  LineAmount(kTaxableIncome) = CommonAmount(kCommonTaxableIncome);
  LineAmount(kIncomeLessPenalty) = LineAmount(kTaxableIncome) - LineAmount(kPenaltyAmounts);
  LineAmount(kAdjustedTaxableIncome) = LineAmount(kIncomeLessPenalty) - LineAmount(kCommunityIncome);
  LineAmount(kBaseCopy) = LineAmount(kAveragingBase);
  LineAmount(kAverageableIncome) = LineAmount(kAdjustedTaxableIncome) - LineAmount(kBaseCopy);

  // Not qualifying (averageable income of 3,000.00 or less as line 12
  // shows it) clears the averaging lines; line 20 keeps what an earlier
  // calculation left.
  if (ShownCents(LineAmount(kAverageableIncome)) <= kAveragingThreshold) {
    for (int line = kFirstClearedLine; line <= kAveragedTax; ++line) LineAmount(line) = 0;
    CommonAmount(kCommonScheduleGTax) = 0;
    NoticeNoIncomeAveraging();
    return;
  }

  CheckFilingStatus();
  LineAmount(kQuarterOfAverageable) = LineAmount(kAverageableIncome) * kAverageableShare;
  LineAmount(kSecondBaseCopy) = LineAmount(kAveragingBase);
  LineAmount(kBasePlusQuarter) = LineAmount(kQuarterOfAverageable) + LineAmount(kSecondBaseCopy);
  LineAmount(kCommunityCopy) = LineAmount(kCommunityIncome);
  LineAmount(kWithCommunityIncome) = LineAmount(kBasePlusQuarter) + LineAmount(kCommunityCopy);

  // With the bypass the tax lines keep the amounts the user gave them.
  if (!BypassTaxCalculation) {
    LineAmount(kTaxOnLine24) = TaxOn(LineAmount(kWithCommunityIncome));
    LineAmount(kTaxOnLine22) = TaxOn(LineAmount(kBasePlusQuarter));
    LineAmount(kTaxOnLine21) = TaxOn(LineAmount(kSecondBaseCopy));
  }
  LineAmount(kTaxDifference) = LineAmount(kTaxOnLine22) - LineAmount(kTaxOnLine21);
  LineAmount(kTripledDifference) = LineAmount(kTaxDifference) * kShareMultiplier;

  // The tax on the penalty amounts is looked up only when there are any;
  // otherwise lines 31 and 32 keep their values.
  if (LineAmount(kPenaltyAmounts) != 0 && !BypassTaxCalculation) {
    LineAmount(kTaxOnLine11) = TaxOn(LineAmount(kTaxableIncome));
    LineAmount(kTaxOnLine13) = TaxOn(LineAmount(kIncomeLessPenalty));
  }
  LineAmount(kPenaltyTax) = LineAmount(kTaxOnLine11) - LineAmount(kTaxOnLine13);
  LineAmount(kAveragedTax) = LineAmount(kTaxOnLine24) + LineAmount(kTripledDifference) + LineAmount(kPenaltyTax);
  CommonAmount(kCommonScheduleGTax) = LineAmount(kAveragedTax);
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
