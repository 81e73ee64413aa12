// Schedule D, capital gains and losses: the calculation, the zero bracket
// amount and the form's entry.
#include "forms/schedule_d.h"

#include <cmath>
#include <string>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "core/fixed_text.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Lines of the sheet with a role in the calculation.
constexpr int kLastShortLine = 17;  // the rows and lines 15 to 17
constexpr int kShortNet = 19;
constexpr int kShortCarryover = 20;
constexpr int kShortResult = 21;
constexpr int kLastLongLine = 37;  // the rows and lines 35 to 37
constexpr int kLongNet = 39;
constexpr int kDistributions = 40;
constexpr int kFurtherLongAmount = 41;
constexpr int kLongSubtotal = 42;
constexpr int kLongCarryover = 43;
constexpr int kLongResult = 44;
constexpr int kSmallerGain = 47;
constexpr int kGainDeduction = 48;
constexpr int kTaxableGain = 49;
constexpr int kCountedLoss = 50;
constexpr int kHalfLoss = 51;
constexpr int kWholeLoss = 52;
constexpr int kShortPlusHalfLong = 53;
constexpr int kDeductibleLoss = 54;
constexpr int kLossCopy = 55;
constexpr int kDollarLimit = 56;
constexpr int kFirstShortCarryLine = 59;  // 59 to 63
constexpr int kShortGainUsed = 60;
constexpr int kShortReduced = 61;
constexpr int kShortAllowed = 62;
constexpr int kShortToNextYear = 63;
constexpr int kLongRest = 64;
constexpr int kLongLoss = 65;
constexpr int kLongGainUsed = 66;
constexpr int kLongReduced = 67;
constexpr int kLongRestDoubled = 68;
constexpr int kLastCarryLine = 69;   // 64 to 69, long-term
constexpr int kFirstBlockLine = 76;  // 78 = 76 + 77, 80 = 78 - 79
constexpr int kFirstListLine = 82;   // 82 to 88, total in 89
constexpr int kLastListLine = 88;
constexpr int kListTotal = 89;
// The single-amount lines of each part, whose loss column is blanked after
// the sums.
constexpr int kSingleAmountLines[] = {15, 16, 35, 36};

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

double Loss(int n) { return SecondColumnOf(FormSheet.Lines[n].Description); }
void SetLoss(int n, double value) {
  std::string& d = FormSheet.Lines[n].Description;
  d = WithSecondColumn(d, value);
}

// Minus the magnitude; 0 stays a plain 0 (the 8-byte layout has no
// negative zero, and a listing shows none).
double MinusMagnitude(double x) { return x == 0 ? 0.0 : -std::fabs(x); }

// The sum of both columns of the lines into the totals line; the loss total
// is stored negative. Returns the net of the part.
double NetOfPart(int totals, int first, int last) {
  SumLines(totals, first, last, true);
  double lossTotal = -Loss(totals);
  if (lossTotal == 0) lossTotal = 0;  // no negative zero
  SetLoss(totals, lossTotal);
  return LineAmount(totals) + lossTotal;
}

void ClearLines(int first, int last) {
  for (int n = first; n <= last; ++n) LineAmount(n) = 0;
}

