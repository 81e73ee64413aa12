// The checks across forms: each one fires on the figures its rule forbids
// and stays quiet on the right ones; a form's listing shows the checks it
// can tell alone; compute reports them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "forms/form2441.h"
#include "forms/form4562.h"
#include "forms/return_checks.h"
#include "forms/schedule_c.h"
#include "forms/schedule_e.h"
#include "forms/schedule_f.h"
#include "forms/schedule_se.h"
#include "forms/schedule_w.h"
#include "forms/worksheet_17b.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_21b.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

// The sheets of a return in memory, every line described so that no line
// counts as empty.
struct Return {
  // A form's index is used directly as its slot, and forms count from 1, so the array has one slot
  // more than there are forms.
  std::array<SheetRecord, kFormSlots + 1> Sheets;
  SheetRecord Common;
  // Empty for each form not added, which is how a case leaves a form out of the return. The
  // pointers lead into this object's own Sheets.
  SheetLookup Lookup{};
  // Puts a blank but described sheet into the return. It overwrites the description of every line,
  // so a case that needs its own description must set it after this call; amounts are left as they
  // are.
  void Add(FormIndex form) {
    for (FormLine& line : Sheets[static_cast<size_t>(form)].Lines) line.Description = std::string(59, 'x');
    Lookup[static_cast<size_t>(form)] = &Sheets[static_cast<size_t>(form)];
  }
  double& Line(FormIndex form, int line) { return Sheets[static_cast<size_t>(form)].Lines[line].Amount; }
  double& CommonLine(int line) { return Common.Lines[line].Amount; }
};

// One return and what the checks should say about it. The warning is compared as a prefix, so a
// case need not repeat the figures or wording that follow.
struct CheckCase {
  const char* name;
  std::function<void(Return&)> plant;
  // The first words of the warning expected, or empty for none.
  std::string warning;
};

