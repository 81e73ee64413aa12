// The lines of Schedule E that its rules and screens use, each named by the
// meaning and the label of the printed line it holds (a test holds every
// name against the label of its record in the supplied form). The lines of
// Part I hold one amount for each property, A, B and C, packed into the
// description; the rows of Part II a loss packed into the description
// beside the income; the rows of the depreciation schedule, each
// property's group with its total, carry no label in the supplied form.
#pragma once

namespace qb::schedule_e {

// Part I, rent and royalty income or loss.
constexpr int kPersonalUseQuestionLine1 = 3;
constexpr int kPropertiesHeading = 9;
constexpr int kRentsLine3a = 10;
constexpr int kRoyaltiesLine3b = 11;
constexpr int kRentsAndRoyaltiesTotal = 12;  // of lines 3a and 3b
constexpr int kAdvertisingLine4 = 13;        // the first expense
constexpr int kLastOtherExpenseLine16k = 35;
constexpr int kTotalExpensesLine17 = 36;
constexpr int kDepreciationLine18 = 37;
constexpr int kTotalDeductionsLine19 = 38;
constexpr int kIncomeOrLossLine20 = 39;
constexpr int kProfitsLine21 = 40;
constexpr int kLossesLine22 = 41;
constexpr int kNetRentsAndRoyaltiesLine23 = 42;
constexpr int kFarmRentalLine24 = 43;
constexpr int kTotalRentsAndRoyaltiesLine25 = 44;

// Part II, partnerships, estates or trusts, and S corporations.
constexpr int kPartnershipsHeading = 47;
constexpr int kFirstPartnershipLine26A = 48;
constexpr int kLastPartnershipLine26E = 52;
constexpr int kPartnershipTotalsLine27 = 53;
constexpr int kPartnershipNetLine28 = 54;
constexpr int kPartnershipAdjustmentsLine29 = 55;
constexpr int kPartnershipTotalLine30 = 56;
constexpr int kFirstEstateLine31A = 58;
constexpr int kLastEstateLine31C = 60;
constexpr int kEstateTotalsLine32 = 61;
constexpr int kEstateNetLine33 = 62;
constexpr int kFirstSCorporationLine34A = 64;
constexpr int kLastSCorporationLine34C = 66;
constexpr int kSCorporationTotalsLine35 = 67;
constexpr int kSCorporationNetLine36 = 68;
constexpr int kSCorporationAdjustmentsLine37 = 69;
constexpr int kSCorporationTotalLine38 = 70;

// Part III, the windfall profit tax, and Part IV, the summary.
constexpr int kWindfallCreditLine39 = 72;
constexpr int kWindfallWithheldLine40 = 73;
constexpr int kWindfallTotalLine41 = 74;
constexpr int kSupplementalIncomeLine42 = 76;

// The depreciation schedule of line 18: its column heading, then for
// each property four rows and their total.
constexpr int kDepreciationHeading = 79;
constexpr int kFirstDepreciationRowA = 81;
constexpr int kDepreciationTotalA = 85;
constexpr int kFirstDepreciationRowB = 87;
constexpr int kDepreciationTotalB = 91;
constexpr int kFirstDepreciationRowC = 93;
constexpr int kDepreciationTotalC = 97;

}  // namespace qb::schedule_e
