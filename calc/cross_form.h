// The Common File lines through which the forms pass results to one another
// and the lines that hold the taxpayer's identity and the processing stamps.
// Form code names Common File lines only through these constants.
#pragma once

#include <set>
#include <string>

#include "platform/console.h"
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

// Results posted by one form's listing and read by another's, each with
// the form and the printed line it comes from.
constexpr int kCommonAdjustedGrossIncome = 10;     // Form 1040 line 32
constexpr int kCommonTaxableIncome = 11;           // Form 1040 line 37
constexpr int kCommonFilingStatus = 12;            // Form 1040 lines 1 to 5: the box, 0 for none
constexpr int kCommonChildCareCredit = 13;         // Form 2441 line 8
constexpr int kCommonItemizedDeductions = 14;      // Schedule A line 26
constexpr int kCommonInterestIncome = 15;          // Schedule B line 3
constexpr int kCommonDividendIncome = 16;          // Schedule B line 10
constexpr int kCommonBusinessIncome = 17;          // Schedule C line 32
constexpr int kCommonCapitalGain = 18;             // Schedule D line 23, or a loss on line 25
constexpr int kCommonTaxableIncomeUnlimited = 19;  // Form 1040 line 37 before lines 32, 35 and 37 are limited to 0
constexpr int kCommonSupplementalIncome = 20;      // Schedule E line 42
constexpr int kCommonFarmIncome = 21;              // Schedule F line 39 (cash) or 61 (accrual)
constexpr int kCommonSelfEmploymentTax = 22;       // Schedule SE line 15
constexpr int kCommonMarriedCoupleDeduction = 23;  // Schedule W line 8
constexpr int kCommonScheduleDDistributions = 24;  // Schedule D line 15
constexpr int kCommonScheduleGTax = 25;            // Schedule G line 26
constexpr int kCommonScheduleBDistributions = 26;  // Schedule B line 6
constexpr int kCommonOtherPensionsReceived = 27;   // worksheet 17b line 4
constexpr int kCommonOtherPensionsTaxable = 28;    // worksheet 17b line 6
constexpr int kCommonUnemploymentReceived = 29;    // worksheet 20b line 1
constexpr int kCommonUnemploymentTaxable = 30;     // worksheet 20b line 11
// Form 1040 lines 7 to 19 and 22 less the totals of 17a, 20a and 21a
// (worksheet 20b line 4).
constexpr int kCommonIncomeBeforeBenefits = 44;
// Form 1040 lines 24 to 29 without the 1985 IRA payments (worksheets 20b
// and 21b line 6).
constexpr int kCommonOtherAdjustments = 45;
constexpr int kCommonSocialSecurityReceived = 46;  // worksheet 21b line 1
constexpr int kCommonSocialSecurityTaxable = 47;   // worksheet 21b line 11
constexpr int kCommonTaxExemptInterest = 48;       // worksheet 21b line 4
// Form 1040 lines 7 to 20b and 22 less the totals of 17a, 20a and 21a
// (worksheet 21b line 3).
constexpr int kCommonIncomeWithUnemployment = 49;
constexpr int kCommonUnemploymentRepaid = 50;  // worksheet 20b line 2

// Processing stamps: the description of line kCommonStampBase + form index
// for forms 1 to 13.
constexpr int kCommonStampBase = 30;
constexpr int kCommonFirstStampLine = 31;
constexpr int kCommonLastStampLine = 43;
constexpr int kLastStampedForm = 13;

// The date and time of a processing stamp: "01-15-1985" and "10:30:00".
std::string ListingDateOf(const DateTime& when);
std::string ListingTimeOf(const DateTime& when);
// Stores the processing stamp of a form (1 to 13) listed from the data file
// M<stem>.<extension> at the given "date time" in the Common File's
// description for it; a description the Common File's data file never
// filled stays as it is.
void StampProcessedForm(SheetRecord& common, FormIndex form, const std::string& stem, const std::string& extension,
                        const std::string& when);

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
  CommonAmountRef(SheetRecord& file, int line) : file_(file), line_(line) {}
  operator double() const {
    if (CommonWatch != nullptr && CommonWatch->Posted.count(line_) == 0) CommonWatch->Read.insert(line_);
    return file_.Lines[line_].Amount;
  }
  const CommonAmountRef& operator=(double amount) const {
    if (CommonWatch != nullptr) CommonWatch->Posted.insert(line_);
    file_.Lines[line_].Amount = amount;
    return *this;
  }
  const CommonAmountRef& operator=(const CommonAmountRef& other) const { return *this = static_cast<double>(other); }

 private:
  SheetRecord& file_;
  int line_;
};

inline CommonAmountRef CommonAmount(int line) { return CommonAmountRef(CommonFile, line); }
inline const std::string& CommonDescription(int line) { return CommonFile.Lines[line].Description; }

}  // namespace qb
