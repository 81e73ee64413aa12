// Schedule D, capital gains and losses: the calculation, the zero bracket
// amount and the form's entry.
#include "forms/schedule_d.h"

#include <cmath>
#include <string>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "core/fixed_text.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Lines of the sheet with a role in the calculation.
constexpr int kLastShortLine = 17;          // the rows and lines 15 to 17
constexpr int kShortNet = 19;
constexpr int kShortCarryover = 20;
constexpr int kShortResult = 21;
constexpr int kLastLongLine = 37;           // the rows and lines 35 to 37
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
constexpr int kFirstShortCarryLine = 59;    // 59 to 63
constexpr int kShortGainUsed = 60;
constexpr int kShortReduced = 61;
constexpr int kShortAllowed = 62;
constexpr int kShortToNextYear = 63;
constexpr int kLongRest = 64;
constexpr int kLongLoss = 65;
constexpr int kLongGainUsed = 66;
constexpr int kLongReduced = 67;
constexpr int kLongRestDoubled = 68;
constexpr int kLastCarryLine = 69;          // 64 to 69, long-term
constexpr int kFirstBlockLine = 76;         // 78 = 76 + 77, 80 = 78 - 79
constexpr int kFirstListLine = 82;          // 82 to 88, total in 89
constexpr int kLastListLine = 88;
constexpr int kListTotal = 89;
// The single-amount lines of each part, whose loss column is blanked after
// the sums.
constexpr int kSingleAmountLines[] = {15, 16, 35, 36};

// The capital gain deduction: 60 percent, in single precision as every
// decimal factor of the tax rules.
const double kGainDeductionFactor = static_cast<double>(0.6f);
constexpr double kHalf = 0.5;
constexpr double kDollarLimitAmount = 3000;
constexpr double kSeparateDollarLimit = 1500;
constexpr int kSeparateReturn = 3;
constexpr double kSingleZeroBracket = 2300;
constexpr double kSeparateZeroBracket = 1700;
constexpr double kJointZeroBracket = 3400;

constexpr size_t kSecondColumnStart = 51;  // characters 52 to 59
constexpr size_t kSecondColumnSize = 8;

double& Line(int n) { return FormSheet.Lines[n].Amount; }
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
  return Line(totals) + lossTotal;
}

void ClearLines(int first, int last) {
  for (int n = first; n <= last; ++n) Line(n) = 0;
}

// A net loss: the part that counts, the dollar limit and the taxable income
// as adjusted; the smallest of them is the deductible loss.
void LimitTheLoss() {
  const double net = Line(kScheduleDNetGain);
  if (Line(kShortResult) >= 0) Line(kHalfLoss) = net * kHalf;
  if (Line(kLongResult) >= 0) Line(kWholeLoss) = net;
  if (Line(kShortResult) < 0 && Line(kLongResult) < 0)
    Line(kShortPlusHalfLong) = Line(kLongResult) * kHalf + Line(kShortResult);
  Line(kCountedLoss) =
      std::fabs(Line(kHalfLoss)) > std::fabs(Line(kWholeLoss)) ? Line(kHalfLoss) : Line(kWholeLoss);
  if (std::fabs(Line(kCountedLoss)) <= std::fabs(Line(kShortPlusHalfLong)))
    Line(kCountedLoss) = Line(kShortPlusHalfLong);
  Line(kLossCopy) = Line(kCountedLoss);

  CheckFilingStatus();
  Line(kDollarLimit) =
      CommonAmount(kCommonFilingStatus) == kSeparateReturn ? kSeparateDollarLimit : kDollarLimitAmount;
  ZeroBracketAmount();
  // The loss (negative) is added back to the taxable income.
  double adjusted = CommonAmount(kCommonTaxableIncome) - net - Line(kScheduleDWorkLine);
  if (adjusted < 0) adjusted = 0;
  Line(kScheduleDTaxableIncomeAsAdjusted) = adjusted;

  double& loss = Line(kDeductibleLoss);
  loss = std::fabs(Line(kLossCopy)) < Line(kDollarLimit) ? Line(kLossCopy) : Line(kDollarLimit);
  if (std::fabs(loss) > adjusted) loss = adjusted;
  loss = MinusMagnitude(loss);
  CommonAmount(kCommonCapitalGain) = loss;
}

