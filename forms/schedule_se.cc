// Schedule SE, self-employment tax: its calculation, listing, change screen
// and entry.
#include "forms/schedule_se.h"

#include "calc/cross_form.h"
#include "console/amount.h"
#include "editor/listing.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Sheet lines with a role in the calculation and the listing.
constexpr int kRegularFarm = 3;
constexpr int kRegularNonfarm = 4;
constexpr int kExemptBox = 5;
constexpr int kOptionalMaximum = 7;
constexpr int kOptionalFarm = 8;
constexpr int kOptionalRemainder = 9;
constexpr int kOptionalNonfarm = 10;
constexpr int kZeroedLine = 11;
constexpr int kFarmEarnings = 12;
constexpr int kNonfarmEarnings = 13;
constexpr int kNetEarnings = 14;
constexpr int kEarningsBase = 15;
constexpr int kWages = 16;
constexpr int kUnreportedTips = 17;
constexpr int kBaseUsed = 18;
constexpr int kBaseLeft = 19;
constexpr int kTaxedEarnings = 22;
constexpr int kRateLine = 23;
constexpr int kSelfEmploymentTax = 24;

constexpr double kOptionalMaximumAmount = 1600;
constexpr double kEarningsBaseAmount = 37800;
// Net earnings at or below this owe no tax.
constexpr double kEarningsThreshold = 400;
// The rate and the tax on the whole base as single-precision values widened
// to double, as every decimal factor of the tax rules.
const double kTaxRate = static_cast<double>(0.113f);
const double kMaximumTax = static_cast<double>(4271.4f);
constexpr const char* kRateText = "      .113";

bool OptionalMethod() { return CommonAmount(kCommonScheduleSEMethod) == kOptionalMethod; }

}  // namespace

void ComputeScheduleSE() {
  for (int line = kZeroedLine; line <= kNetEarnings; ++line) LineAmount(line) = 0;
  LineAmount(kOptionalMaximum) = kOptionalMaximumAmount;
  LineAmount(kEarningsBase) = kEarningsBaseAmount;

  // The earnings of the other method are cleared, so that a switch of
  // method leaves no figures of the old one.
  if (OptionalMethod()) {
    LineAmount(kOptionalRemainder) = LineAmount(kOptionalMaximum) - LineAmount(kOptionalFarm);
    LineAmount(kFarmEarnings) = LineAmount(kOptionalFarm);
    LineAmount(kNonfarmEarnings) = LineAmount(kOptionalNonfarm);
    LineAmount(kRegularFarm) = 0;
    LineAmount(kRegularNonfarm) = 0;
    LineAmount(kExemptBox) = 0;
  } else {
    LineAmount(kFarmEarnings) = LineAmount(kRegularFarm);
    LineAmount(kNonfarmEarnings) = LineAmount(kRegularNonfarm);
    LineAmount(kOptionalFarm) = 0;
    LineAmount(kOptionalRemainder) = 0;
    LineAmount(kOptionalNonfarm) = 0;
  }
  LineAmount(kNetEarnings) = LineAmount(kFarmEarnings) + LineAmount(kNonfarmEarnings);

  // Net earnings of 400.00 or less, as line 9 shows them, owe no tax: the
  // tax lines and the posted tax are 0, so that no tax of earlier, larger
  // earnings stays.
  if (ShownCents(LineAmount(kNetEarnings)) <= kEarningsThreshold) {
    for (int line : {kBaseUsed, kBaseLeft, kTaxedEarnings, kSelfEmploymentTax}) LineAmount(line) = 0;
    CommonAmount(kCommonSelfEmploymentTax) = 0;
    return;
  }

  LineAmount(kBaseUsed) = LineAmount(kWages) + LineAmount(kUnreportedTips);
  LineAmount(kBaseLeft) = LineAmount(kEarningsBase) - LineAmount(kBaseUsed);
  LineAmount(kTaxedEarnings) =
      LineAmount(kNetEarnings) < LineAmount(kBaseLeft) ? LineAmount(kNetEarnings) : LineAmount(kBaseLeft);
  if (LineAmount(kTaxedEarnings) < 0) LineAmount(kTaxedEarnings) = 0;
  LineAmount(kSelfEmploymentTax) = ShownCents(LineAmount(kTaxedEarnings)) > LineAmount(kEarningsBase)
                                       ? kMaximumTax
                                       : LineAmount(kTaxedEarnings) * kTaxRate;
  CommonAmount(kCommonSelfEmploymentTax) = LineAmount(kSelfEmploymentTax);
}

ListingStep ScheduleSEListing(int& line) {
  switch (line) {
    case 1:
      ComputeScheduleSE();
      // The heading names the method; " Regular" only for an answer of 1.
      if (OutputSettings.IrsFormat) {
        HeadingSuffix.clear();
      } else {
        HeadingSuffix = CommonAmount(kCommonScheduleSEMethod) == kRegularMethod ? " Regular" : " Optional";
      }
      PrintNameHeading();
      return ListingStep::SkipLine;
    case kExemptBox:
      return ListingStep::ShowCheckBox;
    case kRateLine:
      PrintLine(line, false);
      OutputLine(kRateText);
      ++ListingState.PageLines;
      return ListingStep::CheckPageOnly;
    default:
      return ListingStep::ShowByFlags;
  }
}

ChangeStep ScheduleSEChange(int line) {
  return line == kExemptBox ? ChangeStep::ChangeCheckBox : ChangeStep::ChangeByFlags;
}

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleSEReads[] = {kCommonScheduleSEMethod};
const int kScheduleSEPosts[] = {kCommonSelfEmploymentTax};

}  // namespace

const FormEntry kScheduleSEEntry{
    .Slot = kScheduleSESlot,
    .Stem = "TXSCHSE",
    .Title = "S  Schedule SE",
    .SequenceNumber = 18,
    .Listing = ScheduleSEListing,
    .Change = ScheduleSEChange,
    .NameHeadingLine = kCommonScheduleSENameLine,
    .NameHeadingWithMethod = true,
    .InReturn = true,
    .ReadsCommon = kScheduleSEReads,
    .PostsCommon = kScheduleSEPosts,
};

}  // namespace qb
