// Tests of the Schedule W calculation on the supplied form: both columns of the
// rows, the smaller qualified earned income, the 30,000 limit and the rate.
#include "forms/schedule_w.h"

#include <gtest/gtest.h>

#include "calc/shared_rules.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

const double kRate = static_cast<double>(0.1f);

class ScheduleWCalc : public SuppliedFormFixture {
 protected:
  void SetUp() override {
    SuppliedFormFixture::SetUp();
    FreshForm(kScheduleWSlot);
  }
  // A row with the taxpayer's amount in column (a) and the spouse's in (b).
  static void SetRow(int line, double yours, double spouse) {
    Text(line) = WithSecondColumn(Text(line), yours);
    Line(line) = spouse;
  }
  static double Yours(int line) { return SecondColumnOf(Text(line)); }
};

TEST_F(ScheduleWCalc, Deduction) {
  struct Case {
    double YourWages, YourProfit, YourAdjustments;
    double SpouseWages, SpouseProfit, SpouseAdjustments;
    double Smaller;  // line 28
    double Limited;  // line 10
    double Deduction;
  };
  const Case cases[] = {
      // The spouse's is the smaller income.
      {40000, 0, 0, 12000, 0, 0, 12000, 12000, 1200.0000178813934326171875},
      // The taxpayer's is the smaller one, after adjustments.
      {20000, 5000, 2000, 26000, 0, 1000, 23000, 23000, 23000 * kRate},
      // Both above the limit.
      {45000, 0, 0, 0, 35000, 0, 35000, 30000, 3000.00004470348358154296875},
      // Equal incomes.
      {15000, 0, 0, 15000, 0, 0, 15000, 15000, 15000 * kRate},
      // A qualified earned income of 0 or less, as shown, gives no
      // deduction: a negative one would add income.
      {30000, 0, 0, 2000, -5000, 0, -3000, 0, 0},
      {1000, -3000, 0, 20000, 0, 0, -2000, 0, 0},
      {0, 0, 0, 20000, 0, 0, 0, 0, 0},
      {25000, 0, 0, 0.004, 0, 0, 0.004, 0, 0},
      // 29,999.996 is shown as 30,000.00: the limit.
      {40000, 0, 0, 29999.996, 0, 0, 29999.996, 30000, 3000.00004470348358154296875},
  };
  for (const Case& c : cases) {
    FreshForm(kScheduleWSlot);
    SetRow(3, c.YourWages, c.SpouseWages);
    SetRow(4, c.YourProfit, c.SpouseProfit);
    SetRow(7, c.YourAdjustments, c.SpouseAdjustments);
    ComputeScheduleW(WorkInMemory());
    EXPECT_EQ(Yours(5), c.YourWages + c.YourProfit);
    EXPECT_EQ(Line(5), c.SpouseWages + c.SpouseProfit);
    EXPECT_EQ(Line(25), c.YourWages + c.YourProfit);
    EXPECT_EQ(Line(27), c.YourAdjustments);
    // Column (a) of line 8 keeps the taxpayer's own figure.
    EXPECT_EQ(Yours(8), c.YourWages + c.YourProfit - c.YourAdjustments);
    EXPECT_EQ(Line(8), c.SpouseWages + c.SpouseProfit - c.SpouseAdjustments);
    EXPECT_EQ(Line(28), c.Smaller) << c.YourWages << " " << c.SpouseWages;
    EXPECT_EQ(Line(10), c.Limited) << c.YourWages << " " << c.SpouseWages;
    EXPECT_EQ(Line(11), kRate);
    EXPECT_EQ(Line(12), c.Deduction) << c.YourWages << " " << c.SpouseWages;
    EXPECT_EQ(Common(kCommonMarriedCoupleDeduction), c.Deduction);
  }
}

TEST_F(ScheduleWCalc, TaxpayersColumnIsTruncatedToCentsWhenSummed) {
  SetRow(3, 10.005, 10.005);
  SetRow(4, 0.004, 0.004);
  ComputeScheduleW(WorkInMemory());
  EXPECT_EQ(Yours(5), 10.0);
  EXPECT_EQ(Line(5), 10.005 + 0.004);
}

TEST_F(ScheduleWCalc, EmptyColumnsCountAsZero) {
  // The supplied rows hold eight blanks in column (a).
  ASSERT_EQ(Text(3).substr(51, 8), std::string(8, ' '));
  Line(3) = 8000;
  ComputeScheduleW(WorkInMemory());
  EXPECT_EQ(Line(5), 8000);
  EXPECT_EQ(Yours(5), 0);
  EXPECT_EQ(Line(28), 0);
  EXPECT_EQ(Line(12), 0);
}

}  // namespace
}  // namespace qb