// The loss carryovers to the next year, on a gain (with no deductible loss)
// as on a loss.
void Carryovers() {
  const double shortResult = Line(kShortResult);
  const double longResult = Line(kLongResult);
  const double deductible = Line(kDeductibleLoss);
  if (shortResult < 0) {
    Line(kFirstShortCarryLine) = shortResult;
    Line(kShortGainUsed) = longResult > 0 ? longResult : 0;
    Line(kShortReduced) = Line(kFirstShortCarryLine) + Line(kShortGainUsed);
    if (Line(kShortReduced) > 0) Line(kShortReduced) = 0;
    Line(kShortAllowed) = std::fabs(deductible) < std::fabs(Line(kShortReduced)) ? deductible : Line(kShortReduced);
    Line(kShortToNextYear) = Line(kShortReduced) - Line(kShortAllowed);
    Line(kLongRest) = deductible - Line(kShortAllowed);
  } else {
    Line(kFirstShortCarryLine) = 0;
    Line(kLongRest) = deductible;
  }
  if (longResult < 0) {
    Line(kLongLoss) = longResult;
    Line(kLongGainUsed) = shortResult > 0 ? shortResult : 0;
    Line(kLongReduced) = Line(kLongLoss) + Line(kLongGainUsed);
    if (Line(kLongReduced) > 0) Line(kLongReduced) = 0;
    Line(kLongRestDoubled) = Line(kLongRest) * 2;
    Line(kLastCarryLine) = Line(kLongReduced) - Line(kLongRestDoubled);
  }
}

}  // namespace

void ZeroBracketAmount() {
  // A return without a filing status takes the joint amount here; Schedule
  // A takes none in that case. Each follows its own rule.
  const double status = CommonAmount(kCommonFilingStatus);
  double amount = kJointZeroBracket;
  if (status == 1 || status == 4) amount = kSingleZeroBracket;
  if (status == kSeparateReturn) amount = kSeparateZeroBracket;
  Line(kScheduleDWorkLine) = amount;
}

void ComputeScheduleD() {
  CommonAmount(kCommonScheduleDDistributions) = Line(kDistributions);
  if (CommonAmount(kCommonScheduleDDistributions) != CommonAmount(kCommonScheduleBDistributions))
    NoticeCapitalGainCheck();

  // Each part's columns, with the losses of every line summed before the
  // single-amount lines lose their loss column.
  Line(kShortNet) = NetOfPart(kScheduleDShortTotals, kScheduleDFirstShortRow, kLastShortLine);
  Line(kLongNet) = NetOfPart(kScheduleDLongTotals, kScheduleDFirstLongRow, kLastLongLine);
  for (int n : kSingleAmountLines) {
    std::string& d = FormSheet.Lines[n].Description;
    d = FixedWidth(d, kDescriptionSize);
    d.replace(kSecondColumnStart, kSecondColumnSize, kSecondColumnSize, ' ');
  }
  ClearLines(kScheduleDNetGain, kScheduleDTaxableIncomeAsAdjusted);

  // The carryovers from earlier years count as losses, whatever their sign.
  Line(kShortCarryover) = MinusMagnitude(Line(kShortCarryover));
  Line(kShortResult) = Line(kShortNet) + Line(kShortCarryover);
  SumLines(kLongSubtotal, kLongNet, kFurtherLongAmount);
  Line(kLongCarryover) = MinusMagnitude(Line(kLongCarryover));
  Line(kLongResult) = Line(kLongSubtotal) + Line(kLongCarryover);
  ClearLines(kFirstShortCarryLine, kLastCarryLine);

  Line(kScheduleDNetGain) = Line(kShortResult) + Line(kLongResult);
  if (Line(kScheduleDNetGain) >= 0) {
    // A net gain: 60 percent of the smaller of the net long-term gain and
    // the net gain is deducted.
    Line(kSmallerGain) = Line(kLongResult) <= Line(kScheduleDNetGain) ? Line(kLongResult) : Line(kScheduleDNetGain);
    if (Line(kLongResult) <= 0) Line(kSmallerGain) = 0;
    Line(kGainDeduction) = Line(kSmallerGain) * kGainDeductionFactor;
    Line(kTaxableGain) = Line(kScheduleDNetGain) - Line(kGainDeduction);
    CommonAmount(kCommonCapitalGain) = Line(kTaxableGain);
  } else {
    LimitTheLoss();
  }
  Carryovers();

  Line(kFirstBlockLine + 2) = Line(kFirstBlockLine) + Line(kFirstBlockLine + 1);
  Line(kFirstBlockLine + 4) = Line(kFirstBlockLine + 2) - Line(kFirstBlockLine + 3);
  SumLines(kListTotal, kFirstListLine, kLastListLine);
}

namespace {

// Line 44 ends the first page on the printer.
const ForcedBreak kScheduleDBreaks[] = {{.Line = 44}};

}  // namespace

// The rows and lines of Parts I and II keep their loss column packed.
const PackedLines kScheduleDPackedLines[] = {{{kScheduleDFirstShortRow, kScheduleDShortTotals}, 1},
                                             {{kScheduleDFirstLongRow, kScheduleDLongTotals}, 1}};

const FormEntry kScheduleDEntry{
    .Slot = kScheduleDSlot,
    .Stem = "TXSCHD",
    .Title = "D  Schedule D",
    .SequenceNumber = 12,
    .Listing = ScheduleDListing,
    .Change = ScheduleDChange,
    .ForcedBreaks = kScheduleDBreaks,
    .PackedAmounts = kScheduleDPackedLines,
};

}  // namespace qb
