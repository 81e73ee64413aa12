// The lines of Form 1040 that its rules, screens and print use, each named
// by the meaning and the label of the printed line it holds (a test holds
// every name against the label of its record in the supplied form). An
// unlabelled line that shows a figure of a printed line carries that line's
// label; boxes, text records and storage lines carry none.
#pragma once

namespace qb::form1040 {

// Filing status: one box each.
constexpr int kSingleBoxLine1 = 3;
constexpr int kJointReturnBoxLine2 = 4;
constexpr int kSeparateReturnBoxLine3 = 5;
constexpr int kHeadOfHouseholdBoxLine4 = 6;
constexpr int kWidowBoxLine5 = 7;

// Exemptions: the boxes of 6a and 6b, the counts and names of 6c and 6d.
constexpr int kYourselfBoxLine6a = 9;
constexpr int kYourselfOver65BoxLine6a = 10;
constexpr int kYourselfBlindBoxLine6a = 11;
constexpr int kSpouseBoxLine6b = 12;
constexpr int kSpouseOver65BoxLine6b = 13;
constexpr int kSpouseBlindBoxLine6b = 14;
constexpr int kChildrenCountLine6c = 15;
constexpr int kChildrenNamesLine6c = 16;
constexpr int kOtherDependentsCountLine6d = 18;
constexpr int kFirstDependentsTextLine6d = 19;
constexpr int kSecondDependentsTextLine6d = 20;
constexpr int kExemptionsLine6e = 21;

// Income.
constexpr int kWagesLine7 = 23;
constexpr int kInterestLine8 = 24;
constexpr int kDividendsLine9a = 25;
constexpr int kTaxableDividendsLine9c = 26;
constexpr int kStateTaxRefundsLine10 = 27;
constexpr int kBusinessIncomeLine12 = 29;
constexpr int kCapitalGainLine13 = 30;
constexpr int kCapitalGainDistributionsLine14 = 31;
constexpr int kFullyTaxablePensionsLine16 = 33;
constexpr int kOtherPensionsReceivedLine17a = 34;
constexpr int kOtherPensionsTaxableLine17b = 35;
constexpr int kSupplementalIncomeLine18 = 36;
constexpr int kFarmIncomeLine19 = 37;
constexpr int kUnemploymentReceivedLine20a = 38;
constexpr int kUnemploymentTaxableLine20b = 39;
constexpr int kSocialSecurityReceivedLine21a = 40;
constexpr int kSocialSecurityTaxableLine21b = 41;
constexpr int kOtherIncomeLine22 = 43;
constexpr int kTotalIncomeLine23 = 44;

// Adjustments to income; the 1985 IRA payments are an inner figure of line
// 26, not an adjustment of their own.
constexpr int kMovingExpenseLine24 = 46;
constexpr int kIraDeductionLine26 = 48;
constexpr int kIraPayments1985Line26 = 49;
constexpr int kKeoghPaymentsLine27 = 50;
constexpr int kAlimonyPaidLine29 = 52;
constexpr int kMarriedCoupleDeductionLine30 = 53;
constexpr int kTotalAdjustmentsLine31 = 54;
constexpr int kAdjustedGrossIncomeLine32 = 56;

// Tax computation.
constexpr int kAdjustedGrossIncomeLine33 = 58;
constexpr int kItemizedDeductionsLine34a = 59;
constexpr int kDependentCaveatBoxLine34a = 60;
constexpr int kCharitableContributionsLine34b = 61;
constexpr int kIncomeLessDeductionsLine35 = 62;
constexpr int kExemptionAmountLine36 = 63;
constexpr int kTaxableIncomeLine37 = 64;
constexpr int kTaxLine38 = 65;
constexpr int kTableTaxLine38 = 66;
constexpr int kRateScheduleTaxLine38 = 67;
constexpr int kScheduleGTaxLine38 = 68;
constexpr int kAdditionalTaxesLine39 = 69;
constexpr int kForm4970TaxLine39 = 70;
constexpr int kForm4972TaxLine39 = 71;
constexpr int kForm5544TaxLine39 = 72;
constexpr int kTaxAndAdditionalTaxesLine40 = 73;

// Credits.
constexpr int kChildCareCreditLine41 = 75;
constexpr int kElderlyCreditLine42 = 76;
constexpr int kPoliticalContributionsCreditLine44 = 78;
constexpr int kTotalCreditsLine45 = 79;
constexpr int kTaxLessCreditsLine46 = 80;
constexpr int kForeignTaxCreditLine47 = 81;
constexpr int kGeneralBusinessCreditLine48 = 82;
constexpr int kForm3800CreditLine48 = 83;
constexpr int kForm3468CreditLine48 = 84;
constexpr int kForm5884CreditLine48 = 85;
constexpr int kForm6478CreditLine48 = 86;
constexpr int kForeignAndBusinessCreditsLine49 = 87;
constexpr int kTaxAfterCreditsLine50 = 88;

// Other taxes.
constexpr int kSelfEmploymentTaxLine51 = 90;
constexpr int kIraTaxLine55 = 94;
constexpr int kTotalTaxLine56 = 95;

// Payments.
constexpr int kTaxWithheldLine57 = 97;
constexpr int kForm4868PaymentLine60 = 100;
constexpr int kExcessSocialSecurityTaxLine61 = 101;
constexpr int kInvestmentCompanyCreditLine63 = 103;
constexpr int kTotalPaymentsLine64 = 104;

// Refund or amount you owe; the Form 2210 penalty is a figure of line 68.
constexpr int kOverpaidLine65 = 106;
constexpr int kRefundLine66 = 107;
constexpr int kAppliedToEstimatedTaxLine67 = 108;
constexpr int kAmountOwedLine68 = 109;
constexpr int kPenaltyLine68 = 110;

// From this record on the lines are 67-character text records: the
// signature and preparer area.
constexpr int kFirstTextRecord = 112;
constexpr int kYourSignatureText = 117;
// The text record whose amount stores the tax adjustment the listing asks
// for (added to line 38).
constexpr int kTaxAdjustmentStorage = 119;
constexpr int kPreparerSignatureText = 120;
constexpr int kFirstPreparerText = 121;
constexpr int kLastPreparerText = 123;

// The storage line of the dividend exclusion of line 9b, never listed.
constexpr int kDividendExclusionStorage = 130;

}  // namespace qb::form1040
