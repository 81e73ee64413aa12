// Tests of the Schedule SE calculation on the supplied form: both methods, the
// earnings base, the maximum base, the 400 threshold and the rate.
#include "forms/schedule_se.h"

#include <gtest/gtest.h>

#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

const double kRate = static_cast<double>(0.113f);

class ScheduleSECalc : public SuppliedFormFixture {
 protected:
  void SetUp() override {
    SuppliedFormFixture::SetUp();
    Fresh(kRegularMethod);
  }
  void Fresh(double method) {
    FreshForm(kScheduleSESlot);
    Common(kCommonScheduleSEMethod) = method;
  }
};

TEST_F(ScheduleSECalc, RegularMethodTaxOnEarningsWithinTheBase) {
  struct Case {
    double Farm, Nonfarm, Wages, Tips;
    double BaseLeft, Taxed, Tax;
  };
  const Case cases[] = {
      {20000, 0, 0, 0, 37800, 20000, 2259.9999606609344482421875},
      {5000, 15000, 30000, 0, 7800, 7800, 7800 * kRate},
      {0, 20000, 25000, 5000, 7800, 7800, 7800 * kRate},
      // Wages above the base: nothing is left to tax.
      {0, 20000, 40000, 0, -2200, 0, 0},
  };
  for (const Case& c : cases) {
    Fresh(kRegularMethod);
    Line(3) = c.Farm;
    Line(4) = c.Nonfarm;
    Line(16) = c.Wages;
    Line(17) = c.Tips;
    ComputeScheduleSE(WorkInMemory());
    EXPECT_EQ(Line(7), 1600);
    EXPECT_EQ(Line(15), 37800);
    EXPECT_EQ(Line(12), c.Farm);
    EXPECT_EQ(Line(13), c.Nonfarm);
    EXPECT_EQ(Line(14), c.Farm + c.Nonfarm);
    EXPECT_EQ(Line(18), c.Wages + c.Tips);
    EXPECT_EQ(Line(19), c.BaseLeft) << c.Wages;
    EXPECT_EQ(Line(22), c.Taxed) << c.Wages;
    EXPECT_EQ(Line(24), c.Tax) << c.Wages;
    EXPECT_EQ(Common(kCommonSelfEmploymentTax), c.Tax) << c.Wages;
  }
}

TEST_F(ScheduleSECalc, MaximumBase) {
  // Earnings of the whole base or more are taxed on the base, at the rate:
  // 37,800 times the single-precision 0.113.
  for (double earnings : {37800.0, 60000.0}) {
    Fresh(kRegularMethod);
    Line(4) = earnings;
    ComputeScheduleSE(WorkInMemory());
    EXPECT_EQ(Line(22), 37800) << earnings;
    EXPECT_EQ(Line(24), 37800 * kRate) << earnings;
    EXPECT_EQ(Line(24), 4271.399925649166107177734375) << earnings;
  }
  // Only taxed earnings above the base (negative wages leave more of it)
  // get the maximum tax, the single-precision 4271.4.
  Fresh(kRegularMethod);
  Line(4) = 60000;
  Line(16) = -1000;
  ComputeScheduleSE(WorkInMemory());
  EXPECT_EQ(Line(22), 38800);
  EXPECT_EQ(Line(24), 4271.39990234375);
  EXPECT_EQ(Common(kCommonSelfEmploymentTax), 4271.39990234375);
}

TEST_F(ScheduleSECalc, OptionalMethod) {
  Common(kCommonScheduleSEMethod) = kOptionalMethod;
  Line(3) = 9000;
  Line(4) = 8000;
  Line(5) = 1;
  Line(8) = 1000;
  Line(10) = 600;
  ComputeScheduleSE(WorkInMemory());
  EXPECT_EQ(Line(9), 600);
  EXPECT_EQ(Line(12), 1000);
  EXPECT_EQ(Line(13), 600);
  EXPECT_EQ(Line(14), 1600);
  EXPECT_EQ(Line(22), 1600);
  EXPECT_EQ(Line(24), 1600 * kRate);
  EXPECT_EQ(Common(kCommonSelfEmploymentTax), 1600 * kRate);
  // The regular method's entries and its box are cleared.
  EXPECT_EQ(Line(3), 0);
  EXPECT_EQ(Line(4), 0);
  EXPECT_EQ(Line(5), 0);

  // Back to the regular method: the optional entries are cleared.
  Common(kCommonScheduleSEMethod) = kRegularMethod;
  Line(3) = 5000;
  ComputeScheduleSE(WorkInMemory());
  EXPECT_EQ(Line(8), 0);
  EXPECT_EQ(Line(9), 0);
  EXPECT_EQ(Line(10), 0);
  EXPECT_EQ(Line(14), 5000);
}

TEST_F(ScheduleSECalc, MethodsOtherThanTwoAreRegular) {
  for (double method : {0.0, 1.0, 3.0}) {
    Fresh(method);
    Line(3) = 1000;
    Line(8) = 1200;
    ComputeScheduleSE(WorkInMemory());
    EXPECT_EQ(Line(14), 1000) << method;
    EXPECT_EQ(Line(8), 0) << method;
  }
}

TEST_F(ScheduleSECalc, EarningsOfAtMost400AsShownOweNoTaxAndClearAnEarlierOne) {
  struct Case {
    double Earnings;
    bool Taxed;
  };
  // 400.004 is shown as 400.00; 400.005 as 400.01.
  const Case cases[] = {{400, false}, {-3000, false}, {400.004, false}, {400.005, true}, {400.01, true}};
  for (const Case& c : cases) {
    // A tax computed on earlier earnings of 10,000 does not stay.
    Fresh(kRegularMethod);
    Common(kCommonSelfEmploymentTax) = 0;
    Line(4) = 10000;
    ComputeScheduleSE(WorkInMemory());
    ASSERT_EQ(Common(kCommonSelfEmploymentTax), 10000 * kRate);
    Line(4) = c.Earnings;
    Line(16) = 500;
    ComputeScheduleSE(WorkInMemory());
    EXPECT_EQ(Line(14), c.Earnings);
    if (c.Taxed) {
      EXPECT_EQ(Line(24), c.Earnings * kRate) << c.Earnings;
      EXPECT_EQ(Line(18), 500) << c.Earnings;
    } else {
      for (int line : {18, 19, 22, 24}) EXPECT_EQ(Line(line), 0) << c.Earnings << " line " << line;
    }
    EXPECT_EQ(Common(kCommonSelfEmploymentTax), Line(24)) << c.Earnings;
  }
}

TEST_F(ScheduleSECalc, TheMaximumTaxIsForEarningsAboveTheBaseAsShown) {
  // Taxed earnings can exceed the base only by what is left of it; a base
  // of 37,800.004 left is shown as 37,800.00 and is no more than the base.
  Line(4) = 50000;
  Line(16) = -0.004;
  ComputeScheduleSE(WorkInMemory());
  EXPECT_EQ(Line(22), 37800.004);
  EXPECT_EQ(Line(24), 37800.004 * kRate);
  Line(16) = -0.01;
  ComputeScheduleSE(WorkInMemory());
  EXPECT_EQ(Line(24), static_cast<double>(4271.4f));
}

}  // namespace
}  // namespace qb
