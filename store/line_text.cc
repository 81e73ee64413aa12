// The export's CSV and JSON texts: written from a data file's lines, and
// read back: the text read into rows of fields, each row's fields read into
// the fields of its line, and the rows built into a sheet over the form as
// supplied.
#include "store/line_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "console/amount.h"
#include "core/fixed_text.h"
#include "platform/cp437.h"
#include "store/json_text.h"
#include "store/supplied_files.h"

namespace qb {

namespace {

// Deeper than any export: a text nested further is not one.
constexpr int kDeepestJson = 8;

// Both readers pass their fields through here. Label, description and amount are marked as given
// even when the value is none, so that FieldsOfTextLine can tell a blank field from one left out,
// which keeps the supplied form's value. Any unknown name is taken for a column and checked
// against the form later.
void SetField(TextLine& row, const std::string& name, std::optional<std::string> value) {
  if (name == "stem") {
    row.Stem = std::move(value);
  } else if (name == "index") {
    row.Index = std::move(value);
  } else if (name == "label") {
    row.Label = {true, std::move(value)};
  } else if (name == "description") {
    row.Description = {true, std::move(value)};
  } else if (name == "amount") {
    row.Amount = {true, std::move(value)};
  } else if (name != "letter") {
    // The letter comes from the template, whatever the text says.
    row.Columns.emplace_back(name, std::move(value));
  }
}

// A small reader of JSON for the export's shape: an object whose "lines"
// are objects of strings, numbers (kept as their text) and nulls; and a
// whole return, an object of such objects under "forms".
class JsonText {
 public:
  explicit JsonText(const std::string& text) : text_(text) {}

  bool Read(LinesText* out, TextRefusal* refusal) {
    bool hasLines = false, hasForms = false;
    if (!FormObject(0, out, &hasLines, &hasForms) || !AtEnd()) return Refused(refusal);
    // A stem of null counts as missing here. Having seen forms does not make the text acceptable;
    // it just selects the more helpful refusal.
    if (!out->Stem || !hasLines) {
      *refusal = {"the text", hasForms && !out->Stem && !hasLines
                                  ? "it is a whole return, not an export of one form: import it with --return"
                                  : "it has no stem and lines, so it is not an export"};
      return false;
    }
    return true;
  }

  bool ReadReturn(ReturnText* out, TextRefusal* refusal) {
    bool hasForms = false;
    // The depths add up from here: the whole return is at 0, the object under forms at 1, each
    // form at 2 and its line objects at 3.
    if (!Object(0,
                [&](const std::string& key) {
                  if (key == "id") {
                    Space();
                    const char c = at_ < text_.size() ? text_[at_] : '\0';
                    // Scalar would also accept null, so the first character is checked beforehand.
                    // The blanks must be skipped first, or the check would look at one of them.
                    if (c != '"' && c != '-' && (c < '0' || c > '9')) return Fail("the id is not a text or a number");
                    return Scalar(&out->Id, nullptr);
                  }
                  if (key != "forms") return Skip(1);
                  hasForms = true;
                  return Object(1, [&](const std::string& stem) {
                    // While a form is read, failures are placed under its key. The place is
                    // cleared once the form is done, because what follows belongs to the whole
                    // text again.
                    where_ = stem;
                    LinesText form;
                    bool hasLines = false;
                    if (!FormObject(2, &form, &hasLines, nullptr)) return false;
                    if (!hasLines) return Fail("it has no lines");
                    where_.clear();
                    // The form is filed under its key in forms; a stem inside the object is
                    // optional here and carried along as read.
                    out->Forms.emplace_back(stem, std::move(form));
                    return true;
                  });
                }) ||
        !AtEnd())
      return Refused(refusal);
    if (!hasForms) {
      *refusal = {"the text", "it has no forms, so it is not a whole return"};
      return false;
    }
    return true;
  }

