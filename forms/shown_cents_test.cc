// The bounds of the law held against amounts as the return shows them: an
// amount a part of a cent above a bound (shown as the bound) is not above
// it, one that is shown a cent above it is; for every form with such a
// bound, on its supplied form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "calc/worksheet_boxes.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "forms/form2441.h"
#include "forms/form2441_lines.h"
#include "forms/form4562.h"
#include "forms/form4562_lines.h"
#include "forms/return_checks.h"
#include "forms/schedule_d.h"
#include "forms/schedule_d_lines.h"
#include "forms/supplied_form_fixture.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_20b_lines.h"
#include "forms/worksheet_21b.h"
#include "forms/worksheet_21b_lines.h"

namespace qb {
namespace {

class ShownCentsBounds : public SuppliedFormFixture {};

// One bound of the law: the amount a rule holds against it, put in place
// on the form as supplied, and the figure the rule then decides, for
// amounts a part of a cent on either side of where the shown amount
// crosses the bound.
struct Bound {
  const char* Name;
  FormIndex Form;
  std::function<void(double amount)> Enter;
  std::function<double()> Decided;
  std::vector<std::pair<double, double>> Cases;  // amount, figure decided
};

TEST_F(ShownCentsBounds, EachBoundIsHeldAgainstTheAmountAsShown) {
  using namespace form1040;
  const Bound bounds[] = {
      {"Form 1040 line 38 from the rate schedules above taxable income of 50,000",
       kForm1040Slot,
       [](double amount) {
         Line(kSingleBoxLine1) = 1;
         Line(kYourselfBoxLine6a) = 1;
         Line(kWagesLine7) = amount + 1000;
       },
       [] {
         ComputeForm1040(WorkInMemory());
         return Line(kRateScheduleTaxLine38) != 0 ? 1.0 : 0.0;
       },
       {{50000.004, 0}, {50000.006, 1}}},
      {"Form 2441 line 5, the percentage by adjusted gross income",
       kForm2441Slot,
       [](double amount) {
         Line(form2441::kQualifyingPersonsLine1) = 1;
         Line(form2441::kExpensesLine2) = 1000;
         Line(form2441::kYourEarnedIncomeLine3a) = 5000;
         Line(form2441::kSpouseEarnedIncomeLine3b) = 5000;
         Common(kCommonAdjustedGrossIncome) = amount;
       },
       [] {
         ComputeForm2441(WorkInMemory());
         return Line(form2441::kPercentageLine5);
       },
       {{10000.004, 30}, {10000.006, 29}, {27999.996, 21}, {28000.006, 20}}},
      {"Form 2441 line 2, expenses capped at 2,400 for one person",
       kForm2441Slot,
       [](double amount) {
         Line(form2441::kQualifyingPersonsLine1) = 1;
         Line(form2441::kExpensesLine2) = amount;
       },
       [] {
         ComputeForm2441(WorkInMemory());
         return Line(form2441::kExpensesLine2);
       },
       {{2399.994, 2399.994}, {2399.996, 2400}}},
      {"Form 4562 line 2, the expense deduction at most 5,000",
       kForm4562Slot,
       [](double amount) {
         Text(form4562::kFirstExpenseRow) = Padded("OFFICE COMPUTER", 59);
         Line(form4562::kFirstExpenseRow) = amount;
       },
       [] {
         ComputeForm4562(WorkInMemory());
         return Line(form4562::kExpenseTotalLine2);
       },
       {{5000.004, 5000.004}, {5000.006, 5000}}},
      {"Schedule D line 25, the loss limited to 3,000",
       kScheduleDSlot,
       [](double amount) {
         Common(kCommonFilingStatus) = 1;
         Common(kCommonTaxableIncome) = 20000;
         Line(schedule_d::kShortCarryoverLine7) = amount;
       },
       [] {
         ComputeScheduleD(WorkInMemory());
         return CommonAmount(kCommonCapitalGain);
       },
       {{2999.994, -2999.994}, {2999.996, -3000}}},
      {"Worksheet 20b line 9, taxable only above the base amount of 12,000",
       kWorksheet20bSlot,
       [](double amount) {
         Line(kWorksheetFirstBox) = 1;
         Line(worksheet_20b::kCompensationReceivedLine1) = 1000;
         Common(kCommonIncomeBeforeBenefits) = amount - 1000;
       },
       [] {
         ComputeWorksheet20b(WorkInMemory());
         return CommonAmount(kCommonUnemploymentReceived);
       },
       {{12000.004, 0}, {12000.006, 1000}}},
      {"Worksheet 21b line 9, taxable only above the base amount of 25,000",
       kWorksheet21bSlot,
       [](double amount) {
         Line(kWorksheetFirstBox) = 1;
         Line(worksheet_21b::kNetBenefitsLine1) = 2000;
         Common(kCommonIncomeWithUnemployment) = amount - 1000;
       },
       [] {
         ComputeWorksheet21b(WorkInMemory());
         return CommonAmount(kCommonSocialSecurityTaxable) > 0 ? 1.0 : 0.0;
       },
       {{25000.004, 0}, {25000.006, 1}}},
      {"Form 1040 line 34b at most 75.00 (the check after the listing)",
       kForm1040Slot,
       [](double amount) {
         Common(kCommonFilingStatus) = 1;
         Line(kCharitableContributionsLine34b) = amount;
       },
       [] { return static_cast<double>(WarningsAfterListing(kForm1040Slot, FormSheet, CommonFile).size()); },
       {{75.004, 0}, {75.006, 1}}},
  };
  for (const Bound& b : bounds) {
    for (const auto& [amount, decided] : b.Cases) {
      FreshForm(b.Form);
      b.Enter(amount);
      EXPECT_EQ(b.Decided(), decided) << b.Name << ": " << amount;
    }
  }
}

}  // namespace
}  // namespace qb
