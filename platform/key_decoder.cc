// Decoding of terminal key input into PC keys: UTF-8 text, control
// characters and the escape sequences of xterm, VT220, rxvt, the Linux
// console, tmux and screen, and the kitty and modifyOtherKeys reports.
#include "platform/key_decoder.h"

#include "platform/cp437.h"

namespace qb {

namespace {

// Held-back input longer than this is no sequence a key sends; it is dropped.
constexpr size_t kMaxHeldBytes = 4096;

// Modifier bits of the xterm modifier parameter (its value minus 1).
constexpr int kShiftBit = 1;
constexpr int kCtrlBit = 4;
// Alt, Super, Hyper and Meta: the PC gives codes only for Alt with F1-F10.
constexpr int kAltLikeBits = 2 | 8 | 16 | 32;

// PC scan codes not named in console.h.
constexpr uint8_t kScanShiftTab = 15;
constexpr uint8_t kScanCtrlTwo = 3;  // Ctrl+2, Ctrl+@ and Ctrl+Space: the NUL character
constexpr uint8_t kScanCtrlF1 = 94;
constexpr uint8_t kScanAltF1 = 104;
constexpr uint8_t kScanCtrlEnd = 117;
constexpr uint8_t kScanCtrlPgDn = 118;
constexpr uint8_t kScanCtrlHome = 119;
constexpr uint8_t kScanCtrlPgUp = 132;

// Code points of the kitty keyboard protocol for keys of the keypad.
constexpr int kKittyKeypadZero = 57399;
constexpr int kKittyKeypadEnter = 57414;
constexpr int kKittyKeypadLeft = 57417;
constexpr int kKittyKeypadDelete = 57426;

enum class Nav { kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kBegin };

int ModifierBits(int value) { return value > 1 ? (value - 1) & 0x3F : 0; }

Key ShiftedKey(Key key, bool shift) {
  key.Shift = shift;
  return key;
}

// An editing or cursor key with modifiers, as the PC gives it: Shift keeps
// the key, Ctrl has codes for Left, Right, Home, End, PgUp and PgDn only,
// Alt has none.
std::optional<Key> NavKey(Nav nav, int mods) {
  if (mods & kAltLikeBits) return std::nullopt;
  bool shift = (mods & kShiftBit) != 0;
  uint8_t scan = 0;
  if (mods & kCtrlBit) {
    switch (nav) {
      case Nav::kLeft:
        scan = keys::kScanCtrlLeft;
        break;
      case Nav::kRight:
        scan = keys::kScanCtrlRight;
        break;
      case Nav::kHome:
        scan = kScanCtrlHome;
        break;
      case Nav::kEnd:
        scan = kScanCtrlEnd;
        break;
      case Nav::kPgUp:
        scan = kScanCtrlPgUp;
        break;
      case Nav::kPgDn:
        scan = kScanCtrlPgDn;
        break;
      default:
        return std::nullopt;
    }
  } else {
    switch (nav) {
      case Nav::kUp:
        scan = keys::kScanUp;
        break;
      case Nav::kDown:
        scan = keys::kScanDown;
        break;
      case Nav::kLeft:
        scan = keys::kScanLeft;
        break;
      case Nav::kRight:
        scan = keys::kScanRight;
        break;
      case Nav::kHome:
        scan = keys::kScanHome;
        break;
      case Nav::kEnd:
        scan = keys::kScanEnd;
        break;
      case Nav::kPgUp:
        scan = keys::kScanPgUp;
        break;
      case Nav::kPgDn:
        scan = keys::kScanPgDn;
        break;
      case Nav::kIns:
        scan = keys::kScanIns;
        break;
      case Nav::kDel:
        scan = keys::kScanDel;
        break;
      case Nav::kBegin:
        return std::nullopt;
    }
  }
  return Key{0, scan, shift};
}

// F1 to F10 with modifiers; Alt wins over Ctrl, Ctrl over Shift, as on the PC.
std::optional<Key> FunctionKey(int n, int mods) {
  if (n < 1 || n > 10) return std::nullopt;
  bool shift = (mods & kShiftBit) != 0;
  int base = keys::kScanF1;
  if (mods & kAltLikeBits) {
    base = kScanAltF1;
  } else if (mods & kCtrlBit) {
    base = kScanCtrlF1;
  } else if (shift) {
    base = keys::kScanShiftF1;
  }
  return Key{0, static_cast<uint8_t>(base + n - 1), shift};
}

std::optional<Key> EnterKey(int mods) {
  if (mods & kAltLikeBits) return std::nullopt;
  // Terminals send Ctrl+Enter where they cannot send Shift+Enter; both blank
  // the rest of a field.
  return Key{keys::kEnter, 0, (mods & (kShiftBit | kCtrlBit)) != 0};
}

// A character typed as a Unicode code point, in its code page 437 form.
std::optional<Key> CharOfCodePoint(int code_point, bool shift) {
  uint8_t c = 0;
  if (code_point < 0x20 || !UnicodeToCp437(static_cast<char32_t>(code_point), &c) || c < 0x20) {
    return std::nullopt;
  }
  return Key{c, 0, shift};
}

// One byte below 128 that is not Esc.
Key ByteKey(uint8_t b) {
  switch (b) {
    case 0:
      return ExtendedKey(kScanCtrlTwo);
    case 8:
    case 127:
      return CharKey(keys::kBackspace);
    case 10:
      return Key{keys::kEnter, 0, true};  // Ctrl+J, the line feed
    default:
      return CharKey(b);
  }
}

// Ctrl with a printable key: the control character the terminal would
// send for it, decoded as that byte would be.
std::optional<Key> ControlKey(int code_point, bool shift) {
  if (code_point >= 'A' && code_point <= 'Z') code_point += 'a' - 'A';
  uint8_t c = 0;
  if (code_point >= 'a' && code_point <= 'z') {
    c = static_cast<uint8_t>(code_point - 'a' + 1);
  } else {
    switch (code_point) {
      case '[':
        c = keys::kEsc;
        break;
      case '\\':
        c = 28;
        break;
      case ']':
        c = 29;
        break;
      case '6':
      case '^':
        c = 30;
        break;
      case '-':
      case '_':
        c = 31;
        break;
      case '2':
      case '@':
      case ' ':
        c = 0;
        break;
      default:
        return std::nullopt;
    }
  }
  Key key = ByteKey(c);
  key.Shift = key.Shift || shift;
  return key;
}

// A key reported by its code point: kitty's CSI code;mods u and xterm's
// modifyOtherKeys CSI 27;mods;code ~. `shifted` and `text` are the optional
// shifted key and text of the kitty report (-1 when absent).
std::optional<Key> CodeKey(int code, int shifted, int mods, int text) {
  if (code < 0) return std::nullopt;
  bool shift = (mods & kShiftBit) != 0;
  bool alt = (mods & kAltLikeBits) != 0;
  bool ctrl = (mods & kCtrlBit) != 0;
  switch (code) {
    case keys::kEsc:
      return CharKey(keys::kEsc);
    case 13:
    case kKittyKeypadEnter:
      return EnterKey(mods);
    case 9:
      if (alt || ctrl) return std::nullopt;
      return shift ? Key{0, kScanShiftTab, true} : CharKey(keys::kTab);
    case 8:
    case 127:
      if (alt) return std::nullopt;
      return ShiftedKey(CharKey(keys::kBackspace), shift);
    default:
      break;
  }
  if (code >= kKittyKeypadLeft && code <= kKittyKeypadDelete) {
    static constexpr Nav kKeypadNav[] = {Nav::kLeft, Nav::kRight, Nav::kUp,  Nav::kDown, Nav::kPgUp,
                                         Nav::kPgDn, Nav::kHome,  Nav::kEnd, Nav::kIns,  Nav::kDel};
    return NavKey(kKeypadNav[code - kKittyKeypadLeft], mods);
  }
  if (code >= kKittyKeypadZero && code < kKittyKeypadEnter) {
    static constexpr char kKeypadChars[] = "0123456789./*-+";
    code = kKeypadChars[code - kKittyKeypadZero];
  } else if (code == kKittyKeypadEnter + 1) {
    code = '=';
  } else if (code == kKittyKeypadEnter + 2) {
    code = ',';
  } else if (code >= 0xE000 && code <= 0xF8FF) {
    return std::nullopt;  // the protocol's other function and modifier keys
  }
  if (code < 0x20) return std::nullopt;
  if (alt) return std::nullopt;
  if (ctrl) return ControlKey(code, shift);
  if (text > 0) return CharOfCodePoint(text, shift);
  if (shift && shifted > 0) return CharOfCodePoint(shifted, shift);
  if (shift && code >= 'a' && code <= 'z') code -= 'a' - 'A';
  return CharOfCodePoint(code, shift);
}

struct Utf8 {
  enum Status { kOk, kIncomplete, kInvalid } State = kInvalid;
  size_t Used = 1;
  int CodePoint = 0;
};

Utf8 DecodeUtf8(std::string_view in) {
  Utf8 u;
  uint8_t lead = static_cast<uint8_t>(in[0]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    u.CodePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    u.CodePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    u.CodePoint = lead & 0x07;
  } else {
    return u;
  }
  for (size_t k = 1; k < length; ++k) {
    if (k >= in.size()) {
      u.State = Utf8::kIncomplete;
      return u;
    }
    uint8_t b = static_cast<uint8_t>(in[k]);
    if ((b & 0xC0) != 0x80) {
      u.Used = k;  // the bytes so far are dropped; b starts the next unit
      return u;
    }
    u.CodePoint = (u.CodePoint << 6) | (b & 0x3F);
  }
  u.Used = length;
  bool overlong = (length == 3 && u.CodePoint < 0x800) || (length == 4 && u.CodePoint < 0x10000);
  bool surrogate = u.CodePoint >= 0xD800 && u.CodePoint <= 0xDFFF;
  if (!overlong && !surrogate && u.CodePoint <= 0x10FFFF) u.State = Utf8::kOk;
  return u;
}

// Numeric parameters of a sequence: up to four, each with up to four
// colon-separated parts; -1 where absent.
struct Params {
  static constexpr int kMax = 4;
  int Value[kMax][kMax];
  int Count = 0;
  bool Valid = true;

