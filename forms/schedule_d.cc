// Schedule D, capital gains and losses: the calculation, the zero bracket
// amount and the form's entry.
#include "forms/schedule_d.h"

#include <cmath>
#include <string>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "core/fixed_text.h"
#include "forms/schedule_d_lines.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_d;

namespace {

// The single-amount lines of each part (the gain column only), whose loss
// column is blanked after the sums.
constexpr int kSingleAmountLines[] = {kShortHomeSaleGainLine2, kShortInstallmentGainLine3, kLongHomeSaleGainLine10,
                                      kLongInstallmentGainLine11};

// The capital gain deduction: 60 percent, in single precision as every
// decimal factor of the tax rules.
const double kGainDeductionFactor = static_cast<double>(0.6f);
constexpr double kHalf = 0.5;
// A return without a filing status (or with a figure no box gives) takes
// the joint return's zero bracket amount here; Schedule A takes none in
// that case. Each follows its own rule.
const double kZeroBracketWithoutStatus = AmountsOf(FilingStatus::JointReturn).ZeroBracketAmount;

constexpr size_t kSecondColumnStart = 51;  // characters 52 to 59
constexpr size_t kSecondColumnSize = 8;

double Loss(const FormWork& work, int n) { return SecondColumnOf(work.Line(n).Description); }
void SetLoss(const FormWork& work, int n, double value) {
  std::string& d = work.Line(n).Description;
  d = WithSecondColumn(d, value);
}

// Minus the magnitude; 0 stays a plain 0 (the 8-byte layout has no
// negative zero, and a listing shows none).
double MinusMagnitude(double x) { return x == 0 ? 0.0 : -std::fabs(x); }

// The sum of both columns of the lines into the totals line; the loss total
// is stored negative. Returns the net of the part.
double NetOfPart(const FormWork& work, int totals, int first, int last) {
  SumLines(work, totals, first, last, true);
  double lossTotal = -Loss(work, totals);
  if (lossTotal == 0) lossTotal = 0;  // no negative zero
  SetLoss(work, totals, lossTotal);
  return work[totals] + lossTotal;
}

void ClearLines(const FormWork& work, int first, int last) {
  for (int n = first; n <= last; ++n) work[n] = 0;
}

// "The one of lines 24a, 24b, 24c that applies": only the line whose case
// applies was filled in and the others are 0, so it is the one of the
// largest magnitude (24c when it ties, then 24b).
double TheOneThatApplies(double line24a, double line24b, double line24c) {
  const double larger = std::fabs(line24a) > std::fabs(line24b) ? line24a : line24b;
  return std::fabs(larger) <= std::fabs(line24c) ? line24c : larger;
}

// A net loss, lines 24 to 25c: the loss that counts, the dollar limit and
// the taxable income as adjusted; the smallest of them is the deductible
// loss of line 25.
void LimitTheLoss(const FormWork& work) {
  const double net = work[kNetGainLine20];
  // Line 24a when line 8 is zero or a gain, 24b when line 19 is, 24c when
  // both are losses.
  if (work[kShortResultLine8] >= 0) work[kHalfOfNetLossLine24a] = net * kHalf;
  if (work[kLongResultLine19] >= 0) work[kNetLossLine24b] = net;
  if (work[kShortResultLine8] < 0 && work[kLongResultLine19] < 0)
    work[kShortPlusHalfLongLine24c] = work[kLongResultLine19] * kHalf + work[kShortResultLine8];
  work[kLossLine24] =
      TheOneThatApplies(work[kHalfOfNetLossLine24a], work[kNetLossLine24b], work[kShortPlusHalfLongLine24c]);
  work[kLossOfLine24Line25a] = work[kLossLine24];

  CheckFilingStatus(work);
  work[kDollarLimitLine25b] = AmountsOf(FilingStatusOf(work.CommonAmount(kCommonFilingStatus))).CapitalLossLimit;
  ZeroBracketAmount(work);
  // The loss (negative) is added back to the taxable income without any
  // capital result.
  double adjusted = work[kIncomeWithoutCapitalResultStorage] - net - work[kZeroBracketStorage];
  if (adjusted < 0) adjusted = 0;
  work[kTaxableIncomeAsAdjustedLine25c] = adjusted;

  // Line 25, the smallest of lines 25a to 25c, as a loss. The dollar limit
  // is held against the loss as line 25a shows it.
  double& loss = work[kDeductibleLossLine25];
  loss = ShownCents(std::fabs(work[kLossOfLine24Line25a])) < work[kDollarLimitLine25b] ? work[kLossOfLine24Line25a]
                                                                                       : work[kDollarLimitLine25b];
  if (std::fabs(loss) > adjusted) loss = adjusted;
  loss = MinusMagnitude(loss);
  work.CommonAmount(kCommonCapitalGain) = loss;
}

// Part IV, the loss carryovers to 1985, on a gain (with no deductible loss)
// as on a loss: lines 26 to 30 for a short-term loss, 31 to 36 for a
// long-term one.
void Carryovers(const FormWork& work) {
  const double shortResult = work[kShortResultLine8];
  const double longResult = work[kLongResultLine19];
  const double deductible = work[kDeductibleLossLine25];
  if (shortResult < 0) {
    work[kShortLossLine26] = shortResult;
    work[kLongGainLine27] = longResult > 0 ? longResult : 0;
    work[kShortLossReducedLine28] = work[kShortLossLine26] + work[kLongGainLine27];
    if (work[kShortLossReducedLine28] > 0) work[kShortLossReducedLine28] = 0;
    work[kShortLossAllowedLine29] =
        std::fabs(deductible) < std::fabs(work[kShortLossReducedLine28]) ? deductible : work[kShortLossReducedLine28];
    work[kShortCarryoverTo1985Line30] = work[kShortLossReducedLine28] - work[kShortLossAllowedLine29];
    work[kLongLossAllowedLine31] = deductible - work[kShortLossAllowedLine29];
  } else {
    work[kShortLossLine26] = 0;
    work[kLongLossAllowedLine31] = deductible;
  }
  if (longResult < 0) {
    work[kLongLossLine32] = longResult;
    work[kShortGainLine33] = shortResult > 0 ? shortResult : 0;
    work[kLongLossReducedLine34] = work[kLongLossLine32] + work[kShortGainLine33];
    if (work[kLongLossReducedLine34] > 0) work[kLongLossReducedLine34] = 0;
    work[kLongLossAllowedDoubledLine35] = work[kLongLossAllowedLine31] * 2;
    work[kLongCarryoverTo1985Line36] = work[kLongLossReducedLine34] - work[kLongLossAllowedDoubledLine35];
  }
}

}  // namespace

