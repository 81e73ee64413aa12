// Schedule B, interest and dividend income: calculation, listing and change
// handlers and entry.
#include "forms/schedule_b.h"

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_b;

namespace {

bool IsQuestion(int line) { return line == kForeignAccountLine11 || line == kForeignTrustLine12; }

}  // namespace

void ComputeScheduleB() {
  // Line 3: the payers' lines of line 2, then the interest of line 1.
  SumLines(kTotalInterestLine3, kFirstInterestPayerLine2, kLastInterestPayerLine2);
  LineAmount(kTotalInterestLine3) = LineAmount(kTotalInterestLine3) + LineAmount(kSellerFinancedInterestLine1);
  CommonAmount(kCommonInterestIncome) = LineAmount(kTotalInterestLine3);

  // Line 10: the dividends of line 5 less the distributions of line 9
  // taken out of them, never below 0.
  SumLines(kTotalDividendsLine5, kFirstDividendPayerLine4, kLastDividendPayerLine4);
  LineAmount(kDistributionsLine9) = LineAmount(kCapitalGainDistributionsLine6) +
                                    LineAmount(kNontaxableDistributionsLine7) +
                                    LineAmount(kReinvestedUtilityDividendsLine8);
  const double dividends = LineAmount(kTotalDividendsLine5) - LineAmount(kDistributionsLine9);
  LineAmount(kDividendIncomeLine10) = dividends < 0 ? 0 : dividends;
  CommonAmount(kCommonDividendIncome) = LineAmount(kDividendIncomeLine10);
  CommonAmount(kCommonScheduleBDistributions) = LineAmount(kCapitalGainDistributionsLine6);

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
    .NamedAmounts = kScheduleBNamedAmounts,
    .InReturn = true,
    .ReadsCommon = kScheduleBReads,
    .PostsCommon = kScheduleBPosts,
};

}  // namespace qb