  int Get(int i, int part = 0) const { return i < Count ? Value[i][part] : -1; }
};

Params ParseParams(std::string_view text) {
  Params p;
  for (auto& param : p.Value) {
    for (int& v : param) v = -1;
  }
  if (text.empty()) return p;
  int i = 0;
  int part = 0;
  p.Count = 1;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      if (i < Params::kMax && part < Params::kMax) {
        int& v = p.Value[i][part];
        if (v < 0) v = 0;
        if (v < 10000000) v = v * 10 + (ch - '0');
      }
    } else if (ch == ';') {
      ++i;
      part = 0;
      if (i < Params::kMax) p.Count = i + 1;
    } else if (ch == ':') {
      ++part;
    } else {
      p.Valid = false;
    }
  }
  return p;
}

// Modifiers and the kitty event type (3 = release) of a sequence whose
// modifier stands in parameter `index`.
struct Modifiers {
  int Bits = 0;
  bool Release = false;
};

Modifiers ModifiersAt(const Params& p, int index) {
  return Modifiers{ModifierBits(p.Get(index)), p.Get(index, 1) == 3};
}

// The modifiers of a cursor or F1-F4 sequence: "1;5" as xterm sends them,
// or a lone "5" as older terminals do.
std::optional<Modifiers> CursorModifiers(const Params& p) {
  if (p.Count >= 2) {
    if (p.Get(0) != -1 && p.Get(0) != 1) return std::nullopt;
    return ModifiersAt(p, 1);
  }
  return ModifiersAt(p, 0);
}

