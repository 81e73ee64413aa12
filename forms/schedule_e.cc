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

double& Line(int n) { return FormSheet.Lines[n].Amount; }

// The sum of the values of the line unpacked last, added A, B, C in order
// onto start.
double SumOfValues(double start) {
  double sum = start;
  for (double value : PropertyLineValues) sum += value;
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
  for (int line : {kTotalExpenses, kDepreciation, kProfits, kLosses, kRents, kRoyalties}) Line(line) = 0;

  // 3. Each property's expenses. Column work counts lines without a
  // description too.
  ClearPropertyTotals();
  for (int line = kFirstExpense; line <= kLastExpense; ++line) UnpackPropertyColumns(line);
  PackPropertyColumns(kTotalExpenses);

  // 4. Total expenses and depreciation; their columns make the deductions.
  ClearPropertyTotals();
  UnpackPropertyColumns(kTotalExpenses);
  Line(kTotalExpenses) = SumOfValues(0);
  UnpackPropertyColumns(kDepreciation);
  Line(kDepreciation) = SumOfValues(0);
  PackPropertyColumns(kTotalDeductions);

  // 5. Income or loss of each property: rents and royalties less the
  // deductions.
  ClearPropertyTotals();
  UnpackPropertyColumns(kTotalDeductions);
  for (double& total : PropertyTotals) total = -total;
  UnpackPropertyColumns(kRents);
  Line(kRents) = SumOfValues(0);
  UnpackPropertyColumns(kRoyalties);
  Line(kRoyalties) = SumOfValues(0);
  Line(kRentsAndRoyalties) = Line(kRents) + Line(kRoyalties);
  PackPropertyColumns(kIncomeOrLoss);

  // 6. Profits and losses apart.
  UnpackPropertyColumns(kIncomeOrLoss);
  for (double value : PropertyLineValues) {
    if (value >= 0) {
      Line(kProfits) += value;
    } else {
      Line(kLosses) += value;
    }
  }

  // 7.
  Line(kNetRentsAndRoyalties) = Line(kProfits) + Line(kLosses);
  Line(kTotalRentsAndRoyalties) = Line(kNetRentsAndRoyalties) + Line(kFarmRental);
  Line(kRentsAndRoyalties) = Line(kRents) + Line(kRoyalties);

  // 8 to 10. The rows' losses are entered as positive numbers.
  double losses = SumRowsWithLosses(kPartnershipTotals, kFirstPartnership, kLastPartnership);
  Line(kPartnershipNet) = Line(kPartnershipTotals) - losses;
  Line(kPartnershipTotal) = Line(kPartnershipNet) + Line(kPartnershipAdjustment);

  losses = SumRowsWithLosses(kEstateTotals, kFirstEstate, kLastEstate);
  Line(kEstateNet) = Line(kEstateTotals) - losses;

  losses = SumRowsWithLosses(kSCorporationTotals, kFirstSCorporation, kLastSCorporation);
  Line(kSCorporationNet) = Line(kSCorporationTotals) - losses;
  Line(kSCorporationTotal) = Line(kSCorporationNet) + Line(kSCorporationAdjustment);

  // 11 to 13.
  Line(kWindfallTotal) = Line(kWindfallCredit) + Line(kWindfallWithheld);
  Line(kSupplementalIncome) = Line(kTotalRentsAndRoyalties) + Line(kPartnershipTotal) + Line(kEstateNet) +
                              Line(kSCorporationTotal) + Line(kWindfallTotal);
  CommonAmount(kCommonSupplementalIncome) = Line(kSupplementalIncome);
}

namespace {

const ForcedBreak kScheduleEBreaks[] = {{.Line = kLastPartnership}};

// The property lines keep the three property columns packed; the
// partnership, estate and S corporation rows keep their loss column.
const PackedLines kScheduleEPackedLines[] = {{{kRents, kRoyalties}, 3},
                                             {{kFirstExpense, kIncomeOrLoss}, 3},
                                             {{kFirstPartnership, kPartnershipTotals}, 1},
                                             {{kFirstEstate, kEstateTotals}, 1},
                                             {{kFirstSCorporation, kSCorporationTotals}, 1}};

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
};

}  // namespace qb
