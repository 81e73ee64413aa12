// Schedule SE, self-employment tax: its calculation, listing, change screen
// and entry.
#include "forms/schedule_se.h"

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "console/amount.h"
#include "editor/listing.h"
#include "forms/schedule_se_lines.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_se;

namespace {

constexpr double kOptionalMaximumAmount = 1600;
constexpr double kEarningsBaseAmount = 37800;
// Net earnings at or below this owe no tax.
constexpr double kEarningsThreshold = 400;
// The rate and the tax on the whole base as single-precision values widened
// to double, as every decimal factor of the tax rules.
const double kTaxRate = static_cast<double>(0.113f);
const double kMaximumTax = static_cast<double>(4271.4f);
constexpr const char* kRateText = "      .113";

bool OptionalMethod(const FormWork& work) { return work.CommonAmount(kCommonScheduleSEMethod) == kOptionalMethod; }

}  // namespace

void ComputeScheduleSE(const FormWork& work) {
  for (int line : {kPartIIIHeading, kFarmEarningsLine7, kNonfarmEarningsLine8, kNetEarningsLine9}) work[line] = 0;
  work[kOptionalMaximumLine3] = kOptionalMaximumAmount;
  work[kEarningsBaseLine10] = kEarningsBaseAmount;

  // Lines 7 and 8: "line 1, or line 4 if optional" and "line 2, or line 6
  // if optional". The earnings of the other method are cleared, so that a
  // switch of method leaves no figures of the old one.
  if (OptionalMethod(work)) {
    work[kOptionalMaximumLeftLine5] = work[kOptionalMaximumLine3] - work[kFarmOptionalLine4];
    work[kFarmEarningsLine7] = work[kFarmOptionalLine4];
    work[kNonfarmEarningsLine8] = work[kNonfarmOptionalLine6];
    work[kNetFarmProfitLine1] = 0;
    work[kNetNonfarmProfitLine2] = 0;
    work[kExemptBox] = 0;
  } else {
    work[kFarmEarningsLine7] = work[kNetFarmProfitLine1];
    work[kNonfarmEarningsLine8] = work[kNetNonfarmProfitLine2];
    work[kFarmOptionalLine4] = 0;
    work[kOptionalMaximumLeftLine5] = 0;
    work[kNonfarmOptionalLine6] = 0;
  }
  work[kNetEarningsLine9] = work[kFarmEarningsLine7] + work[kNonfarmEarningsLine8];

  // Net earnings of 400.00 or less, as line 9 shows them, owe no tax: lines
  // 11c to 15 and the posted tax are 0, so that no tax of earlier, larger
  // earnings stays.
  if (ShownCents(work[kNetEarningsLine9]) <= kEarningsThreshold) {
    for (int line : {kBaseUsedLine11c, kBaseLeftLine12a, kTaxedEarningsLine13, kSelfEmploymentTaxLine15})
      work[line] = 0;
    work.CommonAmount(kCommonSelfEmploymentTax) = 0;
    return;
  }

  work[kBaseUsedLine11c] = work[kWagesLine11a] + work[kUnreportedTipsLine11b];
  work[kBaseLeftLine12a] = work[kEarningsBaseLine10] - work[kBaseUsedLine11c];
  // Line 13: "the smaller of line 9 or line 12a", and 0 when line 12a is
  // zero or less.
  work[kTaxedEarningsLine13] =
      work[kNetEarningsLine9] < work[kBaseLeftLine12a] ? work[kNetEarningsLine9] : work[kBaseLeftLine12a];
  if (work[kTaxedEarningsLine13] < 0) work[kTaxedEarningsLine13] = 0;
  work[kSelfEmploymentTaxLine15] = ShownCents(work[kTaxedEarningsLine13]) > work[kEarningsBaseLine10]
                                       ? kMaximumTax
                                       : work[kTaxedEarningsLine13] * kTaxRate;
  work.CommonAmount(kCommonSelfEmploymentTax) = work[kSelfEmploymentTaxLine15];
}

ListingStep ScheduleSEListing(int& line) {
  switch (line) {
    case 1:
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
    case kRateLine14:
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
    .Calculate = ComputeScheduleSE,
    .NameHeadingLine = kCommonScheduleSENameLine,
    .NameHeadingWithMethod = true,
    .InReturn = true,
    .ReadsCommon = kScheduleSEReads,
    .PostsCommon = kScheduleSEPosts,
};

}  // namespace qb