std::optional<Nav> NavOfFinal(char f) {
  switch (f) {
    case 'A':
      return Nav::kUp;
    case 'B':
      return Nav::kDown;
    case 'C':
      return Nav::kRight;
    case 'D':
      return Nav::kLeft;
    case 'H':
      return Nav::kHome;
    case 'F':
      return Nav::kEnd;
    case 'E':
      return Nav::kBegin;
    default:
      return std::nullopt;
  }
}

// The F-key number of a VT220 numbered key (11 to 34), 0 for none.
int FunctionNumber(int number) {
  switch (number) {
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return number - 10;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return number - 11;
    case 23:
    case 24:
    case 25:
    case 26:
      return number - 12;
    case 28:
    case 29:
      return number - 13;
    case 31:
    case 32:
    case 33:
    case 34:
      return number - 14;
    default:
      return 0;
  }
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms) {
  DecideHeldBack(now_ms);
  if (bytes.empty()) return;
  held_.append(bytes);
  last_input_ms_ = now_ms;
  Decode();
}

bool KeyDecoder::Next(Key* key, int64_t now_ms) {
  DecideHeldBack(now_ms);
  if (ready_.empty()) return false;
  *key = ready_.front();
  ready_.pop_front();
  return true;
}

bool KeyDecoder::HasKey(int64_t now_ms) {
  DecideHeldBack(now_ms);
  return !ready_.empty();
}

int KeyDecoder::MillisecondsToDecision(int64_t now_ms) const {
  if (held_.empty()) return -1;
  int64_t left = last_input_ms_ + kEscTimeoutMs - now_ms;
  return left > 0 ? static_cast<int>(left) : 0;
}