 private:
  // The object of one form at the depth: its stem, its lines, and any
  // other value read past.
  bool FormObject(int depth, LinesText* out, bool* hasLines, bool* hasForms) {
    return Object(depth, [&](const std::string& key) {
      if (key == "stem") {
        std::optional<std::string> stem;
        // With no isString asked for, a number also passes as the stem's text, and null leaves the
        // stem none.
        if (!Scalar(&stem, nullptr)) return false;
        out->Stem = stem;
        return true;
      }
      if (key == "lines") {
        *hasLines = true;
        return Lines(depth + 1, out);
      }
      if (key == "forms" && hasForms != nullptr) *hasForms = true;
      // The value has to be read past even when its key is of no interest, or Object would not
      // find the comma or brace after it. The export's file, form and exact fields go this way.
      return Skip(depth + 1);
    });
  }

  // Nothing but blanks after the value.
  bool AtEnd() {
    Space();
    // Fail returns false, so "condition || Fail(...)" gives the verdict and records the reason in
    // one step, here and in the methods below.
    return at_ == text_.size() || Fail("there is more after the JSON object", "the text");
  }

  // The fallback words serve a failure for which no place or no reason was recorded.
  bool Refused(TextRefusal* refusal) const {
    *refusal = {error_where_.empty() ? "the text" : error_where_, error_.empty() ? "it is not JSON" : error_};
    return false;
  }

  bool Lines(int depth, LinesText* out) {
    Space();
    if (!Take('[')) return Fail("the lines are not a list");
    Space();
    if (Take(']')) return true;
    // The place is saved because each line object extends it: under a form keyed ABC, the third
    // object is reported as "ABC line object 3".
    const std::string form = where_;
    do {
      TextLine row;
      row.Where = "line object " + std::to_string(out->Rows.size() + 1);
      where_ = (form.empty() ? "" : form + " ") + row.Where;
      const bool read = Object(depth, [&](const std::string& key) {
        std::optional<std::string> value;
        bool isString = false;
        if (!Scalar(&value, &isString)) return Fail("the field " + key + " is not a text, a number or null");
        const bool textField = key == "label" || key == "description" || key == "stem" || key == "letter";
        // Null passes for every field. Otherwise these four names must be strings and all others,
        // the index and the columns included, must be numbers; a quoted amount is refused.
        if (value && textField != isString)
          return Fail("the field " + key + (textField ? " is not a text" : " is not a number"));
        SetField(row, key, value);
        return true;
      });
      if (!read) return false;
      // Back to the form's place, so that a fault between two objects is not blamed on the one
      // just finished.
      where_ = form;
      out->Rows.push_back(row);
      Space();
    } while (Take(','));
    Space();
    return Take(']') || Fail("the lines do not end");
  }

  // An object; each key's value is read by the function. A key given twice
  // is refused: which of its values was meant cannot be told.
  template <typename Member>
  bool Object(int depth, Member member) {
    // The check bounds the recursion whatever the text holds: an object at depth 8 is still read,
    // one at depth 9 is refused.
    if (depth > kDeepestJson) return Fail("it is nested too deep");
    Space();
    if (!Take('{')) return Fail("an object was expected");
    Space();
    if (Take('}')) return true;
    std::set<std::string> keys;
    do {
      Space();
      std::string key;
      if (!String(&key)) return Fail("a field name was expected");
      if (!keys.insert(key).second) return Fail("the field " + key + " is given twice");
      Space();
      if (!Take(':')) return Fail("a ':' was expected");
      // The member function must read exactly one value and leave at_ just behind it. When it
      // returns false, the reason has to be recorded already, since none is added here.
      if (!member(key)) return false;
      Space();
    } while (Take(','));
    Space();
    return Take('}') || Fail("an object does not end");
  }

  // Any value, read past.
  bool Skip(int depth) {
    if (depth > kDeepestJson) return Fail("it is nested too deep");
    Space();
    // The brace is looked at but not taken, because Object takes it itself. An object and a list
    // each add one to the depth, so mixed nesting meets the same limit.
    if (at_ < text_.size() && text_[at_] == '{')
      return Object(depth + 1, [&](const std::string&) { return Skip(depth + 1); });
    if (Take('[')) {
      Space();
      if (Take(']')) return true;
      do {
        if (!Skip(depth + 1)) return false;
        Space();
      } while (Take(','));
      return Take(']') || Fail("a list does not end");
    }
    std::optional<std::string> ignored;
    // True and false are accepted here alone, for skipped values such as the export's exact field;
    // Scalar refuses them. compare clips at the end of the text, so a short remainder simply
    // differs.
    if (text_.compare(at_, 4, "true") == 0 || text_.compare(at_, 5, "false") == 0) {
      at_ += text_[at_] == 't' ? 4 : 5;
      return true;
    }
    return Scalar(&ignored, nullptr);
  }

