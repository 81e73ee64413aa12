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
double SumRowsWithLosses(const FormWork& work, int totals, int first, int last) {
  SumLines(work, totals, first, last, true);
  return SecondColumnOf(work.Line(totals).Description);
}

}  // namespace

void ComputeScheduleE(const FormWork& work) {
  // Step 1: the depreciation groups; their totals are not carried anywhere.
  for (const DepreciationGroup& group : kDepreciationGroups)
    SumLines(work, group.Total, group.FirstRow, group.Total - 1);

  // Step 2: the lines the steps below add into start from 0.
  for (int line :
       {kTotalExpensesLine17, kDepreciationLine18, kProfitsLine21, kLossesLine22, kRentsLine3a, kRoyaltiesLine3b})
    work[line] = 0;

  // Step 3: each property's expenses, line 17. Column work counts lines
  // without a description too.
  PropertyAmounts totals{};
  for (int line = kAdvertisingLine4; line <= kLastOtherExpenseLine16k; ++line)
    UnpackPropertyColumns(work, line, totals);
  PackPropertyColumns(work, kTotalExpensesLine17, totals);

  // Step 4: lines 17 and 18 as amounts; their columns make line 19.
  totals = {};
  work[kTotalExpensesLine17] = SumOfValues(UnpackPropertyColumns(work, kTotalExpensesLine17, totals));
  work[kDepreciationLine18] = SumOfValues(UnpackPropertyColumns(work, kDepreciationLine18, totals));
  PackPropertyColumns(work, kTotalDeductionsLine19, totals);

  // Step 5: line 20, the income or loss of each property: rents and
  // royalties less the deductions.
  totals = {};
  UnpackPropertyColumns(work, kTotalDeductionsLine19, totals);
  for (double& total : totals) total = -total;
  work[kRentsLine3a] = SumOfValues(UnpackPropertyColumns(work, kRentsLine3a, totals));
  work[kRoyaltiesLine3b] = SumOfValues(UnpackPropertyColumns(work, kRoyaltiesLine3b, totals));
  work[kRentsAndRoyaltiesTotal] = work[kRentsLine3a] + work[kRoyaltiesLine3b];
  PackPropertyColumns(work, kIncomeOrLossLine20, totals);

  // Step 6: profits and losses apart, lines 21 and 22.
  for (double value : PropertyColumnsOf(work, kIncomeOrLossLine20)) {
    if (value >= 0) {
      work[kProfitsLine21] += value;
    } else {
      work[kLossesLine22] += value;
    }
  }

  // Step 7: lines 23 and 25.
  work[kNetRentsAndRoyaltiesLine23] = work[kProfitsLine21] + work[kLossesLine22];
  work[kTotalRentsAndRoyaltiesLine25] = work[kNetRentsAndRoyaltiesLine23] + work[kFarmRentalLine24];
  work[kRentsAndRoyaltiesTotal] = work[kRentsLine3a] + work[kRoyaltiesLine3b];

  // Steps 8 to 10: the partnerships (lines 27 to 30), estates or trusts
  // (32 and 33) and S corporations (35 to 38). The rows' losses are entered
  // as positive numbers.
  double losses = SumRowsWithLosses(work, kPartnershipTotalsLine27, kFirstPartnershipLine26A, kLastPartnershipLine26E);
  work[kPartnershipNetLine28] = work[kPartnershipTotalsLine27] - losses;
  work[kPartnershipTotalLine30] = work[kPartnershipNetLine28] + work[kPartnershipAdjustmentsLine29];

  losses = SumRowsWithLosses(work, kEstateTotalsLine32, kFirstEstateLine31A, kLastEstateLine31C);
  work[kEstateNetLine33] = work[kEstateTotalsLine32] - losses;

  losses = SumRowsWithLosses(work, kSCorporationTotalsLine35, kFirstSCorporationLine34A, kLastSCorporationLine34C);
  work[kSCorporationNetLine36] = work[kSCorporationTotalsLine35] - losses;
  work[kSCorporationTotalLine38] = work[kSCorporationNetLine36] + work[kSCorporationAdjustmentsLine37];

  // Steps 11 to 13: line 41, and the total of line 42.
  work[kWindfallTotalLine41] = work[kWindfallCreditLine39] + work[kWindfallWithheldLine40];
  work[kSupplementalIncomeLine42] = work[kTotalRentsAndRoyaltiesLine25] + work[kPartnershipTotalLine30] +
                                    work[kEstateNetLine33] + work[kSCorporationTotalLine38] +
                                    work[kWindfallTotalLine41];
  work.CommonAmount(kCommonSupplementalIncome) = work[kSupplementalIncomeLine42];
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
    .Calculate = ComputeScheduleE,
    .ForcedBreaks = kScheduleEBreaks,
    .PackedAmounts = kScheduleEPackedLines,
    .InReturn = true,
    .PostsCommon = kScheduleEPosts,
};

}  // namespace qb
