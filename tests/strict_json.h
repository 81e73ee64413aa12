// A strict JSON reader for the tests of what the commands print: the whole
// grammar of RFC 8259 and nothing beyond it (no leading zeros or bare
// points in numbers, no control characters or bad escapes in strings, text
// that is UTF-8, no key given twice in an object, nothing after the value).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace qb::testing {

// Reads a JSON text in one pass by recursive descent into a tree of JsonValue nodes. Parse makes a
// reader for one text, and ReadValue picks a reading method by the next character; objects and
// arrays call back into it for what they hold. The methods share one position, which moves forward
// as input is accepted, and one error text. Each reading method returns false on failure, and its
// callers pass that up at once.
struct JsonValue {
  enum Kind { Null, Bool, Number, String, Array, Object } Kind = Null;
  bool Truth = false;
  // A number as written, and its value.
  std::string Text;
  double Value = 0;
  // A string's text, decoded (UTF-8).
  std::string Chars;
  std::vector<JsonValue> Items;
  std::vector<std::pair<std::string, JsonValue>> Members;

  // A missing key gives a shared null value, as does any key of a value that is no object, so
  // lookups can be chained. A key that is absent and one that holds null look the same here;
  // search Members to tell them apart.
  const JsonValue& operator[](const std::string& key) const {
    static const JsonValue none;
    for (const auto& [k, v] : Members)
      if (k == key) return v;
    return none;
  }
};

class StrictJson {
 public:
  // Parses the whole text; false with where and why in error when it is not
  // JSON.
  static bool Parse(const std::string& text, JsonValue* value, std::string* error) {
    // The value must come in fresh: reading appends to its members, items and characters, and a
    // null leaves it untouched. After a failure it may hold the part read so far.
    StrictJson reader(text);
    // Space runs only once the value has been read, so white space may follow it but anything else
    // fails.
    if (!reader.ReadValue(value, 0) || (reader.Space(), reader.at_ != text.size())) {
      if (reader.error_.empty()) reader.Fail("text after the value");
      *error = reader.error_;
      return false;
    }
    return true;
  }

 private:
  explicit StrictJson(const std::string& text) : text_(text) {}