// A net loss: the part that counts, the dollar limit and the taxable income
// as adjusted; the smallest of them is the deductible loss.
void LimitTheLoss() {
  const double net = LineAmount(kScheduleDNetGain);
  if (LineAmount(kShortResult) >= 0) LineAmount(kHalfLoss) = net * kHalf;
  if (LineAmount(kLongResult) >= 0) LineAmount(kWholeLoss) = net;
  if (LineAmount(kShortResult) < 0 && LineAmount(kLongResult) < 0)
    LineAmount(kShortPlusHalfLong) = LineAmount(kLongResult) * kHalf + LineAmount(kShortResult);
  LineAmount(kCountedLoss) = std::fabs(LineAmount(kHalfLoss)) > std::fabs(LineAmount(kWholeLoss))
                                 ? LineAmount(kHalfLoss)
                                 : LineAmount(kWholeLoss);
  if (std::fabs(LineAmount(kCountedLoss)) <= std::fabs(LineAmount(kShortPlusHalfLong)))
    LineAmount(kCountedLoss) = LineAmount(kShortPlusHalfLong);
  LineAmount(kLossCopy) = LineAmount(kCountedLoss);

  CheckFilingStatus();
  LineAmount(kDollarLimit) = AmountsOf(FilingStatusOf(CommonAmount(kCommonFilingStatus))).CapitalLossLimit;
  ZeroBracketAmount();
  // The loss (negative) is added back to the taxable income without any
  // capital result.
  double adjusted = LineAmount(kScheduleDIncomeWorkLine) - net - LineAmount(kScheduleDWorkLine);
  if (adjusted < 0) adjusted = 0;
  LineAmount(kScheduleDTaxableIncomeAsAdjusted) = adjusted;

  double& loss = LineAmount(kDeductibleLoss);
  // The dollar limit is held against the loss as line 25a shows it.
  loss = ShownCents(std::fabs(LineAmount(kLossCopy))) < LineAmount(kDollarLimit) ? LineAmount(kLossCopy)
                                                                                 : LineAmount(kDollarLimit);
  if (std::fabs(loss) > adjusted) loss = adjusted;
  loss = MinusMagnitude(loss);
  CommonAmount(kCommonCapitalGain) = loss;
}

// The loss carryovers to the next year, on a gain (with no deductible loss)
// as on a loss.
void Carryovers() {
  const double shortResult = LineAmount(kShortResult);
  const double longResult = LineAmount(kLongResult);
  const double deductible = LineAmount(kDeductibleLoss);
  if (shortResult < 0) {
    LineAmount(kFirstShortCarryLine) = shortResult;
    LineAmount(kShortGainUsed) = longResult > 0 ? longResult : 0;
    LineAmount(kShortReduced) = LineAmount(kFirstShortCarryLine) + LineAmount(kShortGainUsed);
    if (LineAmount(kShortReduced) > 0) LineAmount(kShortReduced) = 0;
    LineAmount(kShortAllowed) =
        std::fabs(deductible) < std::fabs(LineAmount(kShortReduced)) ? deductible : LineAmount(kShortReduced);
    LineAmount(kShortToNextYear) = LineAmount(kShortReduced) - LineAmount(kShortAllowed);
    LineAmount(kLongRest) = deductible - LineAmount(kShortAllowed);
  } else {
    LineAmount(kFirstShortCarryLine) = 0;
    LineAmount(kLongRest) = deductible;
  }
  if (longResult < 0) {
    LineAmount(kLongLoss) = longResult;
    LineAmount(kLongGainUsed) = shortResult > 0 ? shortResult : 0;
    LineAmount(kLongReduced) = LineAmount(kLongLoss) + LineAmount(kLongGainUsed);
    if (LineAmount(kLongReduced) > 0) LineAmount(kLongReduced) = 0;
    LineAmount(kLongRestDoubled) = LineAmount(kLongRest) * 2;
    LineAmount(kLastCarryLine) = LineAmount(kLongReduced) - LineAmount(kLongRestDoubled);
  }
}

}  // namespace

void ZeroBracketAmount() {
  LineAmount(kScheduleDWorkLine) =
      ZeroBracketAmountOf(FilingStatusOf(CommonAmount(kCommonFilingStatus)), kZeroBracketWithoutStatus);
}