  // A string, a number (its text) or null (none).
  bool Scalar(std::optional<std::string>* value, bool* isString) {
    Space();
    if (isString != nullptr) *isString = false;
    if (text_.compare(at_, 4, "null") == 0) {
      at_ += 4;
      value->reset();
      return true;
    }
    if (at_ < text_.size() && text_[at_] == '"') {
      std::string s;
      if (!String(&s)) return false;
      *value = s;
      if (isString != nullptr) *isString = true;
      return true;
    }
    // The number is checked for shape and kept as its text, so nothing is rounded here. An amount
    // of 1e400 therefore passes this point and is refused by ReadNumber.
    const size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    auto digits = [&] {
      const size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > from;
    };
    if (!digits()) return Fail("a value was expected");
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return Fail("a number has no digits after its point");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return Fail("a number has no digits in its exponent");
    }
    *value = text_.substr(start, at_ - start);
    return true;
  }

  bool String(std::string* out) {
    // A missing opening quote is the one failure without a recorded reason; the caller supplies
    // the words, such as "a field name was expected".
    if (!Take('"')) return false;
    out->clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // The cast matters where char is signed: the bytes of a UTF-8 character beyond ASCII would
      // be negative there and pass for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a text holds a control character that is not escaped");
      if (c != '\\') {
        *out += c;
        continue;
      }
      // A text that stops right after a backslash leaves the loop and is reported as not ending.
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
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
          char32_t u = 0;
          if (!Hex4(&u)) return Fail("a \\u escape needs four hexadecimal digits");
          if (u >= 0xD800 && u <= 0xDBFF) {
            char32_t low = 0;
            // The tests run from left to right, each taking its part of the second escape, so
            // their order must stay.
            if (!Take('\\') || !Take('u') || !Hex4(&low) || low < 0xDC00 || low > 0xDFFF)
              return Fail("a \\u escape holds half a character");
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return Fail("a \\u escape holds half a character");
          }
          AppendUtf8(u, out);
          break;
        }
        default:
          return Fail(std::string("a text holds the unknown escape \\") + e);
      }
    }
    return Fail("a text does not end");
  }

  bool Hex4(char32_t* u) {
    if (at_ + 4 > text_.size()) return false;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
    // from_chars stops at the first character that is no hexadecimal digit, so the end is compared
    // too: "12g4" would otherwise pass as 0x12. at_ moves on only after success.
    if (ec != std::errc() || end != text_.data() + at_ + 4) return false;
    at_ += 4;
    *u = value;
    return true;
  }

  static void AppendUtf8(char32_t u, std::string* out) {
    // The branches give one to four bytes by the size of the code: 0xE9 becomes 0xC3 0xA9. Halves
    // of surrogate pairs never get here, as String has refused or joined them.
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

  void Space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Takes the character only if it is the very next one. It skips no blanks, so callers call Space
  // first where blanks are allowed, while String relies on none being skipped.
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // The first failure is the one reported, at the form and the line
  // object being read.
  bool Fail(const std::string& why, const std::string& where = "") {
    if (error_.empty()) {
      error_ = why;
      error_where_ = where.empty() ? where_ : where;
    }
    return false;
  }

  // A reference, not a copy: the text must outlive the reader. ReadJsonLines and ReadJsonReturn
  // use the reader within a single expression.
  const std::string& text_;
  // The offset of the next unread byte. Every advance is checked against the end first, so it can
  // equal the size of the text but not exceed it.
  size_t at_ = 0;
  std::string error_;
  std::string error_where_;
  // The form and the line object being read, for the place of a failure.
  std::string where_;
};

