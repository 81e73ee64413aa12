// The export of a data file: its form is known by the file's name (M, the
// form's stem, a dot, an extension), its template is looked for beside it,
// and each line goes out with its index, label, letter, description, amount
// and packed columns.
#include "shell/export_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "forms/form_table.h"
#include "platform/cp437.h"
#include "shell/json_text.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "shell/whole_file.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/line_fields.h"
#include "console/amount.h"
#include "core/fixed_text.h"

namespace qb {

namespace {

namespace fs = std::filesystem;

// No data file of the program comes near this size.
constexpr size_t kLargestFile = 1 << 20;

// The slot whose stem the file's name carries, 0 when none.
FormIndex FormOfFileName(const std::string& name) {
  const std::string upper = UpperCase(name);
  const size_t dot = upper.rfind('.');
  if (upper.size() < 2 || upper[0] != 'M' || dot == std::string::npos) return 0;
  return FormOfStem(upper.substr(1, dot - 1));
}

// The template D<stem>.T84 in the file's folder, matched without regard to
// case.
std::optional<std::string> TemplateBeside(const fs::path& file, FormIndex form) {
  std::string wanted = WithoutTrailingBlanks(FormCatalogue[form].FileStem);
  wanted.insert(0, 1, 'D');
  wanted.append(".T84");
  std::error_code ec;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (UpperCase(entry.path().filename().string()) != wanted) continue;
    std::string bytes;
    if (ReadWholeFile(entry.path().string(), kLargestFile, &bytes).empty()) return bytes;
  }
  return std::nullopt;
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
  return exact ? blank : AmountText(0, false);
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

struct ExportSheet {
  FormIndex Form = 0;
  std::string Stem;
  bool HaveTemplate = false;
  std::vector<LineFields> Lines;
};

void WriteCsv(const ExportSheet& sheet, bool exact, std::ostream& out) {
  const std::vector<std::string> names = ColumnNamesOf(sheet.Form);
  out << "stem,index,label,letter,description,amount";
  for (const std::string& name : names) out << ',' << name;
  out << "\r\n";
  for (const LineFields& l : sheet.Lines) {
    out << sheet.Stem << ',' << l.Index << ',' << CsvField(Cp437ToUtf8(l.Label)) << ',';
    if (sheet.HaveTemplate) out << LineLetter(l.Index);
    out << ',' << CsvField(Cp437ToUtf8(l.Description)) << ',';
    if (l.Amount) out << AmountText(*l.Amount, exact);
    for (const std::string& name : names) {
      out << ',';
      for (const LineColumn& column : l.Columns)
        if (column.Name == name) out << ColumnText(column.Value, exact, "");
    }
    out << "\r\n";
  }
}

void WriteJson(const std::string& file, const ExportSheet& sheet, bool exact, std::ostream& out) {
  out << "{\"file\":" << JsonString(file) << ",\"form\":" << JsonString(WithoutTrailingBlanks(FormName(sheet.Form)))
      << ",\"stem\":" << JsonString(sheet.Stem) << ",\"exact\":" << (exact ? "true" : "false") << ",\"lines\":[";
  for (size_t i = 0; i < sheet.Lines.size(); ++i) {
    const LineFields& l = sheet.Lines[i];
    if (i > 0) out << ',';
    out << "\n{\"index\":" << l.Index << ",\"label\":" << JsonString(Cp437ToUtf8(l.Label))
        << ",\"letter\":" << (sheet.HaveTemplate ? JsonString(std::string(1, LineLetter(l.Index))) : "null")
        << ",\"description\":" << JsonString(Cp437ToUtf8(l.Description))
        << ",\"amount\":" << (l.Amount ? AmountText(*l.Amount, exact) : "null");
    for (const LineColumn& column : l.Columns)
      out << ',' << JsonString(column.Name) << ':' << ColumnText(column.Value, exact, "null");
    out << '}';
  }
  out << "\n]}\n";
}

}  // namespace

int ExportDataFile(const std::string& path, const std::string& format, bool exact, std::ostream& out,
                   std::ostream& err) {
  const RunScope run;
  const fs::path file(path);
  const FormIndex form = FormOfFileName(file.filename().string());
  if (form == 0) {
    err << "quillbox: " << path << " is not a form data file (M, a form's stem, a dot and an extension)\n";
    return 1;
  }
  std::string bytes;
  if (const std::string failure = ReadWholeFile(path, kLargestFile, &bytes); !failure.empty()) {
    err << "quillbox: " << failure << "\n";
    return 1;
  }
  SheetRecord sheet;
  sheet.Capacity = form == kCommonFileSlot ? kCommonFileLines : kFormSheetLines;
  LoadSheetRecords(form, bytes, sheet);
  const std::string damage = DataFileDamage(bytes);
  if (!damage.empty()) {
    err << "quillbox: " << path << " is damaged (" << damage << ")\n";
    return 1;
  }
  const std::optional<std::string> flags = TemplateBeside(file, form);
  Flags.fill(0);
  if (flags) LoadTemplateRecords(*flags);
  ExportSheet lines{form, WithoutTrailingBlanks(FormCatalogue[form].FileStem), flags.has_value(), {}};
  for (int n = 1; n <= sheet.LineCount; ++n) lines.Lines.push_back(FieldsOfLine(form, n, sheet.Lines[n]));
  std::ostringstream text;
  if (format == "json") {
    WriteJson(file.filename().string(), lines, exact, text);
  } else {
    WriteCsv(lines, exact, text);
  }
  return WriteCommandOutput(text.str(), out, err) ? 0 : 1;
}

}  // namespace qb
