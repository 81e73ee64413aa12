// Schedule E's calculation: the property columns, their profits and losses,
// the partnership, estate or trust and S corporation rows, the depreciation
// group totals and the total supplemental income; and the form's entry.
#include "forms/schedule_e.h"

#include "calc/cross_form.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "forms/schedule_e_screens.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_e;

namespace {

// The sum of a line's three values, added A, B, C in order onto 0.
double SumOfValues(const PropertyAmounts& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return sum;
}

// Sums a range of rows with losses into its totals line and returns the
// loss total (truncated to cents, packed into the totals line).
double SumRowsWithLosses(int totals, int first, int last) {
  SumLines(totals, first, last, true);
  return SecondColumnOf(FormSheet.Lines[totals].Description);
}

}  // namespace

void ComputeScheduleE() {
  // Step 1: the depreciation groups; their totals are not carried anywhere.
  for (const DepreciationGroup& group : kDepreciationGroups) SumLines(group.Total, group.FirstRow, group.Total - 1);

  // Step 2: the lines the steps below add into start from 0.
  for (int line :
       {kTotalExpensesLine17, kDepreciationLine18, kProfitsLine21, kLossesLine22, kRentsLine3a, kRoyaltiesLine3b})
    LineAmount(line) = 0;

  // Step 3: each property's expenses, line 17. Column work counts lines
  // without a description too.
  PropertyAmounts totals{};
  for (int line = kAdvertisingLine4; line <= kLastOtherExpenseLine16k; ++line) UnpackPropertyColumns(line, totals);
  PackPropertyColumns(kTotalExpensesLine17, totals);

  // Step 4: lines 17 and 18 as amounts; their columns make line 19.
  totals = {};
  LineAmount(kTotalExpensesLine17) = SumOfValues(UnpackPropertyColumns(kTotalExpensesLine17, totals));
  LineAmount(kDepreciationLine18) = SumOfValues(UnpackPropertyColumns(kDepreciationLine18, totals));
  PackPropertyColumns(kTotalDeductionsLine19, totals);

  // Step 5: line 20, the income or loss of each property: rents and
  // royalties less the deductions.
  totals = {};
  UnpackPropertyColumns(kTotalDeductionsLine19, totals);
  for (double& total : totals) total = -total;
  LineAmount(kRentsLine3a) = SumOfValues(UnpackPropertyColumns(kRentsLine3a, totals));
  LineAmount(kRoyaltiesLine3b) = SumOfValues(UnpackPropertyColumns(kRoyaltiesLine3b, totals));
  LineAmount(kRentsAndRoyaltiesTotal) = LineAmount(kRentsLine3a) + LineAmount(kRoyaltiesLine3b);
  PackPropertyColumns(kIncomeOrLossLine20, totals);

  // Step 6: profits and losses apart, lines 21 and 22.
  for (double value : PropertyColumnsOf(kIncomeOrLossLine20)) {
    if (value >= 0) {
      LineAmount(kProfitsLine21) += value;
    } else {
      LineAmount(kLossesLine22) += value;
    }
  }

  // Step 7: lines 23 and 25.
  LineAmount(kNetRentsAndRoyaltiesLine23) = LineAmount(kProfitsLine21) + LineAmount(kLossesLine22);
  LineAmount(kTotalRentsAndRoyaltiesLine25) = LineAmount(kNetRentsAndRoyaltiesLine23) + LineAmount(kFarmRentalLine24);
  LineAmount(kRentsAndRoyaltiesTotal) = LineAmount(kRentsLine3a) + LineAmount(kRoyaltiesLine3b);

  // Steps 8 to 10: the partnerships (lines 27 to 30), estates or trusts
  // (32 and 33) and S corporations (35 to 38). The rows' losses are entered
  // as positive numbers.
  double losses = SumRowsWithLosses(kPartnershipTotalsLine27, kFirstPartnershipLine26A, kLastPartnershipLine26E);
  LineAmount(kPartnershipNetLine28) = LineAmount(kPartnershipTotalsLine27) - losses;
  LineAmount(kPartnershipTotalLine30) = LineAmount(kPartnershipNetLine28) + LineAmount(kPartnershipAdjustmentsLine29);

  losses = SumRowsWithLosses(kEstateTotalsLine32, kFirstEstateLine31A, kLastEstateLine31C);
  LineAmount(kEstateNetLine33) = LineAmount(kEstateTotalsLine32) - losses;

  losses = SumRowsWithLosses(kSCorporationTotalsLine35, kFirstSCorporationLine34A, kLastSCorporationLine34C);
  LineAmount(kSCorporationNetLine36) = LineAmount(kSCorporationTotalsLine35) - losses;
  LineAmount(kSCorporationTotalLine38) =
      LineAmount(kSCorporationNetLine36) + LineAmount(kSCorporationAdjustmentsLine37);

  // Steps 11 to 13: line 41, and the total of line 42.
  LineAmount(kWindfallTotalLine41) = LineAmount(kWindfallCreditLine39) + LineAmount(kWindfallWithheldLine40);
  LineAmount(kSupplementalIncomeLine42) = LineAmount(kTotalRentsAndRoyaltiesLine25) +
                                          LineAmount(kPartnershipTotalLine30) + LineAmount(kEstateNetLine33) +
                                          LineAmount(kSCorporationTotalLine38) + LineAmount(kWindfallTotalLine41);
  CommonAmount(kCommonSupplementalIncome) = LineAmount(kSupplementalIncomeLine42);
}

namespace {

const ForcedBreak kScheduleEBreaks[] = {{.Line = kLastPartnershipLine26E}};

// The property lines keep the three property columns packed; the
// partnership, estate and S corporation rows keep their loss column.
// Under their headings: the properties A, B and C with the total as the
// amount, and the loss column (d) with the income column (e) as the amount.
constexpr std::array<const char*, 3> kPropertyColumns = {"property_a", "property_b", "property_c"};
const PackedLines kScheduleEPackedLines[] = {
    {{kRentsLine3a, kRoyaltiesLine3b}, 3, kPropertyColumns, "total"},
    {{kAdvertisingLine4, kIncomeOrLossLine20}, 3, kPropertyColumns, "total"},
    {{kFirstPartnershipLine26A, kPartnershipTotalsLine27}, 1, {"loss"}, "income"},
    {{kFirstEstateLine31A, kEstateTotalsLine32}, 1, {"loss"}, "income"},
    {{kFirstSCorporationLine34A, kSCorporationTotalsLine35}, 1, {"loss"}, "income"}};

}  // namespace

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleEPosts[] = {kCommonSupplementalIncome};

}  // namespace

const FormEntry kScheduleEEntry{
    .Slot = kScheduleESlot,
    .Stem = "TXSCHE",
    .Title = "E  Schedule E",
    .SequenceNumber = 13,
    .Listing = ScheduleEListing,
    .Change = ScheduleEChange,
    .ForcedBreaks = kScheduleEBreaks,
    .PackedAmounts = kScheduleEPackedLines,
    .InReturn = true,
    .PostsCommon = kScheduleEPosts,
};

}  // namespace qb
