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
void LimitTheLoss() {
  const double net = LineAmount(kNetGainLine20);
  // Line 24a when line 8 is zero or a gain, 24b when line 19 is, 24c when
  // both are losses.
  if (LineAmount(kShortResultLine8) >= 0) LineAmount(kHalfOfNetLossLine24a) = net * kHalf;
  if (LineAmount(kLongResultLine19) >= 0) LineAmount(kNetLossLine24b) = net;
  if (LineAmount(kShortResultLine8) < 0 && LineAmount(kLongResultLine19) < 0)
    LineAmount(kShortPlusHalfLongLine24c) = LineAmount(kLongResultLine19) * kHalf + LineAmount(kShortResultLine8);
  LineAmount(kLossLine24) = TheOneThatApplies(LineAmount(kHalfOfNetLossLine24a), LineAmount(kNetLossLine24b),
                                              LineAmount(kShortPlusHalfLongLine24c));
  LineAmount(kLossOfLine24Line25a) = LineAmount(kLossLine24);

  CheckFilingStatus();
  LineAmount(kDollarLimitLine25b) = AmountsOf(FilingStatusOf(CommonAmount(kCommonFilingStatus))).CapitalLossLimit;
  ZeroBracketAmount();
  // The loss (negative) is added back to the taxable income without any
  // capital result.
  double adjusted = LineAmount(kIncomeWithoutCapitalResultStorage) - net - LineAmount(kZeroBracketStorage);
  if (adjusted < 0) adjusted = 0;
  LineAmount(kTaxableIncomeAsAdjustedLine25c) = adjusted;

  // Line 25, the smallest of lines 25a to 25c, as a loss. The dollar limit
  // is held against the loss as line 25a shows it.
  double& loss = LineAmount(kDeductibleLossLine25);
  loss = ShownCents(std::fabs(LineAmount(kLossOfLine24Line25a))) < LineAmount(kDollarLimitLine25b)
             ? LineAmount(kLossOfLine24Line25a)
             : LineAmount(kDollarLimitLine25b);
  if (std::fabs(loss) > adjusted) loss = adjusted;
  loss = MinusMagnitude(loss);
  CommonAmount(kCommonCapitalGain) = loss;
}

// Part IV, the loss carryovers to 1985, on a gain (with no deductible loss)
// as on a loss: lines 26 to 30 for a short-term loss, 31 to 36 for a
// long-term one.
void Carryovers() {
  const double shortResult = LineAmount(kShortResultLine8);
  const double longResult = LineAmount(kLongResultLine19);
  const double deductible = LineAmount(kDeductibleLossLine25);
  if (shortResult < 0) {
    LineAmount(kShortLossLine26) = shortResult;
    LineAmount(kLongGainLine27) = longResult > 0 ? longResult : 0;
    LineAmount(kShortLossReducedLine28) = LineAmount(kShortLossLine26) + LineAmount(kLongGainLine27);
    if (LineAmount(kShortLossReducedLine28) > 0) LineAmount(kShortLossReducedLine28) = 0;
    LineAmount(kShortLossAllowedLine29) = std::fabs(deductible) < std::fabs(LineAmount(kShortLossReducedLine28))
                                              ? deductible
                                              : LineAmount(kShortLossReducedLine28);
    LineAmount(kShortCarryoverTo1985Line30) = LineAmount(kShortLossReducedLine28) - LineAmount(kShortLossAllowedLine29);
    LineAmount(kLongLossAllowedLine31) = deductible - LineAmount(kShortLossAllowedLine29);
  } else {
    LineAmount(kShortLossLine26) = 0;
    LineAmount(kLongLossAllowedLine31) = deductible;
  }
  if (longResult < 0) {
    LineAmount(kLongLossLine32) = longResult;
    LineAmount(kShortGainLine33) = shortResult > 0 ? shortResult : 0;
    LineAmount(kLongLossReducedLine34) = LineAmount(kLongLossLine32) + LineAmount(kShortGainLine33);
    if (LineAmount(kLongLossReducedLine34) > 0) LineAmount(kLongLossReducedLine34) = 0;
    LineAmount(kLongLossAllowedDoubledLine35) = LineAmount(kLongLossAllowedLine31) * 2;
    LineAmount(kLongCarryoverTo1985Line36) =
        LineAmount(kLongLossReducedLine34) - LineAmount(kLongLossAllowedDoubledLine35);
  }
}

}  // namespace

