// Tests of the terminal key decoder: byte sequences of the common terminals
// to PC keys, the lone-Esc timeout, split input and UTF-8.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

// Keys as text: "c13" a character, "x72" an extended key, "+S" with Shift.
std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& k : keys) {
    if (!text.empty()) text += ' ';
    text += k.IsExtended() ? 'x' : 'c';
    text += std::to_string(k.IsExtended() ? k.Scan : k.Char);
    if (k.Shift) text += "+S";
  }
  return text;
}

std::vector<Key> Drain(KeyDecoder& decoder, int64_t now_ms) {
  std::vector<Key> keys;
  Key key;
  while (decoder.Next(&key, now_ms)) keys.push_back(key);
  return keys;
}

// All bytes at once, then read after the timeout.
std::string DecodeAtOnce(std::string_view bytes, FunctionKeyLayout layout) {
  KeyDecoder decoder(layout);
  decoder.Feed(bytes, 0);
  return Describe(Drain(decoder, 1000));
}

// One byte a millisecond, reading keys after every byte.
std::string DecodeByteByByte(std::string_view bytes, FunctionKeyLayout layout) {
  KeyDecoder decoder(layout);
  std::vector<Key> keys;
  int64_t t = 0;
  for (char b : bytes) {
    decoder.Feed(std::string_view(&b, 1), t);
    for (const Key& k : Drain(decoder, t)) keys.push_back(k);
    ++t;
  }
  for (const Key& k : Drain(decoder, t + 1000)) keys.push_back(k);
  return Describe(keys);
}

