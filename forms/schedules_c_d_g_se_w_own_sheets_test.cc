// Schedules C, D, G, SE and W computed on sheets of their own: the figures
// are those of the same return computed on the run's sheets, the notices are
// kept with the work instead of shown, and the run's form sheet and Common
// File (holding another return meanwhile) are left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "forms/schedule_c.h"
#include "forms/schedule_c_lines.h"
#include "forms/schedule_d.h"
#include "forms/schedule_d_lines.h"
#include "forms/schedule_g.h"
#include "forms/schedule_g_lines.h"
#include "forms/schedule_se.h"
#include "forms/schedule_se_lines.h"
#include "forms/schedule_w.h"
#include "forms/schedule_w_lines.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

class OwnSheets : public SuppliedFormFixture {};

// The first line where the sheets differ in text or in the bits of the
// amount, -1 when they hold the same.
int FirstDifference(const SheetRecord& a, const SheetRecord& b) {
  for (int n = 0; n <= kFormSheetLines; ++n) {
    const FormLine& x = a.Lines[static_cast<size_t>(n)];
    const FormLine& y = b.Lines[static_cast<size_t>(n)];
    if (x.Description != y.Description || std::memcmp(&x.Amount, &y.Amount, sizeof x.Amount) != 0) return n;
  }
  return a.LineCount == b.LineCount && a.Capacity == b.Capacity ? -1 : kFormSheetLines + 1;
}

void SetSecondColumn(int line, double amount) {
  FormSheet.Lines[static_cast<size_t>(line)].Description =
      WithSecondColumn(FormSheet.Lines[static_cast<size_t>(line)].Description, amount);
}

// Schedule D's calculation and the composed text of line 25c, which writes
// into a work line of the sheet too.
void ComputeScheduleDWithLine25c(const FormWork& work) {
  ComputeScheduleD(work);
  ComposedLine25cText(work);
}

TEST_F(OwnSheets, SameFiguresAsOnTheRunsSheetsWhichStayAsTheyWere) {
  struct Case {
    const char* Name;
    FormIndex Slot;
    void (*Enter)();
    void (*Compute)(const FormWork& work);
    bool Bypass;
    std::vector<std::string> Notices;
    int Posted;  // the Common File amount the calculation posts
  };
  const Case cases[] = {
      {"Schedule C",
       kScheduleCSlot,
       [] {
         using namespace schedule_c;
         Line(kGrossReceiptsLine1a) = 50000;
         Line(kReturnsAndAllowancesLine1b) = 1000;
         Line(kOpeningInventoryPartIIILine1) = 5000;
         Line(kPurchasesPartIIILine2) = 20000;
         Line(kClosingInventoryPartIIILine7) = 4000;
         Line(kAdvertisingLine6) = 1200;
         Line(kWagesLine28a) = 8000;
         Line(kJobsCreditLine28b) = 500;
       },
       ComputeScheduleC,
       false,
       {},
       kCommonBusinessIncome},
      {"Schedule D, a limited loss with distributions Schedule B does not show",
       kScheduleDSlot,
       [] {
         using namespace schedule_d;
         Common(kCommonFilingStatus) = 1;
         Common(kCommonTaxableIncome) = 20000;
         SetSecondColumn(kFirstShortRow, 9000);
         Line(kFirstLongRow) = 1500;
         Line(kDistributionsLine15) = 300;
         Line(kLongCarryoverLine18) = 700;
       },
       ComputeScheduleDWithLine25c,
       false,
       {"CHECK 1040 line 14, Sch B line 6, Sch D line 15"},
       kCommonCapitalGain},
      {"Schedule G, qualifying",
       kScheduleGSlot,
       [] {
         using namespace schedule_g;
         Common(kCommonFilingStatus) = 2;
         for (int line = kTaxableIncome1981Line1a; line < kOtherAdjustmentsLine2; ++line) Line(line) = 12000;
         Common(kCommonTaxableIncome) = 40000;
         Line(kPenaltyAmountsLine7) = 2000;
       },
       ComputeScheduleG,
       false,
       {},
       kCommonScheduleGTax},
      {"Schedule G, the tax lines as given and no filing status",
       kScheduleGSlot,
       [] {
         using namespace schedule_g;
         for (int line = kTaxableIncome1981Line1a; line < kOtherAdjustmentsLine2; ++line) Line(line) = 12000;
         Common(kCommonTaxableIncome) = 40000;
         Line(kTaxOnLine17Line18) = 5100;
         Line(kTaxOnLine15Line19) = 5000;
         Line(kTaxOnLine14Line20) = 3000;
       },
       ComputeScheduleG,
       true,
       {"NO entry for FILING STATUS (1040)"},
       kCommonScheduleGTax},
      {"Schedule SE, the regular method",
       kScheduleSESlot,
       [] {
         using namespace schedule_se;
         Common(kCommonScheduleSEMethod) = kRegularMethod;
         Line(kNetNonfarmProfitLine2) = 20000;
         Line(kWagesLine11a) = 25000;
       },
       ComputeScheduleSE,
       false,
       {},
       kCommonSelfEmploymentTax},
      {"Schedule W",
       kScheduleWSlot,
       [] {
         using namespace schedule_w;
         SetSecondColumn(kWagesLine1, 18000);
         Line(kWagesLine1) = 22000;
         SetSecondColumn(kSelfEmploymentLine2, 2500);
         SetSecondColumn(kAdjustmentsLine4, 1000);
         Line(kAdjustmentsLine4) = 500;
       },
       ComputeScheduleW,
       false,
       {},
       kCommonMarriedCoupleDeduction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The return computed on the run's sheets, as the listing computes it.
    FreshForm(c.Slot);
    c.Enter();
    SheetRecord sheet = FormSheet;
    SheetRecord common = CommonFile;
    BypassTaxCalculation = c.Bypass;
    c.Compute(WorkInMemory());
    for (const std::string& notice : c.Notices) EXPECT_TRUE(SawOnScreen(notice)) << notice;
    const SheetRecord expectedSheet = FormSheet;
    const SheetRecord expectedCommon = CommonFile;
    ASSERT_NE(CommonFile.Lines[static_cast<size_t>(c.Posted)].Amount, 0);

    // The same return on sheets of its own while the run holds the form as
    // supplied and its own answer to the bypass question.
    FreshForm(c.Slot);
    const SheetRecord runSheet = FormSheet;
    const SheetRecord runCommon = CommonFile;
    const std::vector<std::string> screen = Headless().Transcript();
    std::vector<std::string> notices;
    c.Compute(FormWork{sheet, common, &notices, c.Bypass});

    EXPECT_EQ(FirstDifference(sheet, expectedSheet), -1);
    EXPECT_EQ(FirstDifference(common, expectedCommon), -1);
    EXPECT_EQ(notices, c.Notices);
    EXPECT_EQ(FirstDifference(FormSheet, runSheet), -1);
    EXPECT_EQ(FirstDifference(CommonFile, runCommon), -1);
    EXPECT_FALSE(BypassTaxCalculation);
    EXPECT_EQ(Headless().Transcript(), screen);
  }
}

}  // namespace
}  // namespace qb