void ZeroBracketAmount(const FormWork& work) {
  work[kZeroBracketStorage] =
      ZeroBracketAmountOf(FilingStatusOf(work.CommonAmount(kCommonFilingStatus)), kZeroBracketWithoutStatus);
}

void ComputeScheduleD(const FormWork& work) {
  // The taxable income without any capital result: Form 1040's, less the
  // result of Schedule D's last listing that Form 1040 took into it (still
  // in the Common File until this calculation posts its own), not below 0.
  // So the loss limit never depends on the loss it limits, and listing
  // Schedule D again after Form 1040 gives the same figures. The taxable
  // income is taken as Form 1040 figured it before limiting it to 0: once a
  // loss has brought it to 0, the 0 no longer tells how much income the
  // loss took away. Above 0 the two figures are the same, so a Common File
  // written before Form 1040 posted the first (0 there) or a taxable income
  // carried into it by hand is used as it stands.
  const double taxableIncome = work.CommonAmount(kCommonTaxableIncome);
  const double unlimited = work.CommonAmount(kCommonTaxableIncomeUnlimited);
  double withoutCapitalResult = (taxableIncome > 0 ? taxableIncome : unlimited) - work.CommonAmount(kCommonCapitalGain);
  if (withoutCapitalResult < 0) withoutCapitalResult = 0;
  work[kIncomeWithoutCapitalResultStorage] = withoutCapitalResult;
  work.CommonAmount(kCommonScheduleDDistributions) = work[kDistributionsLine15];
  if (work.CommonAmount(kCommonScheduleDDistributions) != work.CommonAmount(kCommonScheduleBDistributions))
    NoticeCapitalGainCheck(work);

  // Each part's columns, with the losses of every line summed before the
  // single-amount lines lose their loss column.
  work[kShortNetLine6] = NetOfPart(work, kShortTotalsLine5, kFirstShortRow, kShortPartnershipsLine4);
  work[kLongNetLine14] = NetOfPart(work, kLongTotalsLine13, kFirstLongRow, kLongPartnershipsLine12);
  for (int n : kSingleAmountLines) {
    std::string& d = work.Line(n).Description;
    d = FixedWidth(d, kDescriptionSize);
    d.replace(kSecondColumnStart, kSecondColumnSize, kSecondColumnSize, ' ');
  }
  ClearLines(work, kNetGainLine20, kTaxableIncomeAsAdjustedLine25c);

  // The carryovers from earlier years count as losses, whatever their sign.
  work[kShortCarryoverLine7] = MinusMagnitude(work[kShortCarryoverLine7]);
  work[kShortResultLine8] = work[kShortNetLine6] + work[kShortCarryoverLine7];
  SumLines(work, kLongSubtotalLine17, kLongNetLine14, kForm4797GainLine16);
  work[kLongCarryoverLine18] = MinusMagnitude(work[kLongCarryoverLine18]);
  work[kLongResultLine19] = work[kLongSubtotalLine17] + work[kLongCarryoverLine18];
  ClearLines(work, kShortLossLine26, kLongCarryoverTo1985Line36);

  work[kNetGainLine20] = work[kShortResultLine8] + work[kLongResultLine19];
  if (work[kNetGainLine20] >= 0) {
    // A net gain, lines 21 to 23: 60 percent of the smaller of the net
    // long-term gain and the net gain is deducted.
    work[kSmallerGainLine21] =
        work[kLongResultLine19] <= work[kNetGainLine20] ? work[kLongResultLine19] : work[kNetGainLine20];
    if (work[kLongResultLine19] <= 0) work[kSmallerGainLine21] = 0;
    work[kGainDeductionLine22] = work[kSmallerGainLine21] * kGainDeductionFactor;
    work[kTaxableGainLine23] = work[kNetGainLine20] - work[kGainDeductionLine22];
    work.CommonAmount(kCommonCapitalGain) = work[kTaxableGainLine23];
  } else {
    LimitTheLoss(work);
  }
  Carryovers(work);

  // Part VI.
  work[kProceedsLine42] = work[kStocksAndBondsLine40] + work[kBarteringLine41];
  work[kDifferenceLine44] = work[kProceedsLine42] - work[kSalesPricesLine43];
  SumLines(work, kExplanationsTotalLine46, kFirstExplanationLine45a, kLastExplanationLine45g);
}

