// Tests of the Schedule G calculation on the supplied form: the base-period
// average, the threshold, the tax lookups by filing status, and the bypass.
#include "forms/schedule_g.h"

#include <gtest/gtest.h>

#include "calc/tax_questions.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

constexpr const char* kNotQualified = "You DO NOT QUALIFY for Income Averaging";
constexpr const char* kStatusNotice = "NO entry for FILING STATUS (1040)";

class ScheduleGCalc : public SuppliedFormFixture {
 protected:
  void SetUp() override {
    SuppliedFormFixture::SetUp();
    Fresh(1);
  }
  // A fresh Schedule G with the filing status, and base-period incomes of
  // 12,000 in each of three years against taxable income of 40,000: line 10
  // is 16,799.999713897705 and line 17 qualifies.
  void Fresh(double status) {
    FreshForm(kScheduleGSlot);
    Common(kCommonFilingStatus) = status;
    for (int line = 3; line <= 5; ++line) Line(line) = 12000;
    Common(kCommonTaxableIncome) = 40000;
  }
};

TEST_F(ScheduleGCalc, BasePeriodAverageUsesTheSinglePrecisionFactor) {
  Line(3) = 30000;
  Line(4) = 30000;
  Line(5) = 30000;
  Common(kCommonTaxableIncome) = 0;
  ComputeScheduleG(WorkInMemory());
  EXPECT_EQ(Line(7), 90000);
  EXPECT_EQ(Line(9), 30000);
  EXPECT_EQ(Line(10), 41999.9992847442626953125);
  EXPECT_EQ(Line(16), Line(10));
}

TEST_F(ScheduleGCalc, SingleReturnAveragedTax) {
  ComputeScheduleG(WorkInMemory());
  EXPECT_EQ(Line(11), 40000);
  EXPECT_EQ(Line(13), 40000);
  EXPECT_EQ(Line(15), 40000);
  EXPECT_EQ(Line(17), 40000 - Line(10));
  EXPECT_EQ(Line(20), Line(17) * 0.25);
  EXPECT_EQ(Line(21), Line(10));
  EXPECT_EQ(Line(22), Line(20) + Line(21));
  EXPECT_EQ(Line(24), Line(22));
  // Schedule X, at the incomes as shown: 22,599.9997854 is shown (and
  // taxed) as 22,600.00, 16,799.9997139 as 16,800.00; the step below them
  // would be 50 dollars too low.
  EXPECT_EQ(Line(25), 3881);  // 2,737 + 26% of 4,400
  EXPECT_EQ(Line(26), 3881);
  EXPECT_EQ(Line(27), 2415);  // 2,001 + 23% of 1,800
  EXPECT_EQ(Line(28), 1466);
  EXPECT_EQ(Line(29), 4398);
  EXPECT_EQ(Line(33), 0);
  EXPECT_EQ(Line(34), 8279);
  EXPECT_EQ(Common(kCommonScheduleGTax), 8279);
  EXPECT_FALSE(SawOnScreen(kNotQualified));
  EXPECT_FALSE(SawOnScreen(kStatusNotice));
}

TEST_F(ScheduleGCalc, TaxColumnOfTheFilingStatus) {
  struct Case {
    double Status;
    double Tax;
    bool Notice;
  };
  // Schedule Y (joint) for status 2 and 5; without a status, Schedule X
  // after the notice.
  const Case cases[] = {{1, 8279, false}, {2, 6445, false}, {5, 6445, false}, {0, 8279, true}, {7, 8279, true}};
  for (const Case& c : cases) {
    Fresh(c.Status);
    ComputeScheduleG(WorkInMemory());
    EXPECT_EQ(Line(34), c.Tax) << "status " << c.Status;
    EXPECT_EQ(SawOnScreen(kStatusNotice), c.Notice) << "status " << c.Status;
  }
}

