// Tests of amount text: the editable text, the reading of typed text, the
// two column masks and the refusal of values too long to show.
#include "console/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/devices.h"
#include "tests/editor_fixture.h"

namespace qb {
namespace {

TEST(AmountText, FormatAmount) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {1234567.891, 2, "1,234,567.89"},
      {1234.56, 2, "1,234.56"},
      {-50, 2, "-50.00"},
      {0.5, 2, "0.50"},
      {0, 2, "0.00"},
      {-0.0, 2, "0.00"},
      {-0.004, 2, "-0.00"},
      {999.996, 2, "1,000.00"},
      {999999.99, 2, "999,999.99"},
      {3, 0, "3"},
      {1000, 0, "1,000"},
      {0, 0, "0"},
      {0.4, 0, "0"},
      {0.5, 0, "1"},
      {-0.4, 0, "-0"},
      {-1234.5, 0, "-1,235"},
      // Half up on the stored value: 2.675 and 0.125 are stored at or just
      // below the half and still round up; 1.005 is stored far enough below
      // 1.005 that adding the half cent does not reach 1.01.
      {2.675, 2, "2.68"},
      {0.125, 2, "0.13"},
      {1.005, 2, "1.00"},
      // No comma before the trillions; fifteen digits in all are the most.
      {1234567890123.45, 2, "1234,567,890,123.45"},
      {999999999999999.0, 0, "999999,999,999,999"},
      {9999999999999.99, 2, "9999,999,999,999.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatAmount(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
  }
}

TEST(AmountText, ReadAmount) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1,234.56", 1234.56},
      {"-1,234.56", -1234.56},
      {"12/31", 12},
      {"1.2.3", 1.2},
      {"50-", 50},
      {"--5", 0},
      {"", 0},
      {"$1,500", 1500},
      {" 7 5 ", 75},
      {"1e5", 15},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"1-2", 1},
      {"0.125", 0.125},
      {"-0.004", -0.004},
      {"12345678901234567890", 12345678901234567890.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ReadAmount(c.text), c.value) << '"' << c.text << '"';
  }
  EXPECT_FALSE(std::signbit(ReadAmount("-0")));
  // Digits beyond the range of a double read as a value beyond every limit.
  EXPECT_GT(ReadAmount(std::string(400, '9')), AmountLimit);
  EXPECT_LT(ReadAmount("-" + std::string(400, '9')), -AmountLimit);
  EXPECT_EQ(ReadAmount("0." + std::string(400, '0') + "1"), 0);
}

TEST(AmountText, Masks) {
  struct Case {
    double value;
    const char* wide;
    const char* narrow;
  };
  const Case cases[] = {
      {1234.5, "   1,234.50 ", "  1,234.50 "},
      {-7, "       7.00-", "      7.00-"},
      {0, "       0.00 ", "      0.00 "},
      {0.005, "       0.01 ", "      0.01 "},
      {0.999, "       1.00 ", "      1.00 "},
      {-0.004, "       0.00-", "      0.00-"},
      {999999.99, " 999,999.99 ", "999,999.99 "},
      {999999.996, "%1,000,000.00 ", "%1,000,000.00 "},
      {1000000, "%1,000,000.00 ", "%1,000,000.00 "},
      {-1234567.891, "%1,234,567.89-", "%1,234,567.89-"},
      {1e20, "%100,000,000,000,000,000,000.00 ", "%100,000,000,000,000,000,000.00 "},
      {std::numeric_limits<double>::infinity(), "************", "***********"},
      {std::nan(""), "************", "***********"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskAmount(c.value), c.wide) << c.value;
    EXPECT_EQ(MaskAmountNarrow(c.value), c.narrow) << c.value;
  }
}

TEST(AmountText, ShownCentsAreTheCentsTheMasksPrint) {
  struct Case {
    double Value, Shown;
  };
  const Case cases[] = {
      {41549.9999358, 41550}, {69999.9999553, 70000}, {12349.995, 12350},
      {12349.994, 12349.99},  {-1500.0000596, -1500}, {0.004, 0},
      {1e300, 1e300},         {1234.5, 1234.5},       {0.29, 0.29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownCents(c.Value), c.Shown) << c.Value;
    // The figure compared is the figure the masks print.
    EXPECT_EQ(MaskAmount(ShownCents(c.Value)), MaskAmount(c.Value)) << c.Value;
  }
  // Below half a cent is a plain 0, whatever the sign.
  EXPECT_EQ(ShownCents(-0.004), 0);
  EXPECT_FALSE(std::signbit(ShownCents(-0.004)));
}

using AmountTextRefusal = ConsoleToolkitFixture;

TEST_F(AmountTextRefusal, TooManyDigitsShowsNotice) {
  const double refused[] = {12345678901234.5, 1e15, -1e300, std::numeric_limits<double>::infinity(), std::nan("")};
  for (double value : refused) {
    SCOPED_TRACE(value);
    Fresh();
    Scr().SetCursor(5, 1);
    EXPECT_EQ(FormatAmount(value, value == 1e15 ? 0 : 2), "**********");
    EXPECT_EQ(Scr().RowTrimmed(6), std::string(28, ' ') + " MORE THAN +-999,999.99");
    EXPECT_EQ(Scr().Row(), 8);
  }
  // Values between the entry limit and that size are formatted.
  Fresh();
  EXPECT_EQ(FormatAmount(1234567.89, 2), "1,234,567.89");
  EXPECT_EQ(Scr().Row(), 1);
}

}  // namespace
}  // namespace qb
