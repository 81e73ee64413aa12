// The table of checks across the forms of a return, and how it is tried on
// the whole return and after one form's listing.
#include "forms/return_checks.h"

#include <cmath>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "forms/form2441.h"
#include "forms/form2441_lines.h"
#include "forms/form4562.h"
#include "forms/form4562_lines.h"
#include "forms/schedule_c.h"
#include "forms/schedule_c_lines.h"
#include "forms/schedule_e.h"
#include "forms/schedule_f.h"
#include "forms/schedule_se.h"
#include "forms/schedule_se_lines.h"
#include "forms/schedule_w.h"
#include "forms/schedule_w_lines.h"
#include "forms/worksheet_17b.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_21b.h"

namespace qb {

namespace {

// Compares figures that must agree between the sheets of a tax return and collects a warning text
// for each mismatch. The rules are plain functions gathered in one table; each gets the sheets by
// slot and the Common File, and returns true when its warning is due. One path tries the table on
// a whole return, first testing that the needed sheets are present; the other puts a single listed
// sheet in an otherwise empty lookup and tries only rules that need nothing else. Sheets are read
// through const pointers, so a check leaves the figures as they were.
constexpr int kJointReturn = 2;
constexpr int kSeparateReturn = 3;
constexpr double kCharitableLimit = 75;
constexpr double kSeparateCharitableLimit = 37.5;

// A missing sheet reads as 0, so a rule can't tell an absent form from an empty line by the amount
// alone. The line index is not range-checked.
double Amount(const SheetRecord* sheet, int line) { return sheet == nullptr ? 0 : sheet->Lines[line].Amount; }
const SheetRecord* Sheet(const SheetLookup& sheets, FormIndex form) { return sheets[static_cast<size_t>(form)]; }
// Different to the cent.
bool Differ(double a, double b) { return std::fabs(a - b) >= 0.005; }

// One column's figure is kept as text in the line's description, the other as its amount: 12000 in
// the text and 8000 in the amount must meet 20000 on Form 1040. The sheet is dereferenced
// directly, so Schedule W has to stay among this rule's needed forms.
bool ScheduleWWagesDiffer(const SheetLookup& s, const SheetRecord&) {
  const SheetRecord* w = Sheet(s, kScheduleWSlot);
  const double wages =
      SecondColumnOf(w->Lines[schedule_w::kWagesLine1].Description) + Amount(w, schedule_w::kWagesLine1);
  return Differ(wages, Amount(Sheet(s, kForm1040Slot), form1040::kWagesLine7));
}

bool ScheduleSEBusinessProfitDiffers(const SheetLookup& s, const SheetRecord&) {
  return Differ(Amount(Sheet(s, kScheduleSESlot), schedule_se::kNetNonfarmProfitLine2),
                Amount(Sheet(s, kScheduleCSlot), schedule_c::kNetProfitLine32));
}

// The accounting method in the Common File picks which Schedule F result line counts; a value
// other than the accrual one, including 0 for none entered, takes the cash line.
bool ScheduleSEFarmProfitDiffers(const SheetLookup& s, const SheetRecord& common) {
  const int result = common.Lines[kCommonScheduleFMethod].Amount == kAccrualMethod ? schedule_f::kAccrualNetProfitLine61
                                                                                   : schedule_f::kCashNetProfitLine39;
  return Differ(Amount(Sheet(s, kScheduleSESlot), schedule_se::kNetFarmProfitLine1),
                Amount(Sheet(s, kScheduleFSlot), result));
}

// One line has to hold the entire total: with 1000 on Form 4562, 1000 on Schedule E alone is
// enough, while 600 on C and 400 on E still fires. Absent schedules are skipped, and a zero total
// has nothing to carry.
bool DepreciationNotCarried(const SheetLookup& s, const SheetRecord&) {
  const double total = Amount(Sheet(s, kForm4562Slot), form4562::kTotalLine13);
  if (total == 0) return false;
  for (auto [form, line] : {std::pair{kScheduleCSlot, schedule_c::kDepreciationLine12},
                            std::pair{kScheduleESlot, schedule_e::kDepreciationLine18},
                            std::pair{kScheduleFSlot, schedule_f::kDepreciationLine36}})
    if (Sheet(s, form) != nullptr && !Differ(Amount(Sheet(s, form), line), total)) return false;
  return true;
}

bool EarnedIncomesDifferFromWages(const SheetLookup& s, const SheetRecord& common) {
  const SheetRecord* f1040 = Sheet(s, kForm1040Slot);
  if (Amount(f1040, form1040::kBusinessIncomeLine12) != 0 || Amount(f1040, form1040::kFarmIncomeLine19) != 0)
    return false;
  const SheetRecord* f2441 = Sheet(s, kForm2441Slot);
  // Line 3b is the spouse's on a joint return; on any other return it
  // repeats line 3a, so that line 3c, the smaller of the two, is line 3a.
  const bool joint = FilingStatusOf(common.Lines[kCommonFilingStatus].Amount) == FilingStatus::JointReturn;
  const double earned = Amount(f2441, form2441::kYourEarnedIncomeLine3a) +
                        (joint ? Amount(f2441, form2441::kSpouseEarnedIncomeLine3b) : 0);
  return Differ(earned, Amount(f1040, form1040::kWagesLine7));
}

// Form 1040 takes a worksheet's figure only when it is not 0: a line that
// holds a figure while the worksheet posts 0 keeps one from before.
bool Stale(const SheetLookup& s, const SheetRecord& common, int posted, int line) {
  return common.Lines[posted].Amount == 0 && Amount(Sheet(s, kForm1040Slot), line) != 0;
}
bool PensionsStale(const SheetLookup& s, const SheetRecord& c) {
  return Stale(s, c, kCommonOtherPensionsReceived, form1040::kOtherPensionsReceivedLine17a) ||
         Stale(s, c, kCommonOtherPensionsTaxable, form1040::kOtherPensionsTaxableLine17b);
}
bool UnemploymentStale(const SheetLookup& s, const SheetRecord& c) {
  return Stale(s, c, kCommonUnemploymentReceived, form1040::kUnemploymentReceivedLine20a) ||
         Stale(s, c, kCommonUnemploymentTaxable, form1040::kUnemploymentTaxableLine20b);
}
bool BenefitsStale(const SheetLookup& s, const SheetRecord& c) {
  return Stale(s, c, kCommonSocialSecurityReceived, form1040::kSocialSecurityReceivedLine21a) ||
         Stale(s, c, kCommonSocialSecurityTaxable, form1040::kSocialSecurityTaxableLine21b);
}

// The stored status is compared as it stands, so 0, no status yet, fires as well.
bool ScheduleWNotJoint(const SheetLookup&, const SheetRecord& common) {
  return common.Lines[kCommonFilingStatus].Amount != kJointReturn;
}

// Exactly the limit passes. An amount of 50.00 fires for status 3, whose limit is 37.50, but not
// for the others, which all get 75.
bool CharitableAboveLimit(const SheetLookup& s, const SheetRecord& common) {
  const double limit =
      common.Lines[kCommonFilingStatus].Amount == kSeparateReturn ? kSeparateCharitableLimit : kCharitableLimit;
  return ShownCents(Amount(Sheet(s, kForm1040Slot), form1040::kCharitableContributionsLine34b)) > limit;
}

// Row order is the order of the warnings. The first needed form is the one a warning is filed
// under, and a rule that needs one form names it twice, which is also how the check after a
// listing recognizes it.
const ReturnCheck kChecks[] = {
    {"Schedule W line 1, both columns, is Form 1040 line 7",
     {kScheduleWSlot, kForm1040Slot},
     false,
     ScheduleWWagesDiffer,
     "Sch W line 1 (a) plus (b) is not the wages of Form 1040 line 7"},
    {"Schedule SE line 2 is Schedule C's net profit",
     {kScheduleSESlot, kScheduleCSlot},
     false,
     ScheduleSEBusinessProfitDiffers,
     "Sch SE line 2 is not the net profit of Sch C line 32"},
    {"Schedule SE line 1 is Schedule F's net farm profit",
     {kScheduleSESlot, kScheduleFSlot},
     false,
     ScheduleSEFarmProfitDiffers,
     "Sch SE line 1 is not the net farm profit of Sch F"},
    {"Form 4562's total is on Schedule C, E or F",
     {kForm4562Slot, kForm4562Slot},
     true,
     DepreciationNotCarried,
     "Form 4562 line 13 total is on none of Sch C line 12, Sch E line 18, Sch F line 36"},
    {"without business income, Form 2441's earned incomes are the wages",
     {kForm2441Slot, kForm1040Slot},
     false,
     EarnedIncomesDifferFromWages,
     "Form 2441 lines 3a plus 3b are not the wages of Form 1040 line 7"},
    {"Form 1040 lines 17a and 17b come from their worksheet",
     {kForm1040Slot, kWorksheet17bSlot},
     false,
     PensionsStale,
     "Form 1040 lines 17a/17b hold figures the worksheet for 17b no longer computes: change them to 0 with C"},
    {"Form 1040 lines 20a and 20b come from their worksheet",
     {kForm1040Slot, kWorksheet20bSlot},
     false,
     UnemploymentStale,
     "Form 1040 lines 20a/20b hold figures the worksheet for 20b no longer computes: change them to 0 with C"},
    {"Form 1040 lines 21a and 21b come from their worksheet",
     {kForm1040Slot, kWorksheet21bSlot},
     false,
     BenefitsStale,
     "Form 1040 lines 21a/21b hold figures the worksheet for 21b no longer computes: change them to 0 with C"},
    {"Schedule W is for married couples filing jointly",
     {kScheduleWSlot, kScheduleWSlot},
     false,
     ScheduleWNotJoint,
     "Sch W is only for married filing jointly (Form 1040 box 2)"},
    {"Form 1040 line 34b is at most 75.00 (37.50 married filing separately)",
     {kForm1040Slot, kForm1040Slot},
     false,
     CharitableAboveLimit,
     "Form 1040 line 34b is above the 1984 limit of 75.00 (37.50 if filing separately)"},
};

// A form named twice is simply tested twice.
bool Available(const ReturnCheck& check, const SheetLookup& sheets) {
  for (FormIndex form : check.Needs)
    if (sheets[static_cast<size_t>(form)] == nullptr) return false;
  return true;
}

}  // namespace

std::span<const ReturnCheck> ReturnChecks() { return kChecks; }

// Availability is tested before the rule runs; the order matters because a rule may dereference a
// needed sheet without a null test of its own.
std::vector<CheckWarning> CheckReturn(const SheetLookup& sheets, const SheetRecord& common) {
  std::vector<CheckWarning> warnings;
  for (const ReturnCheck& check : kChecks)
    if (Available(check, sheets) && check.Fires(sheets, common)) warnings.push_back({check.Needs[0], check.Words});
  return warnings;
}

std::vector<std::string> WarningsAfterListing(FormIndex listed, const SheetRecord& sheet, const SheetRecord& common) {
  SheetLookup sheets{};
  sheets[static_cast<size_t>(listed)] = &sheet;
  std::vector<std::string> words;
  for (const ReturnCheck& check : kChecks)
    if (!check.WholeReturnOnly && check.Needs[0] == listed && check.Needs[1] == listed && check.Fires(sheets, common))
      words.emplace_back(check.Words);
  return words;
}

// Uses the shared form sheet and Common File, so call it while that sheet still holds the listed
// form; the slot is not checked against its contents.
std::vector<std::string> WarningsOfListedForm(FormIndex listed) {
  return WarningsAfterListing(listed, FormSheet, CommonFile);
}

}  // namespace qb