void ZeroBracketAmount() {
  LineAmount(kZeroBracketStorage) =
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
  LineAmount(kIncomeWithoutCapitalResultStorage) = withoutCapitalResult;
  CommonAmount(kCommonScheduleDDistributions) = LineAmount(kDistributionsLine15);
  if (CommonAmount(kCommonScheduleDDistributions) != CommonAmount(kCommonScheduleBDistributions))
    NoticeCapitalGainCheck();

  // Each part's columns, with the losses of every line summed before the
  // single-amount lines lose their loss column.
  LineAmount(kShortNetLine6) = NetOfPart(kShortTotalsLine5, kFirstShortRow, kShortPartnershipsLine4);
  LineAmount(kLongNetLine14) = NetOfPart(kLongTotalsLine13, kFirstLongRow, kLongPartnershipsLine12);
  for (int n : kSingleAmountLines) {
    std::string& d = FormSheet.Lines[n].Description;
    d = FixedWidth(d, kDescriptionSize);
    d.replace(kSecondColumnStart, kSecondColumnSize, kSecondColumnSize, ' ');
  }
  ClearLines(kNetGainLine20, kTaxableIncomeAsAdjustedLine25c);

  // The carryovers from earlier years count as losses, whatever their sign.
  LineAmount(kShortCarryoverLine7) = MinusMagnitude(LineAmount(kShortCarryoverLine7));
  LineAmount(kShortResultLine8) = LineAmount(kShortNetLine6) + LineAmount(kShortCarryoverLine7);
  SumLines(kLongSubtotalLine17, kLongNetLine14, kForm4797GainLine16);
  LineAmount(kLongCarryoverLine18) = MinusMagnitude(LineAmount(kLongCarryoverLine18));
  LineAmount(kLongResultLine19) = LineAmount(kLongSubtotalLine17) + LineAmount(kLongCarryoverLine18);
  ClearLines(kShortLossLine26, kLongCarryoverTo1985Line36);

  LineAmount(kNetGainLine20) = LineAmount(kShortResultLine8) + LineAmount(kLongResultLine19);
  if (LineAmount(kNetGainLine20) >= 0) {
    // A net gain, lines 21 to 23: 60 percent of the smaller of the net
    // long-term gain and the net gain is deducted.
    LineAmount(kSmallerGainLine21) = LineAmount(kLongResultLine19) <= LineAmount(kNetGainLine20)
                                         ? LineAmount(kLongResultLine19)
                                         : LineAmount(kNetGainLine20);
    if (LineAmount(kLongResultLine19) <= 0) LineAmount(kSmallerGainLine21) = 0;
    LineAmount(kGainDeductionLine22) = LineAmount(kSmallerGainLine21) * kGainDeductionFactor;
    LineAmount(kTaxableGainLine23) = LineAmount(kNetGainLine20) - LineAmount(kGainDeductionLine22);
    CommonAmount(kCommonCapitalGain) = LineAmount(kTaxableGainLine23);
  } else {
    LimitTheLoss();
  }
  Carryovers();

  // Part VI.
  LineAmount(kProceedsLine42) = LineAmount(kStocksAndBondsLine40) + LineAmount(kBarteringLine41);
  LineAmount(kDifferenceLine44) = LineAmount(kProceedsLine42) - LineAmount(kSalesPricesLine43);
  SumLines(kExplanationsTotalLine46, kFirstExplanationLine45a, kLastExplanationLine45g);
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
    .ForcedBreaks = kScheduleDBreaks,
    .PackedAmounts = kScheduleDPackedLines,
    .NamedAmounts = kScheduleDNamedAmounts,
    .InReturn = true,
    .ReadsCommon = kScheduleDReads,
    .PostsCommon = kScheduleDPosts,
};

}  // namespace qb
