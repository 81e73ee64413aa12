// Tests of the rounding to whole numbers: halves to even, everything else to
// the nearest whole number.
#include "calc/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace qb {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double In;
    double Out;
  };
  const Case cases[] = {
      {0, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {0.49, 0},
      {0.51, 1},
      {1.4999, 1},
      {2.5001, 3},
      {-0.51, -1},
      {-0.49, 0},
      {7, 7},
      {-7, -7},
      {999999.5, 1000000},
      {999998.5, 999998},
      // The nearest double to 0.5 + 1e-16 is 0.5 itself; 0.5000001 is not.
      {0.5000001, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.In), c.Out) << c.In;
  EXPECT_FALSE(std::signbit(RoundHalfEven(-0.5)));
  EXPECT_FALSE(std::signbit(RoundHalfEven(-0.2)));
}

TEST(RoundHalfEven, SameResultInEveryRoundingMode) {
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
    std::fesetround(mode);
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.7), 3);
  }
  std::fesetround(saved);
}

TEST(RoundHalfEven, ValuesThatAreNoNumbersComeBack) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RoundHalfEven(inf), inf);
  EXPECT_EQ(RoundHalfEven(-inf), -inf);
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

}  // namespace
}  // namespace qb
