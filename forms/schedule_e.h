// Schedule E, supplemental income: rent and royalty properties in three
// columns, partnership, estate or trust and S corporation rows, and the
// depreciation schedule; its calculation, which posts the total
// supplemental income into the Common File, and its entry in the table of
// forms.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kScheduleESlot = 5;
extern const FormEntry kScheduleEEntry;

// Sheet lines that the calculation and the screens both name.
namespace schedule_e {
constexpr int kPersonalUse = 3;    // yes/no
constexpr int kColumnHeading = 9;  // over the property columns
constexpr int kRents = 10;
constexpr int kRoyalties = 11;
constexpr int kRentsAndRoyalties = 12;
constexpr int kFirstExpense = 13;
constexpr int kLastExpense = 35;
constexpr int kTotalExpenses = 36;
constexpr int kDepreciation = 37;
constexpr int kTotalDeductions = 38;
constexpr int kIncomeOrLoss = 39;
constexpr int kProfits = 40;
constexpr int kLosses = 41;
constexpr int kNetRentsAndRoyalties = 42;
constexpr int kFarmRental = 43;
constexpr int kTotalRentsAndRoyalties = 44;
constexpr int kPartnerHeading = 47;  // over the partnership rows
constexpr int kFirstPartnership = 48;
constexpr int kLastPartnership = 52;
constexpr int kPartnershipTotals = 53;
constexpr int kPartnershipNet = 54;
constexpr int kPartnershipAdjustment = 55;
constexpr int kPartnershipTotal = 56;
constexpr int kFirstEstate = 58;
constexpr int kLastEstate = 60;
constexpr int kEstateTotals = 61;
constexpr int kEstateNet = 62;
constexpr int kFirstSCorporation = 64;
constexpr int kLastSCorporation = 66;
constexpr int kSCorporationTotals = 67;
constexpr int kSCorporationNet = 68;
constexpr int kSCorporationAdjustment = 69;
constexpr int kSCorporationTotal = 70;
constexpr int kWindfallCredit = 72;
constexpr int kWindfallWithheld = 73;
constexpr int kWindfallTotal = 74;
constexpr int kSupplementalIncome = 76;
constexpr int kDepreciationHeading = 79;
// The three groups of depreciation rows, one for each property, each
// followed by its total.
constexpr int kDepreciationGroups = 3;
constexpr int kFirstDepreciationRow[kDepreciationGroups] = {81, 87, 93};
constexpr int kDepreciationRowsInGroup = 4;
}  // namespace schedule_e

// The whole calculation on the form sheet, as the listing runs it at line
// 1; posts line 76 into the Common File.
void ComputeScheduleE();

}  // namespace qb