// A number as export prints it: JSON's number grammar, finite as a double.
bool ReadNumber(const std::string& text, double* value, std::string* why) {
  // The grammar is checked by hand first because from_chars alone would also take words such as
  // "inf" and "nan". "-1.5e3" passes; "1.", ".5" and "+1" do not.
  const char* begin = text.data();
  const char* end = begin + text.size();
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const size_t digits = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  bool good = at > digits;
  if (good && at < text.size() && text[at] == '.') {
    const size_t decimals = ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    good = at > decimals;
  }
  if (good && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t exponent = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    good = at > exponent;
  }
  if (!good || at != text.size()) {
    *why = "'" + text + "' is not a number";
    return false;
  }
  // from_chars ignores the locale, so the point is the decimal sign everywhere. A number too large
  // for a double, such as 1e400, comes back with an error code.
  const auto [stop, ec] = std::from_chars(begin, end, *value);
  if (ec != std::errc() || stop != end || !std::isfinite(*value)) {
    *why = "'" + text + "' is not a finite number";
    return false;
  }
  return true;
}

// The text of a label or description in code page 437. A control character
// is refused: in a record it would reach the terminal and the files made
// of the record as a control instead of a character.
bool TextOfField(const TextField& field, const char* name, std::string* out, std::string* why) {
  // A field given without a value reads as an empty text, which blanks the label or description.
  // The byte positions in the refusals count from 1.
  const std::string utf8 = field.Text.value_or("");
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) {
      *why = std::string("the ") + name + " holds a control character (code " + std::to_string(c) + " at byte " +
             std::to_string(i + 1) + ")";
      return false;
    }
  }
  size_t failedAt = 0;
  if (Utf8ToCp437(utf8, out, &failedAt)) return true;
  *why = std::string("the ") + name + " holds a character that code page 437 cannot hold (at byte " +
         std::to_string(failedAt + 1) + ")";
  return false;
}

}  // namespace

bool ReadCsvLines(const std::string& text, LinesText* out, TextRefusal* refusal) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, fieldStarted = false;
  // One pass over the characters with two flags: quoted while inside quotes, where commas and line
  // ends are plain text, and fieldStarted once the field has begun.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Two quotes in a row inside a quoted field stand for one, so the second is skipped. This
      // must be tested before the single quote, which ends the quoting.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty() && !fieldStarted) {
      // A quote opens a quoted field just at the field's start; later it is an ordinary character.
      // fieldStarted is set as well because an empty quoted field leaves no other trace, and the
      // check for a cut-off row needs to see it.
      quoted = fieldStarted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
      fieldStarted = false;
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      // CR LF counts as one line end and a bare LF is accepted too. A CR with no LF after it stays
      // in the field.
      if (c == '\r') ++i;
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      fieldStarted = false;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  // Rows count from 1 with the header as row 1, so this names the row still being read when the
  // text ran out.
  const std::string lastRow = "row " + std::to_string(records.size() + 1);
  if (quoted) {
    *refusal = {lastRow, "a quoted field does not end"};
    return false;
  }
  // Every row the export writes ends with its line end: a row without one
  // may lack fields, or the end of its last field, that were never written.
  if (!record.empty() || !field.empty() || fieldStarted) {
    *refusal = {lastRow,
                "the text ends inside the row, with no line end after it: it was cut short or is still being written"};
    return false;
  }
  if (records.empty()) {
    *refusal = {"the text", "it is empty, not an export"};
    return false;
  }
  const std::vector<std::string>& header = records[0];
  std::set<std::string> seen;
  // Fields are matched by name, so their order in the header is free, but a repeated name would
  // let one value overwrite or contradict another.
  for (const std::string& name : header) {
    if (!seen.insert(name).second) {
      *refusal = {"the header row", "the field " + name + " is named twice"};
      return false;
    }
  }
  if (!seen.count("stem") || !seen.count("index")) {
    *refusal = {"the header row", "it has no stem and index fields, so it is not an export"};
    return false;
  }
  for (size_t r = 1; r < records.size(); ++r) {
    TextLine row;
    row.Where = "row " + std::to_string(r + 1);
    // An empty line counts as a row of one empty field and is refused here too, since the header
    // has at least stem and index.
    if (records[r].size() != header.size()) {
      *refusal = {row.Where, "it has " + std::to_string(records[r].size()) + " fields, the header row " +
                                 std::to_string(header.size())};
      return false;
    }
    for (size_t f = 0; f < header.size(); ++f) {
      std::optional<std::string> value;
      // An empty text field is an empty text; an empty number is none.
      if (!records[r][f].empty() || header[f] == "label" || header[f] == "description") value = records[r][f];
      SetField(row, header[f], value);
    }
    out->Rows.push_back(row);
  }
  return true;
}

