// Tests of the 8-byte number layout (both directions, rounding, range) and
// of the 2-byte template words.
#include "store/number_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/run_error.h"

namespace qb {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Bytes of a value with exponent e and 55-bit fraction f.
std::string Layout(int e, uint64_t f, bool negative = false) {
  std::string s(8, '\0');
  for (int i = 0; i < 6; ++i) s[i] = static_cast<char>((f >> (8 * i)) & 0xFF);
  s[6] = static_cast<char>(((f >> 48) & 0x7F) | (negative ? 0x80 : 0));
  s[7] = static_cast<char>(e);
  return s;
}

struct LayoutCase {
  double value;
  std::string bytes;
};

TEST(NumberLayout, KnownValuesBothWays) {
  const LayoutCase cases[] = {
      {1, Bytes({0, 0, 0, 0, 0, 0, 0x00, 0x81})},
      {100, Bytes({0, 0, 0, 0, 0, 0, 0x48, 0x87})},
      {999, Bytes({0, 0, 0, 0, 0, 0xC0, 0x79, 0x8A})},
      {-1, Bytes({0, 0, 0, 0, 0, 0, 0x80, 0x81})},
      {-999, Bytes({0, 0, 0, 0, 0, 0xC0, 0xF9, 0x8A})},
      {0.5, Bytes({0, 0, 0, 0, 0, 0, 0x00, 0x80})},
      {0, std::string(8, '\0')},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EncodeNumber(c.value), c.bytes);
    EXPECT_EQ(DecodeNumber(c.bytes), c.value);
  }
  // Negative zero is written as zero.
  EXPECT_EQ(EncodeNumber(-0.0), std::string(8, '\0'));
}

TEST(NumberLayout, ExponentZeroIsZeroWhateverElse) {
  EXPECT_EQ(DecodeNumber(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00})), 0);
  // Fewer than 8 bytes: the exponent is missing, so the value is 0.
  EXPECT_EQ(DecodeNumber(Bytes({0, 0, 0, 0, 0, 0, 0x48})), 0);
  EXPECT_EQ(DecodeNumber(""), 0);
}

TEST(NumberLayout, RandomDoublesRoundTripExactly) {
  std::mt19937_64 rng(1984);
  std::uniform_int_distribution<int> exponent(-127, 127);
  for (int i = 0; i < 100000; ++i) {
    // A random 53-bit mantissa scaled to a random binary exponent inside
    // the layout's range [2^-128, 2^127).
    double mantissa = static_cast<double>((rng() >> 11) | (uint64_t{1} << 52)) / 9007199254740992.0;
    double value = std::ldexp(mantissa, exponent(rng));
    if (rng() & 1) value = -value;
    std::string bytes = EncodeNumber(value);
    ASSERT_EQ(DecodeNumber(bytes), value) << value;
    ASSERT_EQ(EncodeNumber(DecodeNumber(bytes)), bytes);
  }
}

TEST(NumberLayout, CentsRoundTripExactly) {
  for (int64_t cents = -200000; cents <= 200000; ++cents) {
    double value = static_cast<double>(cents) / 100;
    ASSERT_EQ(DecodeNumber(EncodeNumber(value)), value) << cents;
  }
  std::mt19937_64 rng(85);
  std::uniform_int_distribution<int64_t> big(-100'000'000'000, 100'000'000'000);
  for (int i = 0; i < 100000; ++i) {
    double value = static_cast<double>(big(rng)) / 100;
    ASSERT_EQ(DecodeNumber(EncodeNumber(value)), value) << value;
  }
}

TEST(NumberLayout, DecodingRoundsToNearestTiesToEven) {
  // With e = 129 the significand 2^55 + f stands for 1 + f * 2^-55; a double
  // keeps f to multiples of 8.
  struct RoundCase {
    uint64_t fraction;
    double expected;
  };
  const RoundCase cases[] = {
      {3, 1},                                             // below half: down
      {4, 1},                                             // tie, even below: down
      {5, 1 + std::ldexp(1, -52)},                        // above half: up
      {12, 1 + std::ldexp(1, -51)},                       // tie, odd below: up to even
      {20, 1 + std::ldexp(1, -51)},                       // tie, even below: down
      {(uint64_t{1} << 55) - 1, 2},                       // carries into the exponent
      {(uint64_t{1} << 55) - 4, 2},                       // tie at the top: up to even
      {(uint64_t{1} << 55) - 8, 2 - std::ldexp(1, -52)},  // exact
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.fraction);
    EXPECT_EQ(DecodeNumber(Layout(129, c.fraction)), c.expected);
    EXPECT_EQ(DecodeNumber(Layout(129, c.fraction, true)), -c.expected);
  }
}

TEST(NumberLayout, RangeEnds) {
  // Largest exponent and smallest.
  const double largest = std::nextafter(std::ldexp(1, 127), 0);
  EXPECT_EQ(static_cast<uint8_t>(EncodeNumber(largest)[7]), 255);
  EXPECT_EQ(DecodeNumber(EncodeNumber(largest)), largest);
  EXPECT_EQ(DecodeNumber(Layout(255, (uint64_t{1} << 55) - 1)), std::ldexp(1, 127));
  const double smallest = std::ldexp(1, -128);
  EXPECT_EQ(static_cast<uint8_t>(EncodeNumber(smallest)[7]), 1);
  EXPECT_EQ(DecodeNumber(EncodeNumber(-smallest)), -smallest);
  EXPECT_EQ(DecodeNumber(Layout(1, 0)), smallest);
}

TEST(NumberLayout, TooSmallIsZero) {
  const double tiny[] = {std::nextafter(std::ldexp(1, -128), 0), std::ldexp(1, -129), -1e-300,
                         std::numeric_limits<double>::denorm_min()};
  for (double v : tiny) EXPECT_EQ(EncodeNumber(v), std::string(8, '\0')) << v;
}

TEST(NumberLayout, TooLargeIsOverflow) {
  const double huge[] = {std::ldexp(1, 127),
                         -std::ldexp(1, 127),
                         1e300,
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()};
  for (double v : huge) {
    try {
      EncodeNumber(v);
      ADD_FAILURE() << "no overflow for " << v;
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, errors::kOverflow) << v;
    }
  }
}

TEST(TemplateWord, LeastSignificantByteFirst) {
  EXPECT_EQ(EncodeWord(0x1234), Bytes({0x34, 0x12}));
  EXPECT_EQ(EncodeWord(-1), Bytes({0xFF, 0xFF}));
  EXPECT_EQ(DecodeWord(Bytes({0x00, 0x80})), -32768);
  EXPECT_EQ(DecodeWord(Bytes({0x13, 0x00})), 19);
  for (int v = -32768; v <= 32767; v += 7) EXPECT_EQ(DecodeWord(EncodeWord(static_cast<int16_t>(v))), v);
}

}  // namespace
}  // namespace qb