struct Case {
  std::string Bytes;
  std::string Keys;
  FunctionKeyLayout Layout = FunctionKeyLayout::kVt220;
};

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      text += "ESC";
    } else if (c < 0x20 || c >= 0x7f) {
      text += "\\x" + std::to_string(c);
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

const std::vector<Case>& Cases() {
  using std::string;
  static const std::vector<Case> cases = {
      // Plain characters and control characters.
      {"a", "c97"},
      {"Ab1 ~", "c65 c98 c49 c32 c126"},
      {"\x1b", "c27"},
      {"\x7f", "c8"},
      {"\x08", "c8"},
      {"\r", "c13"},
      {"\n", "c13+S"},
      {"\r\n", "c13 c13+S"},
      {"\t", "c9"},
      {"\x01\x1a", "c1 c26"},
      {string("\0", 1), "x3"},
      // UTF-8 typed text in code page 437, without what it cannot show.
      {"\xc3\xa9", "c130"},
      {"\xe2\x82\xac", ""},
      {"a\xe2\x82\xac"
       "b",
       "c97 c98"},
      {"\xc3\x9f\xc2\xbd\xe2\x94\x80", "c225 c171 c196"},
      {"\xf0\x9f\x98\x80", ""},
      {"\xe2\x98\xba", ""},  // the smiling face glyph is code 1, a control character
      {"\xc2\xa0", "c255"},
      // Damaged UTF-8 is dropped, the bytes after it are kept.
      {"\xff"
       "a",
       "c97"},
      {"\xc3"
       "A",
       "c65"},
      {"\xc0\xaf\xe0\x80\xaf\xed\xa0\x80", ""},
      // Cursor and editing keys: xterm, VT220, rxvt, the Linux console, tmux.
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "x72 x80 x77 x75"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", "x72 x80 x77 x75"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF", "x71 x79 x71 x79"},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "x71 x79 x71 x79"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "x82 x83 x73 x81"},
      // Function keys.
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "x59 x60 x61 x62"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "x59 x60 x61 x62 x63"},
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "x59 x60 x61 x62 x63"},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "x64 x65 x66 x67 x68"},
      // Shift with function keys.
      {"\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[21;2~", "x84+S x87+S x88+S x93+S"},
      {"\x1bO2P\x1bO1;2Q", "x84+S x85+S"},
      {"\x1b[23~\x1b[24~\x1b[25~\x1b[34~", "x84+S x85+S x86+S x93+S"},
      {"\x1b[25~\x1b[26~\x1b[34~", "x84+S x85+S x91+S", FunctionKeyLayout::kLinux},
      {"\x1b[23~\x1b[24~", "", FunctionKeyLayout::kLinux},
      // Ctrl and Alt with function keys, as the PC gives them.
      {"\x1b[1;5P\x1b[21;5~\x1b[1;3P\x1b[11^", "x94 x103 x104 x94"},
      // Ctrl with the cursor keys.
      {"\x1b[1;5D\x1b[1;5C\x1bOd\x1bOc\x1b[5D\x1bO5C", "x115 x116 x115 x116 x115 x116"},
      {"\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~\x1b[5^", "x119 x117 x132 x118 x132"},
      // Shift with the cursor and editing keys keeps the key.
      {"\x1b[1;2A\x1b[a\x1b[2;2~\x1b[2$\x1b[1;6D", "x72+S x72+S x82+S x82+S x115+S"},
      {"\x1b[Z", "x15+S"},
      // Keys with no PC code are swallowed.
      {"\x1b[1;5A\x1b[1;3A\x1b[3;5~\x1bOa\x1b[E\x1bOE", ""},
      // Shift+Enter where a terminal reports it; the keypad's Enter.
      {"\x1b[13;2u\x1b[27;2;13~\x1b[13u\x1bOM", "c13+S c13+S c13 c13"},
      // kitty and modifyOtherKeys reports.
      {"\x1b[27u\x1b[9u\x1b[9;2u\x1b[127u", "c27 c9 x15+S c8"},
      {"\x1b[97;5u\x1b[27;5;97~\x1b[106;5u\x1b[91;5u", "c1 c1 c13+S c27"},
      {"\x1b[97;2u\x1b[49:33;2u\x1b[97;1;228u\x1b[97u", "c65+S c33+S c132 c97"},
      {"\x1b[57414u\x1b[57404u\x1b[57417;5u", "c13 c53 x115"},
      {"\x1b[97;5:3u\x1b[1;1:3A\x1b[120;3u\x1b[57441;2u", ""},
      // Alt with a character is no PC key.
      {"\x1bx\x1b\r\x1b\xc3\xa9"
       "a",
       "c97"},
      // Reports, mouse and other unknown sequences vanish whole.
      {"\x1b[99~x", "c120"},
      {"\x1b[?1;2c\x1b[<0;10;20M\x1b[12;40R\x1b[I\x1b[200~", ""},
      {"\x1b]11;rgb:0000/0000/0000\x07"
       "a\x1b]0;t\x1b\\b",
       "c97 c98"},
      {"\x1bP1$r0m\x1b\\c", "c99"},
      // A broken sequence is dropped up to the byte that broke it.
      {"\x1b[1;\x01", "c1"},
      {"\x1b[1\x1b[B", "x80"},
      {"\x1bO\x1b[A", "x72"},
      // Esc followed at once by another Esc or a sequence.
      {"\x1b\x1b[A", "c27 x72"},
      {"\x1b\x1b", "c27 c27"},
      {"\x1b\x1bOP\x1b", "c27 x59 c27"},
  };
  return cases;
}

TEST(KeyDecoder, TableOfSequences) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(DecodeAtOnce(c.Bytes, c.Layout), c.Keys) << Printable(c.Bytes);
  }
}

