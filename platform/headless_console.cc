// Scripted console for tests.
#include "platform/headless_console.h"

#include <map>

namespace qb {

namespace {

// Feeds a program its keys from a queue instead of a keyboard and gives back what it put on the
// screen as text. Type parses a script into that queue, looking up names in braces in a table
// built on first use. PollKey takes a key from the front only if it is marked as typed ahead,
// while ReadKey takes whichever key is next and throws when none is left. Both record the Shift
// state of the key they took.
const std::map<std::string, Key>& NamedKeys() {
  static const std::map<std::string, Key> names = [] {
    std::map<std::string, Key> m;
    m["Esc"] = CharKey(keys::kEsc);
    m["Enter"] = CharKey(keys::kEnter);
    m["S-Enter"] = Key{keys::kEnter, 0, true};
    m["Bksp"] = CharKey(keys::kBackspace);
    m["Tab"] = CharKey(keys::kTab);
    m["Ins"] = ExtendedKey(keys::kScanIns);
    m["Del"] = ExtendedKey(keys::kScanDel);
    m["Home"] = ExtendedKey(keys::kScanHome);
    m["End"] = ExtendedKey(keys::kScanEnd);
    m["PgUp"] = ExtendedKey(keys::kScanPgUp);
    m["PgDn"] = ExtendedKey(keys::kScanPgDn);
    m["Up"] = ExtendedKey(keys::kScanUp);
    m["Down"] = ExtendedKey(keys::kScanDown);
    m["Left"] = ExtendedKey(keys::kScanLeft);
    m["Right"] = ExtendedKey(keys::kScanRight);
    m["C-Left"] = ExtendedKey(keys::kScanCtrlLeft);
    m["C-Right"] = ExtendedKey(keys::kScanCtrlRight);
    m["C-c"] = CharKey(keys::kCtrlC);
    for (int i = 1; i <= 10; ++i) {
      const std::string number = std::to_string(i);
      m[std::string("F").append(number)] = ExtendedKey(static_cast<uint8_t>(keys::kScanF1 + i - 1));
      m[std::string("S-F").append(number)] = ExtendedKey(static_cast<uint8_t>(keys::kScanShiftF1 + i - 1));
    }
    return m;
  }();
  return names;
}

}  // namespace

HeadlessConsole::HeadlessConsole() { screen_.KeepScrolledRows(true); }

// In "~{F1}a", F1 is queued as typed ahead and a as an ordinary key. A "~" stands for itself only
// as the last character of the script or after another "~". When a bad name throws, the keys
// parsed before it stay queued.
void HeadlessConsole::Type(std::string_view script) {
  size_t i = 0;
  while (i < script.size()) {
    bool ahead = false;
    if (script[i] == '~' && i + 1 < script.size()) {
      ahead = true;
      ++i;
    }
    if (script[i] == '{') {
      // Tested before the search for a closing brace, since "{{" has none.
      if (i + 1 < script.size() && script[i + 1] == '{') {
        script_.push_back({CharKey('{'), ahead});
        i += 2;
        continue;
      }
      size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      std::string name(script.substr(i + 1, close - i - 1));
      auto it = NamedKeys().find(name);
      if (it == NamedKeys().end()) throw std::invalid_argument("unknown key {" + name + "} in key script");
      script_.push_back({it->second, ahead});
      i = close + 1;
    } else {
      script_.push_back({CharKey(static_cast<uint8_t>(script[i])), ahead});
      ++i;
    }
  }
}

bool HeadlessConsole::PollKey(Key* key) {
  // A marked key behind an unmarked one stays hidden until ReadKey has taken the one in front.
  if (script_.empty() || !script_.front().Ahead) return false;
  *key = script_.front().Pressed;
  shift_ = key->Shift;
  script_.pop_front();
  return true;
}

Key HeadlessConsole::ReadKey() {
  BeforeWait();
  if (script_.empty()) {
    throw ScriptExhausted("the key script ran out while the program waited for a key; screen:\n" + ScreenText());
  }
  Key key = script_.front().Pressed;
  script_.pop_front();
  shift_ = key.Shift;
  return key;
}

// Stops at the first unmarked key: "~a~bc~d" leaves c and the marked d.
void HeadlessConsole::ResetKeyboard() {
  ++resets_;
  while (!script_.empty() && script_.front().Ahead) script_.pop_front();
}

// The length is ignored: each call counts as one pause.
void HeadlessConsole::WaitTicks(int) {
  BeforeWait();
  ++pauses_;
}

std::string HeadlessConsole::ScreenText() const {
  std::string text;
  for (int r = 1; r <= kScreenRows; ++r) {
    text += screen_.RowTrimmed(r);
    text += '\n';
  }
  return text;
}

std::vector<std::string> HeadlessConsole::Transcript() const {
  std::vector<std::string> rows = screen_.ScrolledRows();
  for (int r = 1; r <= kScreenRows; ++r) rows.push_back(screen_.RowTrimmed(r));
  return rows;
}

// Rows must be added in the same order as in Transcript, so that an index means the same row in
// both.
std::vector<std::string> HeadlessConsole::ReverseVideoTranscript() const {
  std::vector<std::string> rows = screen_.ScrolledReverseText();
  for (int r = 1; r <= kScreenRows; ++r) rows.push_back(screen_.ReverseText(r));
  return rows;
}

}  // namespace qb
