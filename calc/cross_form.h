// The Common File lines through which the forms pass results to one another
// and the lines that hold the taxpayer's identity and the processing stamps.
// Form code names Common File lines only through these constants.
#pragma once

#include <set>
#include <string>

#include "store/form_store.h"

namespace qb {

// Identity (descriptions) and the choices of the Common File entry (amounts).
constexpr int kCommonNameLine = 1;        // names 1-41, your SSN 42-52
constexpr int kCommonAddressLine = 2;     // street 1-41, spouse's SSN 42-52
constexpr int kCommonCityLine = 3;        // city, state, ZIP 1-39
constexpr int kCommonOccupationLine = 4;  // your occupation 1-19
constexpr int kCommonSpouseOccupationLine = 5;
constexpr int kCommonScheduleCNameLine = 6;  // name 1-41, SSN 42-52
constexpr int kCommonScheduleFNameLine = 7;
constexpr int kCommonScheduleSENameLine = 8;

constexpr int kCommonCampaignFund = 1;        // amount: 1 yes, 0 no
constexpr int kCommonSpouseCampaignFund = 2;  // amount: 1 yes, 0 no
constexpr int kCommonScheduleFMethod = 7;     // amount: 1 cash, 2 accrual
constexpr int kCommonScheduleSEMethod = 8;    // amount: 1 regular, 2 optional

// Results posted by one form's listing and read by another's.
constexpr int kCommonAdjustedGrossIncome = 10;     // Form 1040 line 56
constexpr int kCommonTaxableIncome = 11;           // Form 1040 line 64
constexpr int kCommonFilingStatus = 12;            // 0 to 5, Form 1040 lines 3-7
constexpr int kCommonChildCareCredit = 13;         // Form 2441 line 14
constexpr int kCommonItemizedDeductions = 14;      // Schedule A line 55
constexpr int kCommonInterestIncome = 15;          // Schedule B line 20
constexpr int kCommonDividendIncome = 16;          // Schedule B line 42
constexpr int kCommonBusinessIncome = 17;          // Schedule C line 65
constexpr int kCommonCapitalGain = 18;             // Schedule D line 49 or 54
constexpr int kCommonSupplementalIncome = 20;      // Schedule E line 76
constexpr int kCommonFarmIncome = 21;              // Schedule F line 83 or 136
constexpr int kCommonSelfEmploymentTax = 22;       // Schedule SE line 24
constexpr int kCommonMarriedCoupleDeduction = 23;  // Schedule W line 12
constexpr int kCommonScheduleDDistributions = 24;  // Schedule D line 40
constexpr int kCommonScheduleGTax = 25;            // Schedule G line 34
constexpr int kCommonScheduleBDistributions = 26;  // Schedule B line 38
constexpr int kCommonOtherPensionsReceived = 27;   // worksheet 17b line 5
constexpr int kCommonOtherPensionsTaxable = 28;    // worksheet 17b line 7
constexpr int kCommonUnemploymentReceived = 29;    // worksheet 20b line 6
constexpr int kCommonUnemploymentTaxable = 30;     // worksheet 20b line 17
constexpr int kCommonIncomeBeforeBenefits = 44;    // Form 1040
constexpr int kCommonOtherAdjustments = 45;        // Form 1040
constexpr int kCommonSocialSecurityReceived = 46;  // worksheet 21b line 6
constexpr int kCommonSocialSecurityTaxable = 47;   // worksheet 21b line 18
constexpr int kCommonTaxExemptInterest = 48;       // worksheet 21b line 10
constexpr int kCommonIncomeWithUnemployment = 49;  // Form 1040
constexpr int kCommonUnemploymentRepaid = 50;      // worksheet 20b line 7

// Processing stamps: the description of line kCommonStampBase + form index
// for forms 1 to 13.
constexpr int kCommonStampBase = 30;
constexpr int kCommonFirstStampLine = 31;
constexpr int kCommonLastStampLine = 43;
constexpr int kLastStampedForm = 13;

// The lines the Common File listing prints.
constexpr int kCommonListedLines = 50;

// Watches the Common File amounts while a form is listed: the amounts read
// before the form posted them itself, and the amounts posted. The program
// runs with no watch; the check of the forms' statements sets one.
struct CommonFileWatch {
  std::set<int> Read;
  std::set<int> Posted;
};
extern CommonFileWatch* CommonWatch;

// A Common File amount as the forms use it: reading it gives the amount,
// assigning posts it, and a watch notes either.
class CommonAmountRef {
 public:
  explicit CommonAmountRef(int line) : line_(line) {}
  operator double() const {
    if (CommonWatch != nullptr && CommonWatch->Posted.count(line_) == 0) CommonWatch->Read.insert(line_);
    return CommonFile.Lines[line_].Amount;
  }
  const CommonAmountRef& operator=(double amount) const {
    if (CommonWatch != nullptr) CommonWatch->Posted.insert(line_);
    CommonFile.Lines[line_].Amount = amount;
    return *this;
  }
  const CommonAmountRef& operator=(const CommonAmountRef& other) const { return *this = static_cast<double>(other); }

 private:
  int line_;
};

inline CommonAmountRef CommonAmount(int line) { return CommonAmountRef(line); }
inline const std::string& CommonDescription(int line) { return CommonFile.Lines[line].Description; }

}  // namespace qb