TEST(KeyDecoder, SequencesSplitIntoSingleBytes) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(DecodeByteByByte(c.Bytes, c.Layout), c.Keys) << Printable(c.Bytes);
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder decoder;
  Key key;
  EXPECT_EQ(decoder.MillisecondsToDecision(0), -1);
  decoder.Feed("\x1b", 100);
  EXPECT_FALSE(decoder.Next(&key, 100));
  EXPECT_EQ(decoder.MillisecondsToDecision(100), KeyDecoder::kEscTimeoutMs);
  EXPECT_FALSE(decoder.Next(&key, 110));
  EXPECT_EQ(decoder.MillisecondsToDecision(110), KeyDecoder::kEscTimeoutMs - 10);
  ASSERT_TRUE(decoder.Next(&key, 100 + KeyDecoder::kEscTimeoutMs));
  EXPECT_EQ(Describe({key}), "c27");
  EXPECT_FALSE(decoder.Next(&key, 1000));
  EXPECT_EQ(decoder.MillisecondsToDecision(1000), -1);
}

TEST(KeyDecoder, TimingDecidesBetweenEscAndSequence) {
  // The rest of the sequence within the timeout: one key.
  KeyDecoder quick;
  quick.Feed("\x1b", 0);
  quick.Feed("[1;", 10);
  quick.Feed("5D", 20);
  EXPECT_EQ(Describe(Drain(quick, 100)), "x115");

  // The next bytes after the timeout, with no read in between: Esc was a
  // key of its own and the bytes are typed text.
  KeyDecoder slow;
  slow.Feed("\x1b", 0);
  slow.Feed("[A", 40);
  EXPECT_EQ(Describe(Drain(slow, 40)), "c27 c91 c65");

  // Esc pressed, then Esc again later: two Esc keys.
  KeyDecoder twice;
  twice.Feed("\x1b", 0);
  EXPECT_EQ(Describe(Drain(twice, 30)), "c27");
  twice.Feed("\x1b", 500);
  EXPECT_EQ(Describe(Drain(twice, 510)), "");
  EXPECT_EQ(Describe(Drain(twice, 530)), "c27");
}

TEST(KeyDecoder, UnfinishedInputIsDroppedAfterTheTimeout) {
  for (const char* bytes : {"\xc3", "\xe2\x82", "\x1b[1;5", "\x1bO", "\x1b]0;title", "\x1b\xc3"}) {
    KeyDecoder decoder;
    decoder.Feed(bytes, 0);
    EXPECT_EQ(Describe(Drain(decoder, 10)), "") << Printable(bytes);
    EXPECT_EQ(decoder.MillisecondsToDecision(10), KeyDecoder::kEscTimeoutMs - 10);
    EXPECT_EQ(Describe(Drain(decoder, 30)), "") << Printable(bytes);
    decoder.Feed("x", 60);
    EXPECT_EQ(Describe(Drain(decoder, 60)), "c120") << Printable(bytes);
  }
}

TEST(KeyDecoder, SplitCharacterAndSequenceAcrossReads) {
  KeyDecoder decoder;
  decoder.Feed("ab\xc3", 0);
  EXPECT_EQ(Describe(Drain(decoder, 0)), "c97 c98");
  decoder.Feed("\xa9\x1b[2", 5);
  EXPECT_EQ(Describe(Drain(decoder, 5)), "c130");
  decoder.Feed("~\r", 8);
  EXPECT_EQ(Describe(Drain(decoder, 8)), "x82 c13");
}

TEST(KeyDecoder, ClearForgetsKeysAndHeldBytes) {
  KeyDecoder decoder;
  decoder.Feed("abc\x1b[1;", 0);
  decoder.Clear();
  EXPECT_EQ(decoder.MillisecondsToDecision(0), -1);
  decoder.Feed("5D", 1);
  EXPECT_EQ(Describe(Drain(decoder, 100)), "c53 c68");
}

TEST(KeyDecoder, EndlessControlStringIsDropped) {
  KeyDecoder decoder;
  decoder.Feed("\x1b]" + std::string(10000, 'a'), 0);
  EXPECT_EQ(decoder.MillisecondsToDecision(0), -1);
  decoder.Feed("b", 1);
  EXPECT_EQ(Describe(Drain(decoder, 1)), "c98");
}

}  // namespace
}  // namespace qb