TEST(ReturnChecks, EachCheckFiresAndStaysQuiet) {
  using namespace form1040;
  // Status 2 is married filing jointly. The Schedule W cases that aren't about filing status need
  // it, or the joint-only warning would appear too.
  auto joint = [](Return& r) { r.CommonLine(kCommonFilingStatus) = 2; };
  const CheckCase cases[] = {
      {"Schedule W wages are Form 1040's",
       [&](Return& r) {
         joint(r);
         r.Add(kScheduleWSlot);
         r.Add(kForm1040Slot);
         // Column (b) is carried inside the description, not in an amount of its own: 15000 in the
         // amount plus 24000 here makes the 39000 of Form 1040. It has to follow Add, which would
         // wipe it out.
         r.Sheets[kScheduleWSlot].Lines[3].Description = WithSecondColumn(std::string(59, 'x'), 24000);
         r.Line(kScheduleWSlot, 3) = 15000;
         r.Line(kForm1040Slot, kWagesLine7) = 39000;
       },
       ""},
      {"Schedule W wages are not Form 1040's",
       [&](Return& r) {
         joint(r);
         r.Add(kScheduleWSlot);
         r.Add(kForm1040Slot);
         // With no second column planted, the 15000 stands alone against wages of 39000.
         r.Line(kScheduleWSlot, 3) = 15000;
         r.Line(kForm1040Slot, kWagesLine7) = 39000;
       },
       "Sch W line 1 (a) plus (b)"},
      {"Schedule SE takes Schedule C's profit",
       [](Return& r) {
         r.Add(kScheduleSESlot);
         r.Add(kScheduleCSlot);
         r.Line(kScheduleSESlot, 4) = 15000;
         r.Line(kScheduleCSlot, 65) = 15000;
       },
       ""},
      {"Schedule SE misses Schedule C's profit",
       [](Return& r) {
         r.Add(kScheduleSESlot);
         r.Add(kScheduleCSlot);
         r.Line(kScheduleCSlot, 65) = 15000;
       },
       "Sch SE line 2"},
      {"Schedule SE takes Schedule F's accrual profit",
       [](Return& r) {
         r.Add(kScheduleSESlot);
         r.Add(kScheduleFSlot);
         // Method 2 is accrual, which makes position 136 of Schedule F the profit to compare, not
         // position 83.
         r.CommonLine(kCommonScheduleFMethod) = 2;
         r.Line(kScheduleSESlot, 3) = 900;
         r.Line(kScheduleFSlot, 136) = 900;
       },
       ""},
      {"Schedule SE takes Schedule F's cash line on an accrual return",
       [](Return& r) {
         r.Add(kScheduleSESlot);
         r.Add(kScheduleFSlot);
         r.CommonLine(kCommonScheduleFMethod) = 2;
         r.Line(kScheduleSESlot, 3) = 900;
         // The same 900 as before, but on the cash line, which must not satisfy the check while
         // the method is accrual.
         r.Line(kScheduleFSlot, 83) = 900;
       },
       "Sch SE line 1"},
      {"Form 4562's total is on Schedule E",
       [](Return& r) {
         r.Add(kForm4562Slot);
         r.Add(kScheduleCSlot);
         r.Add(kScheduleESlot);
         r.Line(kForm4562Slot, 39) = 1900;
         // Schedule C is in the return without the 1900; finding the total on one of the schedules
         // is enough.
         r.Line(kScheduleESlot, 37) = 1900;
       },
       ""},
      {"Form 4562's total is nowhere",
       [](Return& r) {
         r.Add(kForm4562Slot);
         r.Add(kScheduleCSlot);
         r.Line(kForm4562Slot, 39) = 1900;
         r.Line(kScheduleCSlot, 34) = 1000;
       },
       "Form 4562 line 13"},
      {"Form 2441's earned incomes are a joint return's wages",
       [](Return& r) {
         r.Add(kForm2441Slot);
         r.Add(kForm1040Slot);
         r.CommonLine(kCommonFilingStatus) = 2;
         r.Line(kForm2441Slot, 7) = 20000;
         // On a joint return the two earned incomes are added: 20000 + 10000 = 30000, the wages.
         r.Line(kForm2441Slot, 8) = 10000;
         r.Line(kForm1040Slot, kWagesLine7) = 30000;
       },
       ""},
      {"Form 2441's line 3b repeats line 3a on a single return",
       [](Return& r) {
         r.Add(kForm2441Slot);
         r.Add(kForm1040Slot);
         r.CommonLine(kCommonFilingStatus) = 1;
         r.Line(kForm2441Slot, 7) = 30000;
         r.Line(kForm2441Slot, 8) = 30000;
         r.Line(kForm1040Slot, kWagesLine7) = 30000;
       },
       ""},
      {"Form 2441's earned incomes with business income",
       [](Return& r) {
         r.Add(kForm2441Slot);
         r.Add(kForm1040Slot);
         r.Line(kForm2441Slot, 7) = 20000;
         r.Line(kForm1040Slot, kBusinessIncomeLine12) = 5000;
       },
       ""},
      {"Form 2441's earned incomes are not the wages",
       [](Return& r) {
         r.Add(kForm2441Slot);
         r.Add(kForm1040Slot);
         r.Line(kForm2441Slot, 7) = 20000;
         r.Line(kForm1040Slot, kWagesLine7) = 30000;
       },
       "Form 2441 lines 3a plus 3b"},
      {"Form 1040 line 20b from its worksheet",
       [](Return& r) {
         r.Add(kForm1040Slot);
         r.Add(kWorksheet20bSlot);
         r.CommonLine(kCommonUnemploymentReceived) = 3000;
         r.CommonLine(kCommonUnemploymentTaxable) = 2500;
         r.Line(kForm1040Slot, kUnemploymentReceivedLine20a) = 3000;
         r.Line(kForm1040Slot, kUnemploymentTaxableLine20b) = 2500;
       },
       ""},
      {"Form 1040 line 20b kept after its worksheet posts 0",
       [](Return& r) {
         r.Add(kForm1040Slot);
         r.Add(kWorksheet20bSlot);
         r.CommonLine(kCommonUnemploymentReceived) = 3000;
         r.Line(kForm1040Slot, kUnemploymentReceivedLine20a) = 3000;
         r.Line(kForm1040Slot, kUnemploymentTaxableLine20b) = 2500;
       },
       "Form 1040 lines 20a/20b"},
      {"Form 1040 line 17a kept after its worksheet posts 0",
       [](Return& r) {
         r.Add(kForm1040Slot);
         r.Add(kWorksheet17bSlot);
         r.Line(kForm1040Slot, kOtherPensionsReceivedLine17a) = 800;
       },
       "Form 1040 lines 17a/17b"},
      {"Form 1040 line 21b kept after its worksheet posts 0",
       [](Return& r) {
         r.Add(kForm1040Slot);
         r.Add(kWorksheet21bSlot);
         r.Line(kForm1040Slot, kSocialSecurityTaxableLine21b) = 750;
       },
       "Form 1040 lines 21a/21b"},
      {"Schedule W on a joint return", [&](Return& r) { joint(r), r.Add(kScheduleWSlot); }, ""},
      {"Schedule W on a single return",
       [](Return& r) {
         r.CommonLine(kCommonFilingStatus) = 1;
         r.Add(kScheduleWSlot);
       },
       "Sch W is only for married filing jointly"},
      {"line 34b at the limit",
       [](Return& r) {
         r.CommonLine(kCommonFilingStatus) = 1;
         r.Add(kForm1040Slot);
         // The limit itself is allowed: 75 passes on a single return.
         r.Line(kForm1040Slot, kCharitableContributionsLine34b) = 75;
       },
       ""},
      {"line 34b above the separate limit",
       [](Return& r) {
         r.CommonLine(kCommonFilingStatus) = 3;
         r.Add(kForm1040Slot);
         // 40 would pass on a single return, where 75 does, so this shows that the limit follows
         // the filing status.
         r.Line(kForm1040Slot, kCharitableContributionsLine34b) = 40;
       },
       "Form 1040 line 34b is above"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = std::make_unique<Return>();
    c.plant(*r);
    // The copy's Lookup still points into the first return's sheets, so the comparison below reads
    // Sheets directly and not through Lookup.
    const auto before = std::make_unique<Return>(*r);
    const std::vector<CheckWarning> warnings = CheckReturn(r->Lookup, r->Common);
    if (c.warning.empty()) {
      // The message is built only when the expectation fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(warnings.empty()) << warnings.front().Text;
    } else {
      // Exactly one warning also proves that no other check fired on the planted figures. The
      // assertion stops the test before warnings[0] could be read from an empty list.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0].Text.rfind(c.warning, 0), 0u) << warnings[0].Text;
    }
    // Checking must only report: every amount has to be exactly what it was before. Forms and
    // lines both count from 1.
    for (int form = 1; form <= kFormSlots; ++form)
      for (int n = 1; n <= kFormSheetLines; ++n)
        EXPECT_EQ(r->Sheets[static_cast<size_t>(form)].Lines[n].Amount,
                  before->Sheets[static_cast<size_t>(form)].Lines[n].Amount);
  }
}

TEST(ReturnChecks, ScheduleWListedOnASingleReturnWarnsOnTheScreen) {
  // Here the rule is reached through typed keys instead of a direct call. All keys are queued
  // before Run, which then plays them through.
  testing::ProgramHarness h;
  h.Type(testing::kToProcessMenu);
  h.Type("my1{Enter}{Enter}c3{S-Enter}yx{Esc}pd0wn{Enter}x");  // single, listed
  h.Type("myw{Enter}{Enter}c3{S-Enter}20000{S-Enter}{S-Enter}x{Esc}pd0wx");
  EXPECT_FALSE(h.Run());
  EXPECT_TRUE(h.Saw(" Sch W is only for married filing jointly (Form 1040 box 2)")) << h.ScreenText();
}

}  // namespace
}  // namespace qb
