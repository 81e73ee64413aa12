// The import of exported lines: the CSV or JSON text read into rows of
// fields, each row checked and built into its line of the form's sheet, and
// the sheet written as a Write writes it.
#include "shell/import_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/services.h"
#include "forms/form_table.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/run_error.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "shell/whole_file.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/line_fields.h"

namespace qb {

namespace {

namespace fs = std::filesystem;

// No export of the program comes near this size.
constexpr std::uintmax_t kLargestText = 4u << 20;
// Deeper than any export: a text nested further is not one.
constexpr int kDeepestJson = 8;

// A refusal: where in the text (a row, a line) and what is wrong.
struct Refusal {
  std::string Where;
  std::string Why;
};

// One line as the text gives it: each field's text, none where the field
// is empty (CSV) or null (JSON) or not given.
struct ImportRow {
  std::string Where;
  std::optional<std::string> Stem, Index, Label, Description, Amount;
  std::vector<std::pair<std::string, std::optional<std::string>>> Columns;
};

struct ImportText {
  std::optional<std::string> Stem;
  std::vector<ImportRow> Rows;
};

// The fields every line has; any other field must be a column of the form.
const std::set<std::string> kLineFields = {"stem", "index", "label", "letter", "description", "amount"};

void SetField(ImportRow& row, const std::string& name, std::optional<std::string> value) {
  if (name == "stem") {
    row.Stem = std::move(value);
  } else if (name == "index") {
    row.Index = std::move(value);
  } else if (name == "label") {
    row.Label = std::move(value);
  } else if (name == "description") {
    row.Description = std::move(value);
  } else if (name == "amount") {
    row.Amount = std::move(value);
  } else if (name != "letter") {
    // The letter comes from the template, whatever the text says.
    row.Columns.emplace_back(name, std::move(value));
  }
}

// CSV by RFC 4180, with CR LF or LF line ends: a header row of field names,
// then one row per line.
bool ReadCsv(const std::string& text, ImportText* out, Refusal* refusal) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, fieldStarted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty() && !fieldStarted) {
      quoted = fieldStarted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
      fieldStarted = false;
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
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
  if (quoted) {
    *refusal = {"row " + std::to_string(records.size() + 1), "a quoted field does not end"};
    return false;
  }
  if (!record.empty() || !field.empty()) {
    record.push_back(field);
    records.push_back(record);
  }
  if (records.empty()) {
    *refusal = {"the text", "it is empty, not an export"};
    return false;
  }
  const std::vector<std::string>& header = records[0];
  std::set<std::string> seen;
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
    ImportRow row;
    row.Where = "row " + std::to_string(r + 1);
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

// A small reader of JSON for the export's shape: an object whose "lines"
// are objects of strings, numbers (kept as their text) and nulls.
class JsonText {
 public:
  explicit JsonText(const std::string& text) : text_(text) {}

  bool Read(ImportText* out, Refusal* refusal) {
    if (!Object(0, [&](const std::string& key) {
          if (key == "stem") {
            std::optional<std::string> stem;
            if (!Scalar(&stem, nullptr)) return false;
            out->Stem = stem;
            return true;
          }
          if (key == "lines") {
            hasLines_ = true;
            return Lines(out);
          }
          return Skip(1);
        })) {
      *refusal = {error_where_.empty() ? "the text" : error_where_, error_.empty() ? "it is not JSON" : error_};
      return false;
    }
    Space();
    if (at_ != text_.size()) {
      *refusal = {"the text", "there is more after the JSON object"};
      return false;
    }
    if (!out->Stem || !hasLines_) {
      *refusal = {"the text", "it has no stem and lines, so it is not an export"};
      return false;
    }
    return true;
  }

 private:
  bool Lines(ImportText* out) {
    Space();
    if (!Take('[')) return Fail("the lines are not a list");
    Space();
    if (Take(']')) return true;
    do {
      ImportRow row;
      row.Where = "line object " + std::to_string(out->Rows.size() + 1);
      std::set<std::string> seen;
      where_ = row.Where;
      const bool read = Object(2, [&](const std::string& key) {
        if (!seen.insert(key).second) return Fail("the field " + key + " is given twice", row.Where);
        std::optional<std::string> value;
        bool isString = false;
        if (!Scalar(&value, &isString)) return Fail("the field " + key + " is not a text, a number or null", row.Where);
        const bool textField = key == "label" || key == "description" || key == "stem" || key == "letter";
        if (value && textField != isString)
          return Fail("the field " + key + (textField ? " is not a text" : " is not a number"), row.Where);
        SetField(row, key, value);
        return true;
      });
      if (!read) return false;
      where_.clear();
      out->Rows.push_back(row);
      Space();
    } while (Take(','));
    Space();
    return Take(']') || Fail("the lines do not end");
  }

  // An object; each key's value is read by the function.
  template <typename Member>
  bool Object(int depth, Member member) {
    if (depth > kDeepestJson) return Fail("it is nested too deep");
    Space();
    if (!Take('{')) return Fail("an object was expected");
    Space();
    if (Take('}')) return true;
    do {
      Space();
      std::string key;
      if (!String(&key)) return Fail("a field name was expected");
      Space();
      if (!Take(':')) return Fail("a ':' was expected");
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
    if (!Take('"')) return false;
    out->clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a text holds a control character that is not escaped");
      if (c != '\\') {
        *out += c;
        continue;
      }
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
    if (ec != std::errc() || end != text_.data() + at_ + 4) return false;
    at_ += 4;
    *u = value;
    return true;
  }

  static void AppendUtf8(char32_t u, std::string* out) {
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
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // The first failure is the one reported.
  bool Fail(const std::string& why, const std::string& where = "") {
    if (error_.empty()) {
      error_ = why;
      error_where_ = where.empty() ? where_ : where;
    }
    return false;
  }

  const std::string& text_;
  size_t at_ = 0;
  std::string error_;
  std::string error_where_;
  bool hasLines_ = false;
  // The line object being read, for the place of a failure.
  std::string where_;
};

// A number as export prints it: JSON's number grammar, finite as a double.
bool ReadNumber(const std::string& text, double* value, std::string* why) {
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
  const auto [stop, ec] = std::from_chars(begin, end, *value);
  if (ec != std::errc() || stop != end || !std::isfinite(*value)) {
    *why = "'" + text + "' is not a finite number";
    return false;
  }
  return true;
}

// The text of a field in code page 437.
bool InCp437(const std::string& utf8, const char* field, std::string* out, std::string* why) {
  size_t failedAt = 0;
  if (Utf8ToCp437(utf8, out, &failedAt)) return true;
  *why = std::string("the ") + field + " holds a character that code page 437 cannot hold (at byte " +
         std::to_string(failedAt + 1) + ")";
  return false;
}

// The row as the fields of a line of the form.
bool RowFields(FormIndex form, int capacity, const ImportRow& row, LineFields* fields, Refusal* refusal) {
  refusal->Where = row.Where;
  std::string& why = refusal->Why;
  int index = 0;
  const std::string indexText = row.Index.value_or("");
  const auto [stop, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
  if (indexText.empty() || ec != std::errc() || stop != indexText.data() + indexText.size()) {
    why = "the index '" + indexText + "' is not a line index number";
    return false;
  }
  const int lastLine = capacity - 1;
  if (index < 1 || index > lastLine) {
    why = "line " + indexText + " is outside the form, whose lines are 1 to " + std::to_string(lastLine);
    return false;
  }
  refusal->Where = "line " + std::to_string(index);
  fields->Index = index;
  if (!InCp437(row.Label.value_or(""), "label", &fields->Label, &why)) return false;
  if (!InCp437(row.Description.value_or(""), "description", &fields->Description, &why)) return false;
  if (row.Amount) {
    double amount = 0;
    if (!ReadNumber(*row.Amount, &amount, &why)) {
      why = "the amount " + why;
      return false;
    }
    fields->Amount = amount;
  } else if (!IsTextRecord(form, index)) {
    fields->Amount = 0;
  }
  const std::vector<std::string> names = ColumnNamesOf(form);
  for (const auto& [name, value] : row.Columns) {
    bool known = false;
    for (const std::string& n : names) known = known || n == name;
    if (!known) {
      why = "the form has no field " + name;
      return false;
    }
    // An empty (CSV) or null (JSON) column is a blank one; a column of the
    // form that this line does not have is refused when the line is built.
    if (!value) continue;
    LineColumn column{name, 0.0};
    if (!ReadNumber(*value, &*column.Value, &why)) {
      why = "the " + name + " amount " + why;
      return false;
    }
    fields->Columns.push_back(column);
  }
  return true;
}

}  // namespace

int ImportDataFile(const CommandLine& line, Disk& disk, std::ostream& err) {
  const RunScope run;
  const std::string& path = line.Operands[0];
  auto refuse = [&](const Refusal& r) {
    err << "quillbox: " << path << ": " << r.Where << ": " << r.Why << "\n";
    return 1;
  };
  std::string text;
  if (!ReadWholeFile(path, kLargestText, &text)) {
    err << "quillbox: cannot read " << path << "\n";
    return 1;
  }
  // A spreadsheet may save its CSV with a byte order mark in front.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const size_t first = text.find_first_not_of(" \t\r\n");
  const bool json = line.FormatGiven ? line.ExportFormat == "json" : first != std::string::npos && text[first] == '{';
  ImportText lines;
  Refusal refusal;
  if (!(json ? JsonText(text).Read(&lines, &refusal) : ReadCsv(text, &lines, &refusal))) return refuse(refusal);

  // The form: the JSON's stem, or the stem of every CSV row.
  std::string stem = lines.Stem.value_or("");
  for (const ImportRow& row : lines.Rows) {
    if (!json && stem.empty()) stem = row.Stem.value_or("");
    if (!json && row.Stem.value_or("") != stem)
      return refuse({row.Where, "it names the form " + row.Stem.value_or("") + ", the rows before it " + stem});
  }
  const FormIndex form = stem.empty() ? 0 : FormOfStem(stem);
  if (form == 0 || WithoutTrailingBlanks(FormCatalogue[form].FileStem).empty())
    return refuse({"the text", stem.empty() ? "it names no form" : "there is no form " + stem});

  const std::string templateName = "A:D" + FormCatalogue[form].FileStem + ".T84";
  if (!disk.Exists('A', NameOnDrive(templateName))) {
    err << "quillbox: no file " << NameOnDrive(templateName) << " on drive A, the template of " << stem << "\n";
    return 1;
  }

  SheetRecord sheet;
  sheet.Capacity = form == kCommonFileSlot ? kCommonFileLines : kFormSheetLines;
  std::set<int> given;
  for (const ImportRow& row : lines.Rows) {
    LineFields fields;
    if (!RowFields(form, sheet.Capacity, row, &fields, &refusal)) return refuse(refusal);
    if (!given.insert(fields.Index).second) return refuse({refusal.Where, "the line is given twice"});
    if (!BuildLine(form, fields, &sheet.Lines[static_cast<size_t>(fields.Index)], &refusal.Why)) return refuse(refusal);
    sheet.LineCount = std::max(sheet.LineCount, fields.Index);
  }
  sheet.Lines[static_cast<size_t>(sheet.LineCount + 1)] = FormLine{"END", 0};

  const char drive = line.ImportDrive;
  const std::string name = NameOnDrive(DataFileName(drive, form, line.ImportExtension));
  const std::string shown = name + " on drive " + std::string(1, drive);
  // The drive is held from the look at the old file to the write, so that
  // no other writer's changes come between and are lost.
  std::optional<DriveLock> hold;
  try {
    hold.emplace(disk, drive);
  } catch (const RunError& error) {
    err << "quillbox: " << RunErrorInWords(error) << "\n";
    return 1;
  }
  try {
    // Any entry of the name is the user's.
    const bool exists = disk.EntryExists(drive, name);
    if (exists && !line.Replace) {
      err << "quillbox: " << shown << " exists; give --replace to replace it\n";
      return 1;
    }
    // As a Write does, the old file's records after the last one written
    // are kept.
    const std::string old = exists && disk.Exists(drive, name) ? disk.ReadFile(drive, name) : std::string();
    disk.WriteFile(drive, name, BuildSheetRecords(form, sheet, old));
  } catch (const RunError& error) {
    err << "quillbox: cannot write " << shown << ": " << RunErrorInWords(error) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qb
