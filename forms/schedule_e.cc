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
  // 1. The depreciation groups; their totals are not carried anywhere.
  for (int group = 0; group < kDepreciationGroups; ++group) {
    const int first = kFirstDepreciationRow[group];
    const int last = first + kDepreciationRowsInGroup - 1;
    SumLines(last + 1, first, last);
  }

  // 2.
  for (int line : {kTotalExpenses, kDepreciation, kProfits, kLosses, kRents, kRoyalties}) LineAmount(line) = 0;

  // 3. Each property's expenses. Column work counts lines without a
  // description too.
  PropertyAmounts totals{};
  for (int line = kFirstExpense; line <= kLastExpense; ++line) UnpackPropertyColumns(line, totals);
  PackPropertyColumns(kTotalExpenses, totals);

  // 4. Total expenses and depreciation; their columns make the deductions.
  totals = {};
  LineAmount(kTotalExpenses) = SumOfValues(UnpackPropertyColumns(kTotalExpenses, totals));
  LineAmount(kDepreciation) = SumOfValues(UnpackPropertyColumns(kDepreciation, totals));
  PackPropertyColumns(kTotalDeductions, totals);

  // 5. Income or loss of each property: rents and royalties less the
  // deductions.
  totals = {};
  UnpackPropertyColumns(kTotalDeductions, totals);
  for (double& total : totals) total = -total;
  LineAmount(kRents) = SumOfValues(UnpackPropertyColumns(kRents, totals));
  LineAmount(kRoyalties) = SumOfValues(UnpackPropertyColumns(kRoyalties, totals));
  LineAmount(kRentsAndRoyalties) = LineAmount(kRents) + LineAmount(kRoyalties);
  PackPropertyColumns(kIncomeOrLoss, totals);

  // 6. Profits and losses apart.
  for (double value : PropertyColumnsOf(kIncomeOrLoss)) {
    if (value >= 0) {
      LineAmount(kProfits) += value;
    } else {
      LineAmount(kLosses) += value;
    }
  }

  // 7.
  LineAmount(kNetRentsAndRoyalties) = LineAmount(kProfits) + LineAmount(kLosses);
  LineAmount(kTotalRentsAndRoyalties) = LineAmount(kNetRentsAndRoyalties) + LineAmount(kFarmRental);
  LineAmount(kRentsAndRoyalties) = LineAmount(kRents) + LineAmount(kRoyalties);

  // 8 to 10. The rows' losses are entered as positive numbers.
  double losses = SumRowsWithLosses(kPartnershipTotals, kFirstPartnership, kLastPartnership);
  LineAmount(kPartnershipNet) = LineAmount(kPartnershipTotals) - losses;
  LineAmount(kPartnershipTotal) = LineAmount(kPartnershipNet) + LineAmount(kPartnershipAdjustment);

  losses = SumRowsWithLosses(kEstateTotals, kFirstEstate, kLastEstate);
  LineAmount(kEstateNet) = LineAmount(kEstateTotals) - losses;

  losses = SumRowsWithLosses(kSCorporationTotals, kFirstSCorporation, kLastSCorporation);
  LineAmount(kSCorporationNet) = LineAmount(kSCorporationTotals) - losses;
  LineAmount(kSCorporationTotal) = LineAmount(kSCorporationNet) + LineAmount(kSCorporationAdjustment);

  // 11 to 13.
  LineAmount(kWindfallTotal) = LineAmount(kWindfallCredit) + LineAmount(kWindfallWithheld);
  LineAmount(kSupplementalIncome) = LineAmount(kTotalRentsAndRoyalties) + LineAmount(kPartnershipTotal) +
                                    LineAmount(kEstateNet) + LineAmount(kSCorporationTotal) +
                                    LineAmount(kWindfallTotal);
  CommonAmount(kCommonSupplementalIncome) = LineAmount(kSupplementalIncome);
}

namespace {

const ForcedBreak kScheduleEBreaks[] = {{.Line = kLastPartnership}};

// The property lines keep the three property columns packed; the
// partnership, estate and S corporation rows keep their loss column.
// Under their headings: the properties A, B and C with the total as the
// amount, and the loss column (d) with the income column (e) as the amount.
constexpr std::array<const char*, 3> kPropertyColumns = {"property_a", "property_b", "property_c"};
const PackedLines kScheduleEPackedLines[] = {{{kRents, kRoyalties}, 3, kPropertyColumns, "total"},
                                             {{kFirstExpense, kIncomeOrLoss}, 3, kPropertyColumns, "total"},
                                             {{kFirstPartnership, kPartnershipTotals}, 1, {"loss"}, "income"},
                                             {{kFirstEstate, kEstateTotals}, 1, {"loss"}, "income"},
                                             {{kFirstSCorporation, kSCorporationTotals}, 1, {"loss"}, "income"}};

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