bool ReadJsonLines(const std::string& text, LinesText* out, TextRefusal* refusal) {
  return JsonText(text).Read(out, refusal);
}

bool ReadJsonReturn(const std::string& text, ReturnText* out, TextRefusal* refusal) {
  return JsonText(text).ReadReturn(out, refusal);
}

bool IndexOfTextLine(const TextLine& row, int capacity, int* index, TextRefusal* refusal) {
  refusal->Where = row.Where;
  const std::string text = row.Index.value_or("");
  // from_chars accepts neither blanks nor a plus sign, and comparing the stop position refuses a
  // tail as in "12x". A number too large for an int gives an error code.
  const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), *index);
  if (text.empty() || ec != std::errc() || stop != text.data() + text.size()) {
    refusal->Why = "the index '" + text + "' is not a line index number";
    return false;
  }
  // The last index stays one below the capacity because MakeRoomFor writes the END line one place
  // after the highest line given.
  const int lastLine = capacity - 1;
  if (*index < 1 || *index > lastLine) {
    refusal->Why = "line " + text + " is outside the form, whose lines are 1 to " + std::to_string(lastLine);
    return false;
  }
  return true;
}

// The fields come in holding the stored line's values, and just what the row gives is overwritten.
// What the line's record can hold is checked afterwards by BuildLine.
bool FieldsOfTextLine(FormIndex form, int index, const TextLine& row, LineFields* fields, TextRefusal* refusal) {
  refusal->Where = "line " + std::to_string(index);
  // A reference into the refusal, so the helpers that take &why write the reported reason
  // directly.
  std::string& why = refusal->Why;
  fields->Index = index;
  if (row.Label.Given && !TextOfField(row.Label, "label", &fields->Label, &why)) return false;
  if (row.Description.Given && !TextOfField(row.Description, "description", &fields->Description, &why)) return false;
  if (row.Amount.Given) {
    if (row.Amount.Text) {
      double amount = 0;
      if (!ReadNumber(*row.Amount.Text, &amount, &why)) {
        why = "the amount " + why;
        return false;
      }
      fields->Amount = amount;
    } else if (IsTextRecord(form, index)) {
      // A blank amount must stay none on a text record, because BuildLine refuses any amount
      // there, even 0. On other lines a blank means 0.
      fields->Amount.reset();
    } else {
      fields->Amount = 0;
    }
  }

  // The line's amount under its column's name goes with the amount: given
  // alone it is the amount, given with it the two must agree.
  const PackedLines* packed = PackedLinesOf(form, index);
  const char* amountName = packed != nullptr ? packed->AmountName : nullptr;
  // The stored amount under its column name is dropped first. Otherwise a row that changes the
  // amount from 0 to 250 would be refused by BuildLine, which compares the two.
  std::erase_if(fields->Columns,
                [&](const LineColumn& column) { return amountName != nullptr && column.Name == amountName; });
  const std::vector<std::string> names = ColumnNamesOf(form);
  for (const auto& [name, value] : row.Columns) {
    // The name is checked against the whole form, not this line, because a CSV row carries every
    // column of the form.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      why = "the form has no field " + name;
      return false;
    }
    LineColumn column{name, std::nullopt};
    if (value) {
      // The optional needs a value before ReadNumber can write through a pointer to it.
      column.Value = 0.0;
      if (!ReadNumber(*value, &*column.Value, &why)) {
        why = "the " + name + " amount " + why;
        return false;
      }
    }
    if (amountName != nullptr && name == amountName) {
      if (!column.Value) continue;
      // The column is still added below, so BuildLine does the comparing: it matches when given
      // alone, and is refused if it differs from a given amount.
      if (!row.Amount.Given) fields->Amount = column.Value;
    }
    auto same = std::find_if(fields->Columns.begin(), fields->Columns.end(),
                             [&](const LineColumn& c) { return c.Name == name; });
    if (same != fields->Columns.end()) {
      // A given blank overwrites the supplied value with none, so the packed column becomes
      // blanks.
      same->Value = column.Value;
    } else if (column.Value) {
      // A column of the form that this line does not have is refused when
      // the line is built; a blank one is no column at all.
      fields->Columns.push_back(column);
    }
  }
  return true;
}

