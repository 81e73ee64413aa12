// Schedule B, interest and dividend income: calculation, listing and change
// handlers and entry.
#include "forms/schedule_b.h"

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_b;

namespace {

bool IsQuestion(int line) { return line == kForeignAccountLine11 || line == kForeignTrustLine12; }

}  // namespace

void ComputeScheduleB(const FormWork& work) {
  // Line 3: the payers' lines of line 2, then the interest of line 1.
  SumLines(work, kTotalInterestLine3, kFirstInterestPayerLine2, kLastInterestPayerLine2);
  work[kTotalInterestLine3] = work[kTotalInterestLine3] + work[kSellerFinancedInterestLine1];
  work.CommonAmount(kCommonInterestIncome) = work[kTotalInterestLine3];

  // Line 10: the dividends of line 5 less the distributions of line 9
  // taken out of them, never below 0.
  SumLines(work, kTotalDividendsLine5, kFirstDividendPayerLine4, kLastDividendPayerLine4);
  work[kDistributionsLine9] = work[kCapitalGainDistributionsLine6] + work[kNontaxableDistributionsLine7] +
                              work[kReinvestedUtilityDividendsLine8];
  const double dividends = work[kTotalDividendsLine5] - work[kDistributionsLine9];
  work[kDividendIncomeLine10] = dividends < 0 ? 0 : dividends;
  work.CommonAmount(kCommonDividendIncome) = work[kDividendIncomeLine10];
  work.CommonAmount(kCommonScheduleBDistributions) = work[kCapitalGainDistributionsLine6];

  // Once Schedule D has a result or distributions of its own, its
  // distributions must be the same as these, to the last bit.
  const double distributionsD = work.CommonAmount(kCommonScheduleDDistributions);
  if ((work.CommonAmount(kCommonCapitalGain) != 0 || distributionsD != 0) &&
      distributionsD != work.CommonAmount(kCommonScheduleBDistributions))
    NoticeCapitalGainCheck(work);
}

ListingStep ScheduleBListing(int& line) {
  if (line == 1) {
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

// The payers' lines of lines 2 and 4 name their payers.
const NamedAmountLines kScheduleBNamedAmounts[] = {
    {{kFirstInterestPayerLine2, kLastInterestPayerLine2}, "the payer's name", "the name"},
    {{kFirstDividendPayerLine4, kLastDividendPayerLine4}, "the payer's name", "the name"},
};

}  // namespace

const FormEntry kScheduleBEntry{
    .Slot = kScheduleBSlot,
    .Stem = "TXSCHB",
    .Title = "B  Schedule B",
    .SequenceNumber = 8,
    .Listing = ScheduleBListing,
    .Change = ScheduleBChange,
    .Calculate = ComputeScheduleB,
    .NamedAmounts = kScheduleBNamedAmounts,
    .InReturn = true,
    .ReadsCommon = kScheduleBReads,
    .PostsCommon = kScheduleBPosts,
};

}  // namespace qb
