// Tests of the code page 437 table: glyphs, printer text and typed input.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(Cp437, GlyphsOfSampleCodes) {
  struct Case {
    uint8_t Code;
    char32_t Glyph;
  };
  const Case cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x0A, U'\u25D9'}, {0x0C, U'\u2640'}, {0x1B, U'\u2190'}, {0x20, U' '},
      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x9C, U'\u00A3'},
      {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'},
      {0xE6, U'\u00B5'}, {0xF8, U'\u00B0'}, {0xFD, U'\u00B2'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.Code), c.Glyph) << "code " << int(c.Code);
  }
}

TEST(Cp437, EveryCodeComesBackFromItsGlyph) {
  // Code 0 shares the blank with code 32; every other glyph is unique.
  for (int code = 1; code < 256; ++code) {
    uint8_t back = 0;
    ASSERT_TRUE(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code)), &back)) << code;
    EXPECT_EQ(back, code);
  }
}

TEST(Cp437, TypedCharacters) {
  uint8_t c = 0;
  ASSERT_TRUE(UnicodeToCp437(U'\u00E9', &c));  // é
  EXPECT_EQ(c, 0x82);
  ASSERT_TRUE(UnicodeToCp437(U'\u03B2', &c));  // Greek beta shares the sharp s glyph
  EXPECT_EQ(c, 0xE1);
  ASSERT_TRUE(UnicodeToCp437(U'\r', &c));
  EXPECT_EQ(c, 13);
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC', &c));  // euro sign
  EXPECT_FALSE(UnicodeToCp437(U'\u00C0', &c));  // A grave has no code here
  EXPECT_FALSE(UnicodeToCp437(U'\U0001F600', &c));
}

TEST(Cp437, TextShowsControlCharactersAsTheirGlyphs) {
  EXPECT_EQ(Cp437ToUtf8(std::string_view("\x1b]0;owned\x07\x1b[2J", 14)), "←]0;owned•←[2J");
  EXPECT_EQ(Cp437ToUtf8(std::string_view("\x00\r\n\x0c\x7f", 5)), " ♪◙♀⌂");
  EXPECT_EQ(Cp437ToUtf8("caf\x82 \x9c"
                        "5 \xc4\xc4 \xdb"),
            "café £5 ── █");
}

}  // namespace
}  // namespace qb
