// The export of a data file: its form is known by the file's name (M, the
// form's stem, a dot, an extension), its template is looked for beside it,
// and each line goes out with its number, letter, description and amounts.
#include "shell/export_command.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "forms/form_table.h"
#include "platform/cp437.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "core/fixed_text.h"

namespace qb {

namespace {

namespace fs = std::filesystem;

// No data file of the program comes near this size.
constexpr std::uintmax_t kLargestFile = 1 << 20;
constexpr size_t kSecondColumnStart = 51;
constexpr size_t kPropertyColumnsStart = 35;
constexpr size_t kPackedSize = 8;

struct ExportLine {
  int Number = 0;
  std::string Letter;
  std::string Description;
  std::optional<double> Amount;
  std::optional<double> SecondAmount;
  std::vector<double> Columns;
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The slot whose stem the file's name carries, 0 when none.
FormIndex FormOfFileName(const std::string& name) {
  const std::string upper = Upper(name);
  const size_t dot = upper.rfind('.');
  if (upper.size() < 2 || upper[0] != 'M' || dot == std::string::npos) return 0;
  return FormOfStem(upper.substr(1, dot - 1));
}

bool ReadWhole(const fs::path& path, std::string* bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kLargestFile) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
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
    if (Upper(entry.path().filename().string()) != wanted) continue;
    std::string bytes;
    if (ReadWhole(entry.path(), &bytes)) return bytes;
  }
  return std::nullopt;
}

// The packed columns a line of the form holds: 0, 1 or 3.
int PackedColumnsOf(const FormEntry& entry, int line) {
  for (const PackedLines& packed : entry.PackedAmounts)
    if (packed.Lines.Holds(line)) return packed.Columns;
  return 0;
}

double PackedAt(const std::string& description, size_t start) {
  if (description.size() < start + kPackedSize) return 0;
  const std::string bytes = description.substr(start, kPackedSize);
  if (bytes == std::string(kPackedSize, ' ')) return 0;
  const double value = DecodeNumber(bytes);
  return std::isfinite(value) ? value : 0;
}

std::vector<ExportLine> LinesOf(FormIndex form, const SheetRecord& sheet, bool haveTemplate) {
  const FormEntry& entry = FormCatalogue[form];
  std::vector<ExportLine> lines;
  for (int n = 1; n <= sheet.LineCount; ++n) {
    const FormLine& l = sheet.Lines[n];
    ExportLine out;
    out.Number = n;
    if (haveTemplate) out.Letter = std::string(1, LineLetter(n));
    std::string text = l.Description;
    if (!IsTextRecord(form, n)) {
      out.Amount = l.Amount;
      const int columns = PackedColumnsOf(entry, n);
      if (columns == 1) {
        out.SecondAmount = PackedAt(text, kSecondColumnStart);
        text = text.substr(0, std::min(text.size(), kSecondColumnStart));
      } else if (columns == 3) {
        for (size_t c = 0; c < 3; ++c) out.Columns.push_back(PackedAt(text, kPropertyColumnsStart + c * kPackedSize));
        text = text.substr(0, std::min(text.size(), kPropertyColumnsStart));
      }
    }
    out.Description = Cp437ToUtf8(WithoutTrailingBlanks(text));
    lines.push_back(out);
  }
  return lines;
}

std::string Number(double value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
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

void WriteCsv(const std::vector<ExportLine>& lines, std::ostream& out) {
  out << "line,letter,description,amount,second_amount,column_a,column_b,column_c\r\n";
  for (const ExportLine& l : lines) {
    out << l.Number << ',' << l.Letter << ',' << CsvField(l.Description) << ',';
    if (l.Amount) out << Number(*l.Amount);
    out << ',';
    if (l.SecondAmount) out << Number(*l.SecondAmount);
    for (size_t c = 0; c < 3; ++c) {
      out << ',';
      if (c < l.Columns.size()) out << Number(l.Columns[c]);
    }
    out << "\r\n";
  }
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

void WriteJson(const std::string& file, FormIndex form, const std::vector<ExportLine>& lines, std::ostream& out) {
  out << "{\"file\":" << JsonString(file) << ",\"form\":" << JsonString(WithoutTrailingBlanks(FormName(form)))
      << ",\"stem\":" << JsonString(WithoutTrailingBlanks(FormCatalogue[form].FileStem)) << ",\"lines\":[";
  for (size_t i = 0; i < lines.size(); ++i) {
    const ExportLine& l = lines[i];
    if (i > 0) out << ',';
    out << "\n{\"line\":" << l.Number << ",\"letter\":" << (l.Letter.empty() ? "null" : JsonString(l.Letter))
        << ",\"description\":" << JsonString(l.Description)
        << ",\"amount\":" << (l.Amount ? Number(*l.Amount) : "null");
    if (l.SecondAmount) out << ",\"second_amount\":" << Number(*l.SecondAmount);
    if (!l.Columns.empty()) {
      out << ",\"columns\":[" << Number(l.Columns[0]) << ',' << Number(l.Columns[1]) << ',' << Number(l.Columns[2])
          << ']';
    }
    out << '}';
  }
  out << "\n]}\n";
}

}  // namespace

int ExportDataFile(const std::string& path, const std::string& format, std::ostream& out, std::ostream& err) {
  InstallFormTable();
  const fs::path file(path);
  const FormIndex form = FormOfFileName(file.filename().string());
  if (form == 0) {
    err << "quillbox: " << path << " is not a form data file (M, a form's stem, a dot and an extension)\n";
    return 1;
  }
  std::string bytes;
  if (!ReadWhole(file, &bytes)) {
    err << "quillbox: cannot read " << path << "\n";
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
  const std::vector<ExportLine> lines = LinesOf(form, sheet, flags.has_value());
  if (format == "json") {
    WriteJson(file.filename().string(), form, lines, out);
  } else {
    WriteCsv(lines, out);
  }
  // A full device or a closed standard output fails at the latest here.
  errno = 0;
  out.flush();
  if (!out) {
    const int reason = errno;
    err << "quillbox: cannot write to standard output" << (reason != 0 ? ": " : "")
        << (reason != 0 ? std::strerror(reason) : "") << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qb
