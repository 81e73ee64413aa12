// The import of exported lines: the CSV or JSON text read into rows of
// fields, each row built into its line over the form as supplied, and the
// sheet written as a Write writes it.
#include "shell/import_command.h"

#include <set>
#include <string>

#include "core/fixed_text.h"
#include "core/services.h"
#include "platform/disk.h"
#include "platform/run_error.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "shell/whole_file.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/line_fields.h"
#include "store/line_text.h"
#include "store/supplied_files.h"

namespace qb {

namespace {

// No export of the program comes near this size.
constexpr size_t kLargestText = 4u << 20;

// The form as supplied with the program: what a text does not give.
SheetRecord SuppliedSheet(FormIndex form) {
  std::string name = WithoutTrailingBlanks(FormCatalogue[form].FileStem);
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

}  // namespace

int ImportDataFile(const CommandLine& line, Disk& disk, std::ostream& err) {
  const RunScope run;
  const std::string& path = line.Operands[0];
  auto refuse = [&](const TextRefusal& r) {
    err << "quillbox: " << path << ": " << r.Where << ": " << r.Why << "\n";
    return 1;
  };
  std::string text;
  if (const std::string failure = ReadWholeFile(path, kLargestText, &text); !failure.empty()) {
    err << "quillbox: " << failure << "\n";
    return 1;
  }
  // A spreadsheet may save its CSV with a byte order mark in front.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const size_t first = text.find_first_not_of(" \t\r\n");
  const bool json = line.FormatGiven ? line.ExportFormat == "json" : first != std::string::npos && text[first] == '{';
  LinesText lines;
  TextRefusal refusal;
  if (!(json ? ReadJsonLines(text, &lines, &refusal) : ReadCsvLines(text, &lines, &refusal))) return refuse(refusal);

  // The form: the JSON's stem, or the stem of every CSV row.
  std::string stem = lines.Stem.value_or("");
  for (const TextLine& row : lines.Rows) {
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

  // Every line and field that the text does not give is the supplied
  // form's, so that a text of only the figures makes the whole form.
  SheetRecord sheet = SuppliedSheet(form);
  std::vector<int> indexes;
  std::set<int> given;
  for (const TextLine& row : lines.Rows) {
    int index = 0;
    if (!IndexOfTextLine(row, sheet.Capacity, &index, &refusal)) return refuse(refusal);
    if (!given.insert(index).second) return refuse({"line " + std::to_string(index), "the line is given twice"});
    indexes.push_back(index);
  }
  MakeRoomFor(given.empty() ? 0 : *given.rbegin(), sheet);
  for (size_t r = 0; r < lines.Rows.size(); ++r) {
    const int index = indexes[r];
    FormLine& stored = sheet.Lines[static_cast<size_t>(index)];
    LineFields fields = FieldsOfLine(form, index, stored);
    if (!FieldsOfTextLine(form, index, lines.Rows[r], &fields, &refusal)) return refuse(refusal);
    if (!BuildLine(form, fields, &stored, &refusal.Why)) return refuse(refusal);
    refusal.Why = UncountedAmount(form, sheet, index);
    if (!refusal.Why.empty()) return refuse(refusal);
  }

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
    const std::string old = exists ? disk.ReadFileIfThere(drive, name).value_or("") : std::string();
    disk.WriteFile(drive, name, BuildSheetRecords(form, sheet, old));
  } catch (const RunError& error) {
    // The drive's errors name the file themselves.
    err << "quillbox: " << (error.Detail.empty() ? "cannot write " + shown + ": " : "") << RunErrorInWords(error)
        << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qb