void ComputeScheduleD() {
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
  const double taxableIncome = CommonAmount(kCommonTaxableIncome);
  const double unlimited = CommonAmount(kCommonTaxableIncomeUnlimited);
  double withoutCapitalResult = (taxableIncome > 0 ? taxableIncome : unlimited) - CommonAmount(kCommonCapitalGain);
  if (withoutCapitalResult < 0) withoutCapitalResult = 0;
  LineAmount(kScheduleDIncomeWorkLine) = withoutCapitalResult;
  CommonAmount(kCommonScheduleDDistributions) = LineAmount(kDistributions);
  if (CommonAmount(kCommonScheduleDDistributions) != CommonAmount(kCommonScheduleBDistributions))
    NoticeCapitalGainCheck();

  // Each part's columns, with the losses of every line summed before the
  // single-amount lines lose their loss column.
  LineAmount(kShortNet) = NetOfPart(kScheduleDShortTotals, kScheduleDFirstShortRow, kLastShortLine);
  LineAmount(kLongNet) = NetOfPart(kScheduleDLongTotals, kScheduleDFirstLongRow, kLastLongLine);
  for (int n : kSingleAmountLines) {
    std::string& d = FormSheet.Lines[n].Description;
    d = FixedWidth(d, kDescriptionSize);
    d.replace(kSecondColumnStart, kSecondColumnSize, kSecondColumnSize, ' ');
  }
  ClearLines(kScheduleDNetGain, kScheduleDTaxableIncomeAsAdjusted);

  // The carryovers from earlier years count as losses, whatever their sign.
  LineAmount(kShortCarryover) = MinusMagnitude(LineAmount(kShortCarryover));
  LineAmount(kShortResult) = LineAmount(kShortNet) + LineAmount(kShortCarryover);
  SumLines(kLongSubtotal, kLongNet, kFurtherLongAmount);
  LineAmount(kLongCarryover) = MinusMagnitude(LineAmount(kLongCarryover));
  LineAmount(kLongResult) = LineAmount(kLongSubtotal) + LineAmount(kLongCarryover);
  ClearLines(kFirstShortCarryLine, kLastCarryLine);

  LineAmount(kScheduleDNetGain) = LineAmount(kShortResult) + LineAmount(kLongResult);
  if (LineAmount(kScheduleDNetGain) >= 0) {
    // A net gain: 60 percent of the smaller of the net long-term gain and
    // the net gain is deducted.
    LineAmount(kSmallerGain) = LineAmount(kLongResult) <= LineAmount(kScheduleDNetGain) ? LineAmount(kLongResult)
                                                                                        : LineAmount(kScheduleDNetGain);
    if (LineAmount(kLongResult) <= 0) LineAmount(kSmallerGain) = 0;
    LineAmount(kGainDeduction) = LineAmount(kSmallerGain) * kGainDeductionFactor;
    LineAmount(kTaxableGain) = LineAmount(kScheduleDNetGain) - LineAmount(kGainDeduction);
    CommonAmount(kCommonCapitalGain) = LineAmount(kTaxableGain);
  } else {
    LimitTheLoss();
  }
  Carryovers();

  LineAmount(kFirstBlockLine + 2) = LineAmount(kFirstBlockLine) + LineAmount(kFirstBlockLine + 1);
  LineAmount(kFirstBlockLine + 4) = LineAmount(kFirstBlockLine + 2) - LineAmount(kFirstBlockLine + 3);
  SumLines(kListTotal, kFirstListLine, kLastListLine);
}

namespace {

// Line 44 ends the first page on the printer.
const ForcedBreak kScheduleDBreaks[] = {{.Line = 44}};

}  // namespace

// The rows and lines of Parts I and II keep their loss column (f) packed;
// the amount is the gain column (g).
const PackedLines kScheduleDPackedLines[] = {{{kScheduleDFirstShortRow, kScheduleDShortTotals}, 1, {"loss"}, "gain"},
                                             {{kScheduleDFirstLongRow, kScheduleDLongTotals}, 1, {"loss"}, "gain"}};

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleDReads[] = {kCommonTaxableIncome, kCommonTaxableIncomeUnlimited, kCommonFilingStatus,
                               kCommonScheduleBDistributions, kCommonCapitalGain};
const int kScheduleDPosts[] = {kCommonCapitalGain, kCommonScheduleDDistributions};

// The transaction rows of both parts describe the property sold.
const NamedAmountLines kScheduleDNamedAmounts[] = {
    {{kScheduleDFirstShortRow, kScheduleDLastShortRow}, "a description of the property", "the description"},
    {{kScheduleDFirstLongRow, kScheduleDLastLongRow}, "a description of the property", "the description"},
};

}  // namespace

const FormEntry kScheduleDEntry{
    .Slot = kScheduleDSlot,
    .Stem = "TXSCHD",
    .Title = "D  Schedule D",
    .SequenceNumber = 12,
    .Listing = ScheduleDListing,
    .Change = ScheduleDChange,
    .ForcedBreaks = kScheduleDBreaks,
    .PackedAmounts = kScheduleDPackedLines,
    .NamedAmounts = kScheduleDNamedAmounts,
    .InReturn = true,
    .ReadsCommon = kScheduleDReads,
    .PostsCommon = kScheduleDPosts,
};

}  // namespace qb