namespace {

// Line 19 ends the first page on the printer.
const ForcedBreak kScheduleDBreaks[] = {{.Line = kLongResultLine19}};

}  // namespace

// The rows and lines of Parts I and II keep their loss column (f) packed;
// the amount is the gain column (g).
const PackedLines kScheduleDPackedLines[] = {{{kFirstShortRow, kShortTotalsLine5}, 1, {"loss"}, "gain"},
                                             {{kFirstLongRow, kLongTotalsLine13}, 1, {"loss"}, "gain"}};

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleDReads[] = {kCommonTaxableIncome, kCommonTaxableIncomeUnlimited, kCommonFilingStatus,
                               kCommonScheduleBDistributions, kCommonCapitalGain};
const int kScheduleDPosts[] = {kCommonCapitalGain, kCommonScheduleDDistributions};

// The transaction rows of both parts describe the property sold.
const NamedAmountLines kScheduleDNamedAmounts[] = {
    {{kFirstShortRow, kLastShortRow}, "a description of the property", "the description"},
    {{kFirstLongRow, kLastLongRow}, "a description of the property", "the description"},
};

}  // namespace

const FormEntry kScheduleDEntry{
    .Slot = kScheduleDSlot,
    .Stem = "TXSCHD",
    .Title = "D  Schedule D",
    .SequenceNumber = 12,
    .Listing = ScheduleDListing,
    .Change = ScheduleDChange,
    .Calculate = ComputeScheduleD,
    .ForcedBreaks = kScheduleDBreaks,
    .PackedAmounts = kScheduleDPackedLines,
    .NamedAmounts = kScheduleDNamedAmounts,
    .InReturn = true,
    .ReadsCommon = kScheduleDReads,
    .PostsCommon = kScheduleDPosts,
};

}  // namespace qb