void KeyDecoder::Clear() {
  held_.clear();
  ready_.clear();
}

void KeyDecoder::Decode() {
  size_t pos = 0;
  std::string_view in(held_);
  while (pos < in.size()) {
    Unit unit = ParseUnit(in.substr(pos));
    if (unit.Used == 0) break;
    if (unit.Pressed) ready_.push_back(*unit.Pressed);
    pos += unit.Used;
  }
  held_.erase(0, pos);
  if (held_.size() > kMaxHeldBytes) held_.clear();
}

// Input held back past the timeout is decided: a lone Esc is the Esc key,
// the start of a sequence or of a UTF-8 character is dropped.
void KeyDecoder::DecideHeldBack(int64_t now_ms) {
  if (held_.empty() || now_ms - last_input_ms_ < kEscTimeoutMs) return;
  if (held_ == "\x1b") ready_.push_back(CharKey(keys::kEsc));
  held_.clear();
}

KeyDecoder::Unit KeyDecoder::ParseUnit(std::string_view in) const {
  uint8_t b = static_cast<uint8_t>(in[0]);
  if (b == 0x1B) return ParseEscape(in);
  if (b < 0x80) return Unit{1, ByteKey(b)};
  Utf8 u = DecodeUtf8(in);
  if (u.State == Utf8::kIncomplete) return Unit{};
  if (u.State == Utf8::kInvalid) return Unit{u.Used, std::nullopt};
  return Unit{u.Used, CharOfCodePoint(u.CodePoint, false)};
}

KeyDecoder::Unit KeyDecoder::ParseEscape(std::string_view in) const {
  if (in.size() < 2) return Unit{};
  uint8_t b = static_cast<uint8_t>(in[1]);
  switch (b) {
    case '[':
      return ParseCsi(in);
    case 'O':
      return ParseSs3(in);
    case 0x1B:
      return Unit{1, CharKey(keys::kEsc)};  // Esc, then whatever the next Esc starts
    case 'P':
    case ']':
    case 'X':
    case '^':
    case '_': {
      // A control string (a report, not a key): up to BEL or ESC backslash.
      for (size_t j = 2; j < in.size(); ++j) {
        uint8_t c = static_cast<uint8_t>(in[j]);
        if (c == 0x07 || c == 0x18 || c == 0x1A) return Unit{j + 1, std::nullopt};
        if (c == 0x1B) {
          if (j + 1 >= in.size()) return Unit{};
          return Unit{in[j + 1] == '\\' ? j + 2 : j, std::nullopt};
        }
      }
      return Unit{};
    }
    default:
      break;
  }
  // Esc before a character is Alt with that key, which gives no PC code.
  if (b >= 0x80) {
    Utf8 u = DecodeUtf8(in.substr(1));
    if (u.State == Utf8::kIncomplete) return Unit{};
    return Unit{1 + u.Used, std::nullopt};
  }
  return Unit{2, std::nullopt};
}

KeyDecoder::Unit KeyDecoder::ParseCsi(std::string_view in) const {
  if (in.size() < 3) return Unit{};
  if (in[2] == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (in.size() < 4) return Unit{};
    char c = in[3];
    if (c >= 'A' && c <= 'E') return Unit{4, FunctionKey(c - 'A' + 1, 0)};
    if (c >= 0x20 && c <= 0x7E) return Unit{4, std::nullopt};
    return Unit{3, std::nullopt};
  }
  // A private marker starts reports (mouse, device attributes), not keys.
  bool private_marker = in[2] >= '<' && in[2] <= '?';
  size_t j = 2;
  while (j < in.size() && in[j] >= 0x30 && in[j] <= 0x3F) ++j;
  std::string_view params = in.substr(2, j - 2);
  bool intermediates = false;
  while (j < in.size() && in[j] >= 0x20 && in[j] <= 0x2F) {
    // rxvt ends Shift with the editing keys in "$": ESC [ 2 $.
    if (in[j] == '$' && !private_marker && !intermediates) return Unit{j + 1, CsiKey(params, '$')};
    intermediates = true;
    ++j;
  }
  if (j >= in.size()) return Unit{};
  char f = in[j];
  // A byte that cannot end the sequence breaks it off; that byte is input again.
  if (f < 0x40 || f > 0x7E) return Unit{j, std::nullopt};
  if (private_marker || intermediates) return Unit{j + 1, std::nullopt};
  return Unit{j + 1, CsiKey(params, f)};
}

