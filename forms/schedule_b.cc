// Schedule B, interest and dividend income: calculation, listing and change
// handlers and entry.
#include "forms/schedule_b.h"

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

namespace {

bool IsQuestion(int line) { return line == kScheduleBForeignAccount || line == kScheduleBForeignTrust; }

}  // namespace

void ComputeScheduleB() {
  // Interest: the payers' lines, then the interest shown apart from them.
  SumLines(kScheduleBInterestIncome, 7, 19);
  LineAmount(kScheduleBInterestIncome) = LineAmount(kScheduleBInterestIncome) + LineAmount(3);
  CommonAmount(kCommonInterestIncome) = LineAmount(kScheduleBInterestIncome);

  // Dividends less the distributions taken out of them, never below 0.
  SumLines(37, 23, 36);
  LineAmount(41) = LineAmount(kScheduleBCapitalGainDistributions) + LineAmount(39) + LineAmount(40);
  const double dividends = LineAmount(37) - LineAmount(41);
  LineAmount(kScheduleBDividendIncome) = dividends < 0 ? 0 : dividends;
  CommonAmount(kCommonDividendIncome) = LineAmount(kScheduleBDividendIncome);
  CommonAmount(kCommonScheduleBDistributions) = LineAmount(kScheduleBCapitalGainDistributions);

  // Once Schedule D has a result or distributions of its own, its
  // distributions must be the same as these, to the last bit.
  const double distributionsD = CommonAmount(kCommonScheduleDDistributions);
  if ((CommonAmount(kCommonCapitalGain) != 0 || distributionsD != 0) &&
      distributionsD != CommonAmount(kCommonScheduleBDistributions))
    NoticeCapitalGainCheck();
}

ListingStep ScheduleBListing(int& line) {
  if (line == 1) {
    ComputeScheduleB();
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  return IsQuestion(line) ? ListingStep::ShowYesNoBox : ListingStep::ShowByFlags;
}

ChangeStep ScheduleBChange(int line) { return IsQuestion(line) ? ChangeStep::ChangeYesNo : ChangeStep::ChangeByFlags; }

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleBReads[] = {kCommonCapitalGain, kCommonScheduleDDistributions};
const int kScheduleBPosts[] = {kCommonInterestIncome, kCommonDividendIncome, kCommonScheduleBDistributions};

}  // namespace

const FormEntry kScheduleBEntry{
    .Slot = kScheduleBSlot,
    .Stem = "TXSCHB",
    .Title = "B  Schedule B",
    .SequenceNumber = 8,
    .Listing = ScheduleBListing,
    .Change = ScheduleBChange,
    .InReturn = true,
    .ReadsCommon = kScheduleBReads,
    .PostsCommon = kScheduleBPosts,
};

}  // namespace qb
