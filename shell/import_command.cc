// The import of exported lines: the CSV or JSON text of one form, or the
// JSON document of a whole return, read into rows of fields, each row built
// into its line over the form as supplied, and the sheets written as a
// Write writes them.
#include "shell/import_command.h"

#include <optional>
#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/services.h"
#include "platform/disk.h"
#include "platform/run_error.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "shell/whole_file.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/line_text.h"
#include "store/return_document.h"

namespace qb {

namespace {

// No export of the program comes near this size.
constexpr size_t kLargestText = 4u << 20;

// A form's sheet to write: the text's lines over the supplied form.
struct SheetToWrite {
  FormIndex Form = 0;
  const SheetRecord* Sheet = nullptr;
};

std::string StemOf(FormIndex form) { return WithoutTrailingBlanks(FormCatalogue[form].FileStem); }

// Writes the sheets as the forms' data files on the import's drive in one
// step: all of them, or none when one cannot be written. Each form's
// template must be on drive A, and a data file that is there is replaced
// only with --replace (its records after the END line are kept, as a Write
// keeps them). Returns 0, or 1 with one line on err.
int WriteSheets(const CommandLine& line, Disk& disk, const std::vector<SheetToWrite>& sheets, std::ostream& err) {
  for (const SheetToWrite& s : sheets) {
    const std::string templateName = NameOnDrive("A:D" + FormCatalogue[s.Form].FileStem + ".T84");
    if (!disk.Exists('A', templateName)) {
      err << "quillbox: no file " << templateName << " on drive A, the template of " << StemOf(s.Form) << "\n";
      return 1;
    }
  }
  const char drive = line.ImportDrive;
  const std::string onDrive = " on drive " + std::string(1, drive);
  // The drive is held from the look at the old files to the write, so that
  // no other writer's changes come between and are lost.
  std::optional<DriveLock> hold;
  try {
    hold.emplace(disk, drive);
  } catch (const RunError& error) {
    err << "quillbox: " << RunErrorInWords(error) << "\n";
    return 1;
  }
  std::vector<FileWrite> writes;
  try {
    std::vector<std::string> there;
    for (const SheetToWrite& s : sheets) {
      const std::string name = NameOnDrive(DataFileName(drive, s.Form, line.ImportExtension));
      // Any entry of the name is the user's.
      const bool exists = disk.EntryExists(drive, name);
      if (exists && !line.Replace) {
        there.push_back(name);
        continue;
      }
      // As a Write does, the old file's records after the last one written
      // are kept.
      const std::string old = exists ? disk.ReadFileIfThere(drive, name).value_or("") : std::string();
      writes.push_back({name, BuildSheetRecords(s.Form, *s.Sheet, old)});
    }
    if (!there.empty()) {
      std::string names;
      for (size_t i = 0; i < there.size(); ++i)
        names += (i == 0 ? "" : i + 1 == there.size() ? " and " : ", ") + there[i];
      err << "quillbox: " << names << onDrive << (there.size() == 1 ? " exists" : " exist")
          << "; give --replace to replace " << (there.size() == 1 ? "it" : "them") << "\n";
      return 1;
    }
    disk.WriteFiles(drive, writes);
  } catch (const RunError& error) {
    // The drive's errors name the file themselves.
    const std::string file =
        (sheets.size() == 1 ? NameOnDrive(DataFileName(drive, sheets[0].Form, line.ImportExtension)) : "the files") +
        onDrive;
    err << "quillbox: " << (error.Detail.empty() ? "cannot write " + file + ": " : "") << RunErrorInWords(error)
        << "\n";
    return 1;
  }
  return 0;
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
  TextRefusal refusal;

  if (line.Return) {
    ReturnDocument document;
    if (!ReadReturnDocument(text, &document, &refusal)) return refuse(refusal);
    if (document.Forms.empty()) return refuse({"the text", "it gives no form"});
    std::vector<SheetToWrite> sheets;
    for (const DocumentForm& form : document.Forms) sheets.push_back({form.Form, &form.Sheet});
    return WriteSheets(line, disk, sheets, err);
  }

  const size_t first = text.find_first_not_of(" \t\r\n");
  const bool json = line.FormatGiven ? line.ExportFormat == "json" : first != std::string::npos && text[first] == '{';
  LinesText lines;
  if (!(json ? ReadJsonLines(text, &lines, &refusal) : ReadCsvLines(text, &lines, &refusal))) return refuse(refusal);

  // The form: the JSON's stem, or the stem of every CSV row.
  std::string stem = lines.Stem.value_or("");
  for (const TextLine& row : lines.Rows) {
    if (!json && stem.empty()) stem = row.Stem.value_or("");
    if (!json && row.Stem.value_or("") != stem)
      return refuse({row.Where, "it names the form " + row.Stem.value_or("") + ", the rows before it " + stem});
  }
  const FormIndex form = stem.empty() ? 0 : FormOfStem(stem);
  if (form == 0 || StemOf(form).empty())
    return refuse({"the text", stem.empty() ? "it names no form" : "there is no form " + stem});

  // Every line and field that the text does not give is the supplied
  // form's, so that a text of only the figures makes the whole form.
  SheetRecord sheet;
  if (!SheetOfTextLines(form, lines.Rows, &sheet, &refusal)) return refuse(refusal);
  return WriteSheets(line, disk, {{form, &sheet}}, err);
}

}  // namespace qb
