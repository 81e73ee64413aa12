// The export of a data file: its form is known by the file's name (M, the
// form's stem, a dot, an extension), its template is looked for beside it,
// and each line goes out with its index, label, letter, description, amount
// and packed columns; and the export of the whole return of drive A as one
// document of such exports.
#include "shell/export_command.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/disk.h"
#include "platform/run_error.h"
#include "shell/return_files.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "shell/whole_file.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/line_fields.h"
#include "store/line_text.h"
#include "store/return_document.h"
#include "core/fixed_text.h"
#include "core/services.h"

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
  const std::string damage = DataFileDamage(bytes);
  if (!damage.empty()) {
    err << "quillbox: " << path << " is damaged (" << damage << ")\n";
    return 1;
  }
  const std::optional<std::string> flags = TemplateBeside(file, form);
  const ExportLines lines = ExportLinesOf(form, file.filename().string(), bytes, flags ? &*flags : nullptr);
  std::ostringstream text;
  if (format == "json") {
    WriteJsonLines(lines, exact, text);
    text << "\n";
  } else {
    WriteCsvLines(lines, exact, text);
  }
  return WriteCommandOutput(text.str(), out, err) ? 0 : 1;
}

int ExportReturn(const CommandLine& line, Disk& disk, std::ostream& out, std::ostream& err) {
  const RunScope run(DeviceSet{nullptr, &disk, nullptr});
  try {
    ReturnInMemory whole;
    if (!ReadReturnFiles(line.Extension, {}, &whole, err)) return 1;
    std::vector<ExportLines> forms;
    for (FormIndex form : ReturnFormsInOrder(whole)) {
      const ReturnFile& file = whole.FileOf(form);
      const std::string name = StoredFileName(NameOnDrive(DataFileName('A', form, line.Extension)));
      forms.push_back(ExportLinesOf(form, name, file.Bytes, &file.TemplateBytes));
    }
    std::ostringstream text;
    WriteReturnDocument(forms, line.Exact, text);
    return WriteCommandOutput(text.str(), out, err) ? 0 : 1;
  } catch (const RunError& error) {
    err << "quillbox: " << RunErrorInWords(error) << "\n";
    return 1;
  }
}

}  // namespace qb