TEST_F(ScheduleGCalc, LinesThirtyOneAndThirtyTwoOnlyWithLineTwelve) {
  // Without line 12 they keep what they held, and line 33 follows them.
  Line(31) = 500;
  Line(32) = 200;
  ComputeScheduleG(WorkInMemory());
  EXPECT_EQ(Line(31), 500);
  EXPECT_EQ(Line(32), 200);
  EXPECT_EQ(Line(33), 300);
  EXPECT_EQ(Line(34), 8279 + 300);

  // With it, the tax on lines 11 and 13; line 14 adds back in line 24.
  Fresh(1);
  Line(12) = 2000;
  Line(14) = 1000;
  ComputeScheduleG(WorkInMemory());
  EXPECT_EQ(Line(13), 38000);
  EXPECT_EQ(Line(15), 37000);
  EXPECT_EQ(Line(23), 1000);
  EXPECT_EQ(Line(24), Line(22) + 1000);
  // Lines 24 and 22 are shown as 22,850.00 and 21,850.00.
  EXPECT_EQ(Line(25), 3946);
  EXPECT_EQ(Line(26), 3686);
  EXPECT_EQ(Line(31), 9749);
  EXPECT_EQ(Line(32), 8989);
  EXPECT_EQ(Line(33), 760);
  EXPECT_EQ(Line(34), 3946 + 3 * (3686 - 2415) + 760);
}

TEST_F(ScheduleGCalc, BypassKeepsTheTaxLinesTheUserGave) {
  BypassTaxCalculation = true;
  Line(12) = 50;
  Line(25) = 1000;
  Line(26) = 800;
  Line(27) = 500;
  Line(31) = 300;
  Line(32) = 100;
  ComputeScheduleG(WorkInMemory());
  EXPECT_EQ(Line(25), 1000);
  EXPECT_EQ(Line(26), 800);
  EXPECT_EQ(Line(27), 500);
  EXPECT_EQ(Line(28), 300);
  EXPECT_EQ(Line(29), 900);
  EXPECT_EQ(Line(31), 300);
  EXPECT_EQ(Line(32), 100);
  EXPECT_EQ(Line(33), 200);
  EXPECT_EQ(Line(34), 2100);
  EXPECT_EQ(Common(kCommonScheduleGTax), 2100);
}

TEST_F(ScheduleGCalc, QualifyingThreshold) {
  struct Case {
    double TaxableIncome;
    bool Qualifies;
  };
  // With no base-period income, line 17 is the taxable income.
  // 3,000.004 is shown as 3,000.00, 3,000.006 as 3,000.01.
  const Case cases[] = {{3000, false}, {3000.004, false}, {3000.006, true}, {3000.01, true}, {-500, false}};
  for (const Case& c : cases) {
    Fresh(1);
    for (int line = 3; line <= 5; ++line) Line(line) = 0;
    Common(kCommonTaxableIncome) = c.TaxableIncome;
    Common(kCommonScheduleGTax) = 99;
    ComputeScheduleG(WorkInMemory());
    EXPECT_EQ(Line(17), c.TaxableIncome);
    EXPECT_EQ(SawOnScreen(kNotQualified), !c.Qualifies) << c.TaxableIncome;
    EXPECT_EQ(Line(20) != 0, c.Qualifies) << c.TaxableIncome;
    if (!c.Qualifies) {
      EXPECT_EQ(Common(kCommonScheduleGTax), 0) << c.TaxableIncome;
    }
  }
}

TEST_F(ScheduleGCalc, NotQualifyingAfterQualifyingClearsTheAveragingLines) {
  Line(31) = 500;
  ComputeScheduleG(WorkInMemory());
  const double quarter = Line(20);
  ASSERT_NE(Line(34), 0);
  Common(kCommonTaxableIncome) = 10000;
  ComputeScheduleG(WorkInMemory());
  EXPECT_TRUE(SawOnScreen(kNotQualified));
  EXPECT_FALSE(SawOnScreen(kStatusNotice));
  EXPECT_EQ(Line(20), quarter);
  for (int line = 21; line <= 34; ++line) EXPECT_EQ(Line(line), 0) << "line " << line;
  EXPECT_EQ(Common(kCommonScheduleGTax), 0);
  EXPECT_EQ(Line(11), 10000);
}

}  // namespace
}  // namespace qb
