// The lines of Schedule A that its rules and screens use, each named by the
// meaning and the label of the printed line it holds (a test holds every
// name against the label of its record in the supplied form).
#pragma once

namespace qb::schedule_a {

// Medical and dental expenses. A subtotal's itemised lines run from the
// first to the last of them and stand in the inner column.
constexpr int kPrescriptionMedicinesLine1 = 3;
constexpr int kOtherMedicalLine2c = 6;
constexpr int kFirstOtherMedicalItemLine2c = 7;
constexpr int kLastOtherMedicalItemLine2c = 8;
constexpr int kMedicalTotalLine3 = 9;
constexpr int kMedicalFloorLine4 = 10;  // 5 percent of adjusted gross income
constexpr int kMedicalDeductionLine5 = 11;

// Taxes.
constexpr int kStateAndLocalIncomeTaxLine6 = 13;
constexpr int kRealEstateTaxesLine7 = 14;
constexpr int kOtherTaxesLine9 = 17;
constexpr int kOtherTaxesItemLine9 = 18;
constexpr int kTotalTaxesLine10 = 19;

// Interest.
constexpr int kInstitutionMortgageInterestLine11a = 21;
constexpr int kOtherInterestLine13 = 26;
constexpr int kFirstOtherInterestItemLine13 = 27;
constexpr int kLastOtherInterestItemLine13 = 30;
constexpr int kTotalInterestLine14 = 31;

// Contributions.
constexpr int kCashContributionsLine15a = 33;
constexpr int kLargeCashContributionsLine15b = 34;
constexpr int kFirstLargeContributionItemLine15b = 36;
constexpr int kLastLargeContributionItemLine15b = 37;
constexpr int kContributionCarryoverLine17 = 39;
constexpr int kTotalContributionsLine18 = 40;

// Casualty and theft losses, miscellaneous deductions.
constexpr int kCasualtyAndTheftLossLine19 = 42;
constexpr int kUnionDuesLine20 = 44;
constexpr int kOtherMiscellaneousLine22 = 46;
constexpr int kFirstOtherMiscellaneousItemLine22 = 47;
constexpr int kLastOtherMiscellaneousItemLine22 = 50;
constexpr int kTotalMiscellaneousLine23 = 51;

// Summary.
constexpr int kAllDeductionsLine24 = 53;
constexpr int kZeroBracketAmountLine25 = 54;
constexpr int kItemizedDeductionsLine26 = 55;

}  // namespace qb::schedule_a