namespace {

// The form as supplied with the program: what a text does not give.
SheetRecord SuppliedSheet(FormIndex form) {
  // The file's name is put together from the stem: ABC gives MABC.M84.
  std::string name = WithoutTrailingBlanks(CatalogueEntry(form).FileStem);
  name.insert(0, 1, 'M');
  name.append(".M84");
  SheetRecord sheet = EmptySheet(form == kCommonFileSlot ? kCommonFileLines : kFormSheetLines);
  LoadSheetRecords(form, SuppliedFileBytes(name), sheet);
  return sheet;
}

// Lines past the supplied form's END line make the sheet longer: the END
// line moves after the last of them, and the lines between are empty.
void MakeRoomFor(int last, SheetRecord& sheet) {
  if (last <= sheet.LineCount) return;
  const FormLine end = sheet.Lines[static_cast<size_t>(sheet.LineCount + 1)];
  for (int n = sheet.LineCount + 1; n <= last; ++n) sheet.Lines[static_cast<size_t>(n)] = FormLine{};
  sheet.Lines[static_cast<size_t>(last + 1)] = end;
  sheet.LineCount = last;
}

// An amount as the export gives it: rounded to cents as the program shows
// it, or exactly as stored, in the shortest text that reads back the same.
std::string AmountText(double value, bool exact) {
  if (!exact) return CentsText(value);
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A packed column: a blank one is 0 as the program shows it, and kept
// apart from 0 in the exact export (empty in CSV, null in JSON).
std::string ColumnText(const std::optional<double>& value, bool exact, const char* blank) {
  if (value) return AmountText(*value, exact);
  // Rounded output shows a blank column as 0, so the difference is lost on reading back; the exact
  // export keeps it.
  return exact ? blank : AmountText(0, false);
}

std::string CsvField(const std::string& text) {
  // Quotes are added only where the reader needs them, and inner quotes are doubled as
  // ReadCsvLines expects: a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string StemOf(FormIndex form) { return WithoutTrailingBlanks(CatalogueEntry(form).FileStem); }

}  // namespace

bool SheetOfTextLines(FormIndex form, const std::vector<TextLine>& rows, SheetRecord* out, TextRefusal* refusal) {
  SheetRecord& sheet = *out;
  // The result is overwritten from the start, so after a refusal it holds a partly filled sheet
  // that must not be used.
  sheet = SuppliedSheet(form);
  std::vector<int> indexes;
  std::set<int> given;
  for (const TextLine& row : rows) {
    int index = 0;
    // All indexes are checked in a first pass, because the highest one decides the sheet's length
    // before any line is built.
    if (!IndexOfTextLine(row, sheet.Capacity, &index, refusal)) return false;
    if (!given.insert(index).second) {
      *refusal = {"line " + std::to_string(index), "the line is given twice"};
      return false;
    }
    indexes.push_back(index);
  }
  // The set is sorted, so its last element is the highest index. With no rows the supplied sheet
  // stays as it is.
  MakeRoomFor(given.empty() ? 0 : *given.rbegin(), sheet);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int index = indexes[r];
    FormLine& stored = sheet.Lines[static_cast<size_t>(index)];
    // Starting from the supplied line's fields is what lets a row leave fields out.
    LineFields fields = FieldsOfLine(form, index, stored);
    if (!FieldsOfTextLine(form, index, rows[r], &fields, refusal)) return false;
    if (!BuildLine(form, fields, &stored, &refusal->Why)) return false;
    // This must follow BuildLine, as it judges the line now stored in the sheet. An empty reason
    // means the line is accepted.
    refusal->Why = UncountedAmount(form, sheet, index);
    if (!refusal->Why.empty()) return false;
  }
  return true;
}

ExportLines ExportLinesOf(FormIndex form, const std::string& file, const std::string& bytes,
                          const std::string* templateBytes) {
  ExportLines lines{form, file, {}, {}};
  SheetRecord sheet = EmptySheet(form == kCommonFileSlot ? kCommonFileLines : kFormSheetLines);
  LoadSheetRecords(form, bytes, sheet);
  // Flags is not local to this function, so other users of it see it cleared. It is cleared before
  // the template is loaded, and the letters are asked for after that.
  Flags.fill(0);
  if (templateBytes != nullptr) LoadTemplateRecords(*templateBytes);
  for (int n = 1; n <= sheet.LineCount; ++n) {
    lines.Lines.push_back(FieldsOfLine(form, n, sheet.Lines[n]));
    // The writers pair Letters with Lines by position, so a letter is added for every line or,
    // without a template, for none.
    if (templateBytes != nullptr) lines.Letters += LineLetter(n);
  }
  return lines;
}

void WriteCsvLines(const ExportLines& lines, bool exact, std::ostream& out) {
  const std::vector<std::string> names = ColumnNamesOf(lines.Form);
  const std::string stem = StemOf(lines.Form);
  out << "stem,index,label,letter,description,amount";
  for (const std::string& name : names) out << ',' << name;
  // The CR LF matters on the last row as well: ReadCsvLines refuses a text whose last row has no
  // line end.
  out << "\r\n";
  for (size_t i = 0; i < lines.Lines.size(); ++i) {
    const LineFields& l = lines.Lines[i];
    out << stem << ',' << l.Index << ',' << CsvField(Cp437ToUtf8(l.Label)) << ',';
    if (i < lines.Letters.size()) out << lines.Letters[i];
    out << ',' << CsvField(Cp437ToUtf8(l.Description)) << ',';
    if (l.Amount) out << AmountText(*l.Amount, exact);
    // Each row gets a place for every column name of the form, left empty where the line lacks it,
    // so that its field count matches the header's.
    for (const std::string& name : names) {
      out << ',';
      for (const LineColumn& column : l.Columns)
        if (column.Name == name) out << ColumnText(column.Value, exact, "");
    }
    out << "\r\n";
  }
}

void WriteJsonLines(const ExportLines& lines, bool exact, std::ostream& out) {
  out << "{\"file\":" << JsonString(lines.File)
      << ",\"form\":" << JsonString(WithoutTrailingBlanks(FormName(lines.Form)))
      << ",\"stem\":" << JsonString(StemOf(lines.Form)) << ",\"exact\":" << (exact ? "true" : "false")
      << ",\"lines\":[";
  for (size_t i = 0; i < lines.Lines.size(); ++i) {
    const LineFields& l = lines.Lines[i];
    // The comma goes before every object but the first, since the reader refuses one after the
    // last.
    if (i > 0) out << ',';
    out << "\n{\"index\":" << l.Index << ",\"label\":" << JsonString(Cp437ToUtf8(l.Label))
        << ",\"letter\":" << (i < lines.Letters.size() ? JsonString(std::string(1, lines.Letters[i])) : "null")
        << ",\"description\":" << JsonString(Cp437ToUtf8(l.Description))
        << ",\"amount\":" << (l.Amount ? AmountText(*l.Amount, exact) : "null");
    // Unlike in CSV, a line gives only its own columns here; the reader goes by name and treats
    // the others as not given.
    for (const LineColumn& column : l.Columns)
      out << ',' << JsonString(column.Name) << ':' << ColumnText(column.Value, exact, "null");
    out << '}';
  }
  out << "\n]}";
}

}  // namespace qb