KeyDecoder::Unit KeyDecoder::ParseSs3(std::string_view in) const {
  size_t j = 2;
  while (j < in.size() && ((in[j] >= '0' && in[j] <= '9') || in[j] == ';')) ++j;
  if (j >= in.size()) return Unit{};
  char f = in[j];
  if (f < 0x40 || f > 0x7E) return Unit{j, std::nullopt};
  Params p = ParseParams(in.substr(2, j - 2));
  Modifiers m = p.Count >= 2 ? ModifiersAt(p, 1) : ModifiersAt(p, 0);
  std::optional<Key> key;
  if (std::optional<Nav> nav = NavOfFinal(f)) {
    key = NavKey(*nav, m.Bits);
  } else if (f >= 'P' && f <= 'S') {
    key = FunctionKey(f - 'P' + 1, m.Bits);
  } else if (f == 'M') {
    key = EnterKey(m.Bits);  // Enter of the keypad
  } else if (f >= 'j' && f <= 'y') {
    static constexpr char kKeypad[] = "*+,-./0123456789";
    key = CharKey(static_cast<uint8_t>(kKeypad[f - 'j']));
  } else if (f == 'X') {
    key = CharKey('=');
  } else if (f >= 'a' && f <= 'd') {
    // rxvt's Ctrl with the arrow keys.
    static constexpr Nav kArrows[] = {Nav::kUp, Nav::kDown, Nav::kRight, Nav::kLeft};
    key = NavKey(kArrows[f - 'a'], m.Bits | kCtrlBit);
  }
  return Unit{j + 1, key};
}

std::optional<Key> KeyDecoder::CsiKey(std::string_view param_text, char f) const {
  Params p = ParseParams(param_text);
  if (!p.Valid) return std::nullopt;
  if (std::optional<Nav> nav = NavOfFinal(f)) {
    std::optional<Modifiers> m = CursorModifiers(p);
    if (!m || m->Release) return std::nullopt;
    return NavKey(*nav, m->Bits);
  }
  switch (f) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S': {
      std::optional<Modifiers> m = CursorModifiers(p);
      if (!m || m->Release) return std::nullopt;
      return FunctionKey(f - 'P' + 1, m->Bits);
    }
    case 'Z':
      return Key{0, kScanShiftTab, true};
    case 'a':
    case 'b':
    case 'c':
    case 'd': {
      // rxvt's Shift with the arrow keys.
      static constexpr Nav kArrows[] = {Nav::kUp, Nav::kDown, Nav::kRight, Nav::kLeft};
      return NavKey(kArrows[f - 'a'], kShiftBit);
    }
    case '~': {
      Modifiers m = ModifiersAt(p, 1);
      if (m.Release) return std::nullopt;
      if (p.Get(0) == 27) return CodeKey(p.Get(2), -1, m.Bits, -1);
      return NumberedKey(p.Get(0), m.Bits);
    }
    case '$':
      return NumberedKey(p.Get(0), kShiftBit);
    case '^':
      return NumberedKey(p.Get(0), kCtrlBit);
    case '@':
      return NumberedKey(p.Get(0), kCtrlBit | kShiftBit);
    case 'u': {
      Modifiers m = ModifiersAt(p, 1);
      if (m.Release) return std::nullopt;
      return CodeKey(p.Get(0), p.Get(0, 1), m.Bits, p.Get(2));
    }
    default:
      return std::nullopt;
  }
}

// The VT220 numbered keys ESC [ n ~: editing keys and function keys.
std::optional<Key> KeyDecoder::NumberedKey(int number, int mods) const {
  switch (number) {
    case 1:
    case 7:
      return NavKey(Nav::kHome, mods);
    case 2:
      return NavKey(Nav::kIns, mods);
    case 3:
      return NavKey(Nav::kDel, mods);
    case 4:
    case 8:
      return NavKey(Nav::kEnd, mods);
    case 5:
      return NavKey(Nav::kPgUp, mods);
    case 6:
      return NavKey(Nav::kPgDn, mods);
    default:
      break;
  }
  int n = FunctionNumber(number);
  if (n == 0) return std::nullopt;
  if (n <= 10) return FunctionKey(n, mods);
  // F11 and up stand for shifted F1 to F10.
  int shift_of = layout_ == FunctionKeyLayout::kLinux ? 12 : 10;
  return FunctionKey(n - shift_of, mods | kShiftBit);
}

}  // namespace qb
