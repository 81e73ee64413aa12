// What a real terminal shows: the whole program on a pseudo-terminal, each
// byte it sends decoded by a terminal emulator, and the decoded screen
// (characters, colours, cursor) compared with the program's screen model
// after every key. Through the screens that once drifted (the line
// browsers, the look back, the menus after them), Ctrl+Z and fg, resizes
// and Ctrl+L; through the golden walkthroughs in both entry modes; and
// through seeded random sessions, longer on demand (make fuzz).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "platform/key_decoder.h"
#include "tests/decoded_terminal.h"
#include "tests/golden_case.h"

namespace qb {
namespace {

using testing::DecodedTerminal;
using testing::KeyTokens;
using testing::TerminalSetup;

// The terminal types whose descriptions differ where it matters: colours
// (256 or 8), clearing in the colour set or not, and the keys sent.
const char* const kTerminalTypes[] = {"xterm-256color", "tmux-256color", "screen", "linux"};

// From the start to the Process menu, as in the headless tests.
const std::vector<std::string> kToMenu = KeyTokens("{Enter}n{Enter}{Enter}{Enter}{Enter}");

std::string TypeName(const std::string& type) {
  std::string name;
  for (char c : type) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Every key the tests type reaches the program as the headless console
// gives it, on both kinds of keyboard.
TEST(DecodedTerminalKeys, EveryTokenDecodesToItsKey) {
  const std::vector<std::string> tokens = KeyTokens(
      "a{{~Z\x82{Esc}{Enter}{S-Enter}{Bksp}{Tab}{Ins}{Del}{Home}{End}{PgUp}{PgDn}{Up}{Down}{Left}{Right}"
      "{C-Left}{C-Right}{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}{S-F1}{S-F2}{S-F3}{S-F4}{S-F5}{S-F6}{S-F7}"
      "{S-F8}{S-F9}{S-F10}");
  ASSERT_EQ(tokens.size(), 41u);
  for (const char* type : kTerminalTypes) {
    for (const std::string& token : tokens) {
      SCOPED_TRACE(std::string(type) + " " + token);
      HeadlessConsole headless;
      headless.Type(token);
      const Key want = headless.ReadKey();
      KeyDecoder decoder(std::string(type) == "linux" ? FunctionKeyLayout::kLinux : FunctionKeyLayout::kVt220);
      decoder.Feed(testing::TerminalKeyBytes(token, type), 0);
      Key got;
      ASSERT_TRUE(decoder.Next(&got, 1000));
      EXPECT_EQ(got, want);
      // Shift tells the two Enter keys apart.
      if (want.Char == keys::kEnter) {
        EXPECT_EQ(got.Shift, want.Shift);
      }
    }
  }
}

// Runs the keys from the start on each terminal type; the decoded screen
// matches the model after every key.
void ExpectSameScreens(const std::vector<std::string>& keys, EntryMode entry = EntryMode::Classic) {
  for (const char* type : kTerminalTypes) {
    SCOPED_TRACE(type);
    TerminalSetup setup;
    setup.TerminalType = type;
    setup.Entry = entry;
    DecodedTerminal t(setup);
    ASSERT_TRUE(t.Start()) << "exit status " << t.ExitStatus() << "\n" << t.Differences();
    t.PressAll(keys);
    EXPECT_GT(t.ScreensCompared(), keys.size() / 2);
    EXPECT_EQ(t.Differences(), "");
  }
}

std::vector<std::string> Keys(const std::string& script) {
  std::vector<std::string> keys = kToMenu;
  for (const std::string& key : KeyTokens(script)) keys.push_back(key);
  return keys;
}

// Form 1040's line browser paged on and back, then Esc to the Process menu:
// each page writes row 24 and then row 25 in one frame.
TEST(DecodedTerminal, LineBrowserPagesAndTheMenuAfterIt) {
  ExpectSameScreens(Keys("my1{Enter}{Enter}c{PgDn}{PgDn}{PgUp}{End}{Home}{Esc}{PgUp}5{Enter}{Esc}{Esc}{Esc}mz"));
}

// The Common File's browser, then the Forms menu over what it showed.
TEST(DecodedTerminal, CommonFileBrowserAndTheFormsMenuAfterIt) {
  ExpectSameScreens(Keys("c{PgDn}{PgDn}{PgDn}{Esc}{Esc}{Esc}my{Esc}c{PgUp}{End}{Enter}{Esc}{Esc}"));
}

// A display listing's look back at its last "Press any key to continue":
// PgUp, Home and End, then the Process menu and the output questions.
TEST(DecodedTerminal, LookBackAtTheEndOfADisplayListing) {
  ExpectSameScreens(
      Keys("my1{Enter}{Enter}pd{Enter}wn{PgUp}{PgUp}{Home}{PgDn}{End}{Home}x{Esc}pd{Enter}wn{Home}{Esc}"));
}

// Ctrl+Z at the browser and in a field, the shell and another program on
// the terminal meanwhile, then fg: the whole frame as the model holds it,
// and the terminal put back for the shell at each stop.
TEST(DecodedTerminal, StopAndGoOnRestoresBothWays) {
  ExpectSameScreens(Keys("my1{Enter}{Enter}c{PgDn}{C-Z}{PgDn}{Esc}2{C-Z}3{Esc}{Esc}{C-Z}xy"));
}

// Ctrl+L repaints the whole screen from the model wherever the program
// waits for a key: after another program wrote over it, the terminal shows
// the model again, and the program goes on as if the key had not come.
TEST(DecodedTerminal, CtrlLRepaintsTheWholeScreen) {
  TerminalSetup setup;
  DecodedTerminal t(setup);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.PressAll(Keys("my1{Enter}{Enter}c{PgDn}")));
  // At the browser, at the prompt after it, in its field and at the
  // Process menu.
  for (const char* key : {"{PgDn}", "{Esc}", "4", "{Esc}", "{Esc}", ""}) {
    SCOPED_TRACE(key);
    t.Scribble("\x1b[0;41m\x1b[2J\x1b[3;3Hwall: the system goes down at noon\x1b[1;4r");
    ASSERT_TRUE(t.Press("{C-L}"));
    if (*key == '\0') continue;
    ASSERT_TRUE(t.Press(key));
    // The program took the keys as if Ctrl+L had not come.
    if (std::string(key) == "{PgDn}") {
      EXPECT_NE(t.Row(1).find("lines 24 to 46 of"), std::string::npos) << t.Row(1);
    }
  }
  EXPECT_EQ(t.Differences(), "");
}

// Resizes at the browser and at the Process menu: too small, larger than
// the frame and back.
TEST(DecodedTerminal, ResizesShowTheFrameOrTheEnlargeMessage) {
  ExpectSameScreens(
      Keys("my1{Enter}{Enter}c{PgDn}{Size 24x80}{Size 1x1}{Size 60x200}{PgDn}{Size 25x79}{Size 25x80}"
           "{PgUp}{Esc}{Esc}{Esc}{Size 500x1000}{Size 30x90}m{Size 25x80}{Esc}"));
}

// The browser opens at the page that holds the offered line (the line
// after the one changed last): offered lines that start or end a page, and
// the last line, on the model and on the decoded terminal alike.
TEST(DecodedTerminal, LineBrowserOpensAtThePageOfTheOfferedLine) {
  TerminalSetup setup;
  // A number typed at the prompt replaces the one offered.
  setup.Entry = EntryMode::Replace;
  DecodedTerminal t(setup);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.PressAll(Keys("my1{Enter}{Enter}c{PgDn}")));
  // " Form 1040  lines 1 to 23 of 123 ": the number of lines is the last one.
  const std::string title = t.Row(1);
  const size_t of = title.find(" of ");
  ASSERT_NE(of, std::string::npos) << title;
  const int last = std::atoi(title.c_str() + of + 4);
  ASSERT_GT(last, 47);
  ASSERT_TRUE(t.Press("{Esc}"));
  for (int offered : {1, 23, 24, 46, 47, last}) {
    SCOPED_TRACE(offered);
    // The prompt offers the line after one that cannot be changed (0 is
    // out of range) or whose change screen was left with Esc.
    const std::string prompt = "Press ESC key or enter a Line Index Number  " + std::to_string(offered);
    for (int typed : {offered - 1, offered - 2}) {
      ASSERT_TRUE(t.PressAll(KeyTokens(std::to_string(typed) + "{Enter}")));
      for (int i = 0; i < 3 && !t.ModelRow(2).empty(); ++i) ASSERT_TRUE(t.Press("{Esc}"));
      if (t.ModelRow(1) == prompt) break;
    }
    ASSERT_EQ(t.ModelRow(1), prompt);
    ASSERT_TRUE(t.Press("{PgDn}"));
    // Pages of 23 lines; the last page is a full one that ends at the last
    // line.
    const int first = std::min((offered - 1) / 23 * 23 + 1, std::max(1, last - 22));
    const std::string shown =
        "lines " + std::to_string(first) + " to " + std::to_string(std::min(first + 22, last)) + " of ";
    EXPECT_NE(t.ModelRow(1).find(shown), std::string::npos) << t.ModelRow(1);
    EXPECT_NE(t.Row(1).find(shown), std::string::npos) << t.Row(1);
    ASSERT_TRUE(t.Press("{Esc}"));
  }
  EXPECT_EQ(t.Differences(), "");
}

// --- The golden walkthroughs -----------------------------------------------

struct WalkthroughCase {
  testing::GoldenCase Golden;
  std::string TerminalType;
  EntryMode Entry;
};

class DecodedWalkthrough : public ::testing::TestWithParam<WalkthroughCase> {};

TEST_P(DecodedWalkthrough, EveryScreenAsTheModelHoldsIt) {
  const WalkthroughCase& c = GetParam();
  TerminalSetup setup;
  setup.TerminalType = c.TerminalType;
  setup.Entry = c.Entry;
  DecodedTerminal t(setup);
  for (const std::string& run : c.Golden.Runs) {
    ASSERT_TRUE(t.Start());
    t.PressAll(KeyTokens(run));
    t.Stop();
  }
  std::printf("decoded walkthrough %s on %s: %zu keys, %zu screens compared, %zu differences\n", c.Golden.Name.c_str(),
              c.TerminalType.c_str(), t.KeysTyped(), t.ScreensCompared(), t.DifferencesFound());
  EXPECT_GT(t.ScreensCompared(), t.KeysTyped() / 2);
  EXPECT_EQ(t.Differences(), "");
}

std::vector<WalkthroughCase> WalkthroughCases() {
  std::vector<WalkthroughCase> cases;
  for (const testing::GoldenCase& golden : testing::FindGoldenCases())
    for (const char* type : kTerminalTypes)
      for (EntryMode entry : {EntryMode::Classic, EntryMode::Replace}) cases.push_back({golden, type, entry});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodedWalkthrough, ::testing::ValuesIn(WalkthroughCases()),
                         [](const ::testing::TestParamInfo<WalkthroughCase>& p) {
                           return TypeName(p.param.Golden.Name) + "_" + TypeName(p.param.TerminalType) +
                                  (p.param.Entry == EntryMode::Classic ? "_classic" : "_replace");
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DecodedWalkthrough);

// --- Random sessions ---------------------------------------------------------

// Keys weighted towards the screens that drift: the line browsers of a
// form and of the Common File, the look back of a display listing, the
// menus after them, resizes from 1x1 to 500x1000, Ctrl+C and Ctrl+Z.
class SessionKeys {
 public:
  explicit SessionKeys(uint64_t seed) : rng_(seed) {}

  std::vector<std::string> Take(size_t count) {
    std::vector<std::string> keys;
    while (keys.size() < count) Phrase(keys);
    keys.resize(count);
    return keys;
  }

 private:
  uint64_t Next(uint64_t n) { return rng_() % n; }
  template <size_t N>
  const char* Pick(const char* const (&from)[N]) {
    return from[Next(N)];
  }
  void Add(std::vector<std::string>& keys, const std::string& script) {
    for (const std::string& key : KeyTokens(script)) keys.push_back(key);
  }

  std::string Paging() {
    static const char* const kPaging[] = {"{PgDn}", "{PgDn}", "{PgUp}", "{Home}", "{End}", "{C-L}"};
    std::string keys;
    for (int i = 1 + static_cast<int>(Next(5)); i > 0; --i) keys += Pick(kPaging);
    return keys;
  }
  std::string Size() {
    // Mostly the frame's own size and a little off it; now and then any
    // size up to 500 by 1000.
    switch (Next(6)) {
      case 0:
        return "{Size " + std::to_string(1 + Next(500)) + "x" + std::to_string(1 + Next(1000)) + "}";
      case 1:
        return "{Size " + std::to_string(1 + Next(30)) + "x" + std::to_string(1 + Next(90)) + "}";
      case 2:
        return "{Size " + std::to_string(25 + Next(20)) + "x" + std::to_string(80 + Next(60)) + "}";
      default:
        return "{Size 25x80}";
    }
  }

  void Phrase(std::vector<std::string>& keys) {
    static const char* const kForms[] = {"1", "a", "b", "c", "d", "e", "f", "g", "w", "2", "4"};
    static const char* const kAny[] = {"{Enter}", "{Esc}",   "{Esc}", "y",      "n",     "x",    "m",
                                       "c",       "p",       "d",     "r",      "w",     "1",    "7",
                                       " ",       "{Bksp}",  "{Tab}", "{Del}",  "{Ins}", "{Up}", "{Down}",
                                       "{Left}",  "{Right}", "{F1}",  "{S-F1}", "{C-L}"};
    switch (Next(12)) {
      case 0:  // a form read from drive A, then its browser
        Add(keys, std::string("my") + Pick(kForms) + "{Enter}{Enter}c" + Paging() + "{Esc}{Esc}");
        break;
      case 1:  // the current form's browser, a line typed, changed or not
        Add(keys, "c" + Paging() + std::to_string(Next(130)) + "{Enter}" + Paging() + "{Esc}{Esc}");
        break;
      case 2:  // a display listing, its look back, and the menu after it
        Add(keys, "pd{Enter}wn" + Paging() + Paging() + "x{Esc}");
        break;
      case 3:  // the Forms menu and back
        Add(keys, std::string("my") + (Next(2) != 0 ? "{Esc}" : Pick(kForms)) + "{Esc}");
        break;
      case 4:
        keys.push_back(Size());
        break;
      case 5:  // Ctrl+C, answered one way or the other, or twice
        Add(keys, std::string("{C-C}") + (Next(4) == 0 ? "{C-C}" : Next(2) != 0 ? "n" : "{Esc}"));
        break;
      case 6:
        keys.push_back("{C-Z}");
        break;
      case 7:  // typing and correcting in a field
        Add(keys, "c" + std::to_string(1 + Next(40)) + "{Enter}" + std::to_string(Next(100000)) + "{Bksp}{Bksp}" +
                      std::to_string(Next(10)) + "{Enter}{Esc}{Esc}");
        break;
      default:
        for (int i = 1 + static_cast<int>(Next(4)); i > 0; --i) keys.push_back(Pick(kAny));
        break;
    }
  }

  std::mt19937_64 rng_;
};

struct SessionCase {
  std::string TerminalType;
  uint64_t Seed;
  size_t Keys;
  EntryMode Entry;
};

// Plays the keys, starting the program again whenever it ended (X, Ctrl+C
// twice); a key that ends it is not typed again.
void PlaySession(const SessionCase& c) {
  TerminalSetup setup;
  setup.TerminalType = c.TerminalType;
  setup.Entry = c.Entry;
  DecodedTerminal t(setup);
  const std::vector<std::string> keys = SessionKeys(c.Seed).Take(c.Keys);
  size_t starts = 0;
  for (size_t i = 0; i < keys.size();) {
    if (!t.Running()) {
      ASSERT_TRUE(t.Start()) << t.Differences();
      ++starts;
      t.PressAll(kToMenu);
    }
    while (i < keys.size() && t.Press(keys[i])) ++i;
    if (i < keys.size() && !t.Running()) ++i;
  }
  std::printf("decoded random session on %s, seed %llu: %zu keys, %zu screens compared, %zu starts, %zu differences\n",
              c.TerminalType.c_str(), static_cast<unsigned long long>(c.Seed), t.KeysTyped(), t.ScreensCompared(),
              starts, t.DifferencesFound());
  EXPECT_EQ(t.Differences(), "") << "replay: QB_DECODED_SEED=" << c.Seed << " QB_DECODED_KEYS=" << c.Keys
                                 << " QB_DECODED_TERM=" << c.TerminalType
                                 << " quillbox_tests --gtest_filter=DecodedRandomLong.LongSession";
}

// Keys of each fixed session in every run of the suite.
constexpr size_t kSessionKeys = 600;

class DecodedRandom : public ::testing::TestWithParam<SessionCase> {};

TEST_P(DecodedRandom, FixedSeed) { PlaySession(GetParam()); }

std::vector<SessionCase> SessionCases() {
  std::vector<SessionCase> cases;
  uint64_t seed = 1;
  for (const char* type : kTerminalTypes) {
    cases.push_back({type, seed, kSessionKeys, seed % 2 == 0 ? EntryMode::Replace : EntryMode::Classic});
    ++seed;
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Sessions, DecodedRandom, ::testing::ValuesIn(SessionCases()),
                         [](const ::testing::TestParamInfo<SessionCase>& p) {
                           return TypeName(p.param.TerminalType) + "_Seed" + std::to_string(p.param.Seed);
                         });

// A longer session on demand: QB_DECODED_KEYS keys, QB_DECODED_SEED (1)
// and QB_DECODED_TERM (xterm-256color). A seed's first keys are those of
// its shorter sessions, so a failing fixed session replays here.
TEST(DecodedRandomLong, LongSession) {
  const char* keys = std::getenv("QB_DECODED_KEYS");
  if (keys == nullptr || *keys == '\0') GTEST_SKIP() << "set QB_DECODED_KEYS (and QB_DECODED_SEED, QB_DECODED_TERM)";
  const char* seed = std::getenv("QB_DECODED_SEED");
  const char* type = std::getenv("QB_DECODED_TERM");
  const uint64_t s = seed != nullptr && *seed != '\0' ? std::strtoull(seed, nullptr, 10) : 1;
  PlaySession({type != nullptr && *type != '\0' ? type : "xterm-256color", s,
               static_cast<size_t>(std::strtoull(keys, nullptr, 10)),
               s % 2 == 0 ? EntryMode::Replace : EntryMode::Classic});
}

}  // namespace
}  // namespace qb