  bool Fail(const std::string& why) {
    // The first failure is kept, so a more general one reported further out does not hide the
    // cause or its byte, counted from 0.
    if (error_.empty()) error_ = why + " at byte " + std::to_string(at_);
    return false;
  }
  bool More() const { return at_ < text_.size(); }
  // The end of the text reads as a NUL, which no rule accepts outside a string, so callers can
  // look ahead without a bounds check.
  char Next() const { return More() ? text_[at_] : '\0'; }
  void Space() {
    while (More() && (Next() == ' ' || Next() == '\t' || Next() == '\n' || Next() == '\r')) ++at_;
  }
  bool Take(char c) {
    Space();
    if (Next() != c) return false;
    ++at_;
    return true;
  }
  bool Literal(const char* word) {
    const std::string w = word;
    if (text_.compare(at_, w.size(), w) != 0) return Fail("not a value");
    at_ += w.size();
    return true;
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  bool ReadValue(JsonValue* v, int depth) {
    // The outermost value has depth 0, so 65 nested arrays pass and a value inside the 65th fails.
    // This bounds the recursion.
    if (depth > 64) return Fail("too deep");
    Space();
    const char c = Next();
    if (c == '{') return ReadObject(v, depth);
    if (c == '[') return ReadArray(v, depth);
    if (c == '"') {
      v->Kind = JsonValue::String;
      return ReadString(&v->Chars);
    }
    if (c == 't' || c == 'f') {
      v->Kind = JsonValue::Bool;
      v->Truth = c == 't';
      return Literal(c == 't' ? "true" : "false");
    }
    // Kind is already Null in a fresh value.
    if (c == 'n') return Literal("null");
    // Anything else is tried as a number, so a stray character, such as the ] after a trailing
    // comma, fails there as "not a value".
    return ReadNumber(v);
  }

  bool ReadObject(JsonValue* v, int depth) {
    v->Kind = JsonValue::Object;
    ++at_;
    if (Take('}')) return true;
    do {
      Space();
      std::string key;
      if (Next() != '"') return Fail("a key that is no string");
      if (!ReadString(&key)) return false;
      for (const auto& member : v->Members)
        if (member.first == key) return Fail("the key \"" + key + "\" given twice");
      if (!Take(':')) return Fail("no colon after a key");
      JsonValue item;
      if (!ReadValue(&item, depth + 1)) return false;
      v->Members.emplace_back(key, std::move(item));
    } while (Take(','));
    return Take('}') || Fail("an object not closed");
  }

  bool ReadArray(JsonValue* v, int depth) {
    v->Kind = JsonValue::Array;
    ++at_;
    if (Take(']')) return true;
    do {
      JsonValue item;
      if (!ReadValue(&item, depth + 1)) return false;
      v->Items.push_back(std::move(item));
    } while (Take(','));
    return Take(']') || Fail("an array not closed");
  }

  bool ReadNumber(JsonValue* v) {
    const size_t start = at_;
    if (Next() == '-') ++at_;
    // A leading zero ends the integer part. In 01 the 1 is left over, and the caller refuses it as
    // text after the value or as an array or object not closed.
    if (Next() == '0') {
      ++at_;
    } else if (IsDigit(Next())) {
      while (IsDigit(Next())) ++at_;
    } else {
      return Fail("not a value");
    }
    if (Next() == '.') {
      ++at_;
      if (!IsDigit(Next())) return Fail("a point without digits after it");
      while (IsDigit(Next())) ++at_;
    }
    if (Next() == 'e' || Next() == 'E') {
      ++at_;
      if (Next() == '+' || Next() == '-') ++at_;
      if (!IsDigit(Next())) return Fail("an exponent without digits");
      while (IsDigit(Next())) ++at_;
    }
    v->Kind = JsonValue::Number;
    v->Text = text_.substr(start, at_ - start);
    // Text keeps the exact spelling, which a double may round or, as with 1e999, overflow.
    v->Value = std::strtod(v->Text.c_str(), nullptr);
    return true;
  }

  static void AppendUtf8(uint32_t u, std::string* out) {
    if (u < 0x80) {
      *out += static_cast<char>(u);
    } else if (u < 0x800) {
      *out += static_cast<char>(0xC0 | (u >> 6));
      *out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      *out += static_cast<char>(0xE0 | (u >> 12));
      *out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      *out += static_cast<char>(0xF0 | (u >> 18));
      *out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      *out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }

  bool Hex4(uint32_t* u) {
    *u = 0;
    // The position moves with each digit, so a failure names the byte of the offending character.
    for (int i = 0; i < 4; ++i, ++at_) {
      const char c = Next();
      const int digit = IsDigit(c)               ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
      if (digit < 0) return Fail("a \\u escape without four hex digits");
      *u = *u * 16 + static_cast<uint32_t>(digit);
    }
    return true;
  }

  // One UTF-8 character of the text, checked: no overlong form, no
  // surrogate, nothing past U+10FFFF.
  bool Utf8Character(std::string* out) {
    const auto lead = static_cast<unsigned char>(Next());
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    // The length is checked first because the loop below indexes the text directly.
    if (length == 0 || at_ + length > text_.size()) return Fail("text that is not UTF-8");
    uint32_t u = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text_[at_ + k]);
      if ((next & 0xC0) != 0x80) return Fail("text that is not UTF-8");
      u = (u << 6) | (next & 0x3Fu);
    }
    // The least code point that needs each length, indexed by length. C0 AF decodes to 2F, below
    // 80 for two bytes, and is refused as overlong.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kLeast[length] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return Fail("text that is not UTF-8");
    out->append(text_, at_, length);
    at_ += length;
    return true;
  }

  bool ReadString(std::string* out) {
    ++at_;
    for (;;) {
      if (!More()) return Fail("a string not closed");
      // Unsigned, so that bytes from 0x80 up are not taken for control characters below 0x20.
      const auto c = static_cast<unsigned char>(Next());
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return Fail("a control character inside a string");
      if (c != '\\') {
        if (!Utf8Character(out)) return false;
        continue;
      }
      ++at_;
      const char e = Next();
      ++at_;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          *out += e;
          break;
        case 'b':
          *out += '\b';
          break;
        case 'f':
          *out += '\f';
          break;
        case 'n':
          *out += '\n';
          break;
        case 'r':
          *out += '\r';
          break;
        case 't':
          *out += '\t';
          break;
        case 'u': {
          uint32_t u = 0;
          if (!Hex4(&u)) return false;
          if (u >= 0xD800 && u <= 0xDBFF) {
            uint32_t low = 0;
            // The order matters: each step moves on only after the one before matched. If Hex4
            // fails, its own message stands.
            if (Next() != '\\' || (++at_, Next() != 'u') || (++at_, !Hex4(&low)) || low < 0xDC00 || low > 0xDFFF)
              return Fail("a lone surrogate");
            // Each half carries ten bits: D83D and DE00 give 10000 + F400 + 200 = 1F600 (hex).
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return Fail("a lone surrogate");
          }
          AppendUtf8(u, out);
          break;
        }
        default:
          // Steps back to the character after the backslash, so the error names it and the
          // position does not pass the end of the text.
          --at_;
          return Fail("a bad escape");
      }
    }
  }

  // A reference, not a copy: the text must outlive the reader, which lives only within Parse.
  const std::string& text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace qb::testing
