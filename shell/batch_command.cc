// The batch command: one run for the whole stream, each record turned into
// a return in memory, computed by the whole-return engine, and its result
// (or its error) written in the input's order; the results are handed to
// standard output whenever the input has nothing more waiting, so that a
// result is never held back while the batch waits for a record.
#include "shell/batch_command.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "calc/tax_table.h"
#include "console/amount.h"
#include "core/fixed_text.h"
#include "core/services.h"
#include "core/state.h"
#include "engine/whole_return.h"
#include "forms/form1040.h"
#include "forms/form_table.h"
#include "output/output_settings.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/printer.h"
#include "platform/run_error.h"
#include "shell/list_command.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "shell/taxsim_household.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/json_text.h"
#include "store/return_document.h"
#include "store/supplied_files.h"

namespace qb {

namespace {

// Results are handed over in pieces of about this size while records wait.
constexpr size_t kHandOverSize = 1 << 16;
// Long enough for any id a folder can be named by.
constexpr size_t kLongestKeptId = 64;

// The batch reads and writes no drive of its own: every file it needs is
// one supplied with the program.
class NoDrives : public Disk {
 public:
  bool DriveReady(char) override { return false; }
  bool Exists(char, std::string_view) override { return false; }
  bool EntryExists(char, std::string_view) override { return false; }
  std::string ReadFile(char, std::string_view) override { throw RunError(errors::kDiskNotReady, 0); }
  void WriteFile(char, std::string_view, std::string_view) override { throw RunError(errors::kDiskNotReady, 0); }
  void WriteFiles(char, const std::vector<FileWrite>&) override { throw RunError(errors::kDiskNotReady, 0); }
};

// A line asked for with --fields: its column name, form and line index.
struct Field {
  std::string Name;
  FormIndex Slot = 0;
  int Line = 0;
};

// The forms a field may name: those of a return, then the Common File.
std::vector<FormIndex> FieldForms() {
  std::vector<FormIndex> forms;
  for (const FormEntry* entry : FormTable())
    if (entry->InReturn) forms.push_back(entry->Slot);
  forms.push_back(kCommonFileSlot);
  return forms;
}

// A form's name in a field: its stem without "TX" and "SCH" (1040, A, SE,
// WS21B, COMN).
std::string ShortFormName(FormIndex slot) {
  std::string name = WithoutTrailingBlanks(CatalogueEntry(slot).FileStem);
  if (name.rfind("TX", 0) == 0) name.erase(0, 2);
  if (name.rfind("SCH", 0) == 0) name.erase(0, 3);
  return name;
}

// The lines of a supplied form that hold an amount: after the title (the
// Common File from its first line), up to the END record, text records
// left out.
std::vector<int> AmountLines(FormIndex slot) {
  const std::string stem = WithoutTrailingBlanks(CatalogueEntry(slot).FileStem);
  const SheetRecord blank = SheetOfBytes(slot, SuppliedFileBytes("M" + stem + ".M84"));
  std::vector<int> lines;
  for (int n = slot == kCommonFileSlot ? 1 : 2; n <= blank.LineCount; ++n)
    if (!IsTextRecord(slot, n)) lines.push_back(n);
  return lines;
}

// The fields of --fields: FORM:INDEX separated by commas, or all. False
// with the refusal in words.
bool ReadFields(const std::string& text, std::vector<Field>* fields, bool* all, std::string* error) {
  fields->clear();
  *all = text == "all";
  const std::vector<FormIndex> forms = FieldForms();
  if (*all) {
    for (FormIndex slot : forms)
      for (int n : AmountLines(slot)) fields->push_back({ShortFormName(slot) + ":" + std::to_string(n), slot, n});
    return true;
  }
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    start = comma + 1;
    const size_t colon = item.find(':');
    const std::string formName = item.substr(0, colon);
    const std::string index = colon == std::string::npos ? "" : item.substr(colon + 1);
    if (colon == std::string::npos || formName.empty() || index.empty() || index.size() > 3 ||
        index.find_first_not_of("0123456789") != std::string::npos) {
      *error = "--fields needs FORM:INDEX separated by commas, or all (got '" + item + "')";
      return false;
    }
    FormIndex slot = 0;
    for (FormIndex f : forms)
      if (UpperCase(formName) == ShortFormName(f)) slot = f;
    if (slot == 0) {
      const FormIndex named = FormOfName(formName);
      for (FormIndex f : forms)
        if (f == named) slot = f;
    }
    if (slot == 0) {
      *error = "--fields: no form '" + formName + "' of a return (1040, A, SE, WS21B, COMN, a menu key or a stem)";
      return false;
    }
    const int line = std::stoi(index);
    const std::vector<int> lines = AmountLines(slot);
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
      *error = "--fields: " + FormTitle(slot) + " has no line index " + index + " that holds an amount";
      return false;
    }
    fields->push_back({item, slot, line});
  }
  return true;
}

// An amount as the reports give it: to the cent, in full.
std::string AmountText(double amount) { return CentsText(ShownCents(amount)); }
std::string JsonAmount(double amount) { return std::isfinite(amount) ? AmountText(amount) : "null"; }

// A CSV field, quoted when it holds a comma, a quote or a line end.
void PutCsv(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// What one record gave: its figures, or the error that stopped it.
struct RecordResult {
  // The id as JSON (a number or a string) and as CSV text; empty for none.
  std::string IdJson;
  std::string IdText;
  long long Line = 0;
  std::string Error;
  const ComputedReturn* Computed = nullptr;
  std::vector<std::string> Ignored;
};

// The fixed columns of the results before the fields: the record's, then
// its figures.
constexpr const char* kReturnFigureNames[] = {
    "totalIncome", "adjustedGrossIncome", "deductions", "taxableIncome", "tax", "credits", "totalTax", "payments",
    "refund",      "amountOwed"};

class ResultWriter {
 public:
  ResultWriter(const CommandLine& line, std::vector<Field> fields, bool all)
      : taxsim_(line.BatchFormat == "taxsim"), csv_(line.BatchOutput == "csv"), fields_(std::move(fields)), all_(all) {}

  // The CSV header; nothing for JSON lines.
  void Header(std::string& out) const {
    if (!csv_) return;
    out += taxsim_ ? "taxsimid,year" : "id";
    out += ",settled,rounds";
    if (taxsim_)
      for (const TaxsimFigure& f : TaxsimFigureNames()) out += std::string(",") + f.Name;
    else
      for (const char* name : kReturnFigureNames) out += std::string(",") + name;
    for (const Field& f : fields_) {
      out += ',';
      PutCsv(out, f.Name);
    }
    out += taxsim_ ? ",warnings,ignored,error\n" : ",warnings,error\n";
  }

  void Result(const RecordResult& r, std::string& out) const {
    if (csv_)
      Csv(r, out);
    else
      Json(r, out);
  }

 private:
  // A field's amount; false for a form outside the return.
  static bool FieldAmount(const ComputedReturn& computed, const Field& f, double* amount) {
    const ComputedForm* form = computed.FormOf(f.Slot);
    if (form == nullptr) return false;
    *amount = form->AmountOf(f.Line);
    return true;
  }

  void Json(const RecordResult& r, std::string& out) const {
    out += '{';
    out += taxsim_ ? "\"taxsimid\":" : "\"id\":";
    out += r.IdJson.empty() ? "null" : r.IdJson;
    if (taxsim_) out += ",\"year\":1984";
    if (!r.Error.empty()) {
      out += ",\"line\":";
      out += std::to_string(r.Line);
      out += ",\"error\":";
      out += JsonString(r.Error);
    }
    if (r.Computed != nullptr) {
      const ComputedReturn& c = *r.Computed;
      out += c.Settled ? ",\"settled\":true,\"rounds\":" : ",\"settled\":false,\"rounds\":";
      out += std::to_string(c.Rounds);
      if (taxsim_) {
        for (const TaxsimFigure& f : TaxsimFiguresOf(c)) {
          out += ",\"";
          out += f.Name;
          out += "\":";
          out += JsonAmount(f.Amount);
        }
      } else {
        out += ",\"form1040\":{";
        for (size_t i = 0; i < c.Figures.size(); ++i) {
          const KeyFigure& f = c.Figures[i];
          out += i ? ",\"" : "\"";
          out += f.Name;
          out += "\":{\"label\":";
          out += JsonString(Cp437ToUtf8(f.Label));
          out += ",\"amount\":";
          out += JsonAmount(f.Amount);
          out += '}';
        }
        out += '}';
      }
      out += ",\"warnings\":[";
      for (size_t i = 0; i < c.Warnings.size(); ++i) {
        out += i ? ",{\"form\":" : "{\"form\":";
        out += JsonString(FormTitle(c.Warnings[i].Form));
        out += ",\"text\":";
        out += JsonString(Cp437ToUtf8(c.Warnings[i].Text));
        out += '}';
      }
      out += ']';
      if (!fields_.empty()) {
        out += ",\"lines\":{";
        bool first = true;
        for (const Field& f : fields_) {
          double amount = 0;
          const bool inReturn = FieldAmount(c, f, &amount);
          if (!inReturn && all_) continue;
          if (!first) out += ',';
          out += JsonString(f.Name);
          out += ':';
          out += inReturn ? JsonAmount(amount) : "null";
          first = false;
        }
        out += '}';
      }
    }
    if (taxsim_ && !r.Ignored.empty()) {
      out += ",\"ignored\":[";
      for (size_t i = 0; i < r.Ignored.size(); ++i) {
        if (i) out += ',';
        out += JsonString(r.Ignored[i]);
      }
      out += ']';
    }
    out += "}\n";
  }

  void Csv(const RecordResult& r, std::string& out) const {
    PutCsv(out, r.IdText);
    if (taxsim_) out += ",1984";
    const size_t figures = taxsim_ ? kTaxsimFigures : std::size(kReturnFigureNames);
    const ComputedReturn* c = r.Computed;
    if (c == nullptr) {
      out.append(2 + figures + fields_.size(), ',');
    } else {
      out += c->Settled ? ",true," : ",false,";
      out += std::to_string(c->Rounds);
      if (taxsim_) {
        for (const TaxsimFigure& f : TaxsimFiguresOf(*c)) {
          out += ',';
          if (std::isfinite(f.Amount)) out += AmountText(f.Amount);
        }
      } else {
        for (const char* name : kReturnFigureNames) {
          out += ',';
          for (const KeyFigure& f : c->Figures)
            if (std::string_view(f.Name) == name && std::isfinite(f.Amount)) out += AmountText(f.Amount);
        }
      }
      for (const Field& f : fields_) {
        double amount = 0;
        out += ',';
        if (FieldAmount(*c, f, &amount) && std::isfinite(amount)) out += AmountText(amount);
      }
    }
    out += ',';
    std::string warnings;
    if (c != nullptr)
      for (const ReturnWarning& w : c->Warnings) {
        if (!warnings.empty()) warnings += "; ";
        warnings += FormTitle(w.Form);
        warnings += ": ";
        warnings += Cp437ToUtf8(w.Text);
      }
    PutCsv(out, warnings);
    if (taxsim_) {
      std::string ignored;
      out += ',';
      for (size_t i = 0; i < r.Ignored.size(); ++i) {
        if (i) out += ' ';
        out += r.Ignored[i];
      }
    }
    out += ',';
    PutCsv(out, r.Error);
    out += '\n';
  }

  bool taxsim_;
  bool csv_;
  std::vector<Field> fields_;
  bool all_;
};

// Writes the computed return's files as the home DIR/ID: its drive A, a
// new folder, with the return's forms and Common File as computed and the
// supplied files beside them. False with the failure in words.
bool KeepReturn(const std::string& directory, const std::string& id, const ComputedReturn& computed,
                std::string* error) {
  namespace fs = std::filesystem;
  const bool safe =
      !id.empty() && id.size() <= kLongestKeptId && id[0] != '.' &&
      id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") == std::string::npos;
  if (!safe) {
    *error = "the id cannot name a folder of --keep (letters, digits, - _ and ., up to 64)";
    return false;
  }
  const fs::path home = fs::path(directory) / id;
  std::error_code ec;
  if (!fs::create_directory(home, ec)) {
    *error =
        ec ? "cannot make " + home.string() + ": " + ec.message() : home.string() + " is there already: nothing kept";
    return false;
  }
  const fs::path driveA = home / "A";
  if (!fs::create_directory(driveA, ec)) {
    *error = "cannot make " + driveA.string() + ": " + ec.message();
    return false;
  }
  DirectoryDisk disk;
  disk.SetDrive('A', driveA.string());
  std::vector<FileWrite> files;
  for (const ComputedForm& f : computed.Forms)
    files.push_back({NameOnDrive(DataFileName('A', f.Slot, "M84")), f.Bytes});
  try {
    disk.WriteFiles('A', files);
    const SuppliedFilesWritten supplied = InstallSuppliedFiles(disk, 'A');
    if (!supplied.Failed.empty()) {
      *error = "cannot write " + supplied.Failed.front().first + " in " + driveA.string() + ": " +
               RunErrorInWords(supplied.Failed.front().second);
      return false;
    }
  } catch (const RunError& e) {
    *error = "cannot keep the return in " + driveA.string() + ": " + RunErrorInWords(e);
    return false;
  }
  return true;
}

// The supplied blank form of a slot: its data file and its template.
ReturnFile SuppliedForm(FormIndex slot) {
  const std::string stem = WithoutTrailingBlanks(CatalogueEntry(slot).FileStem);
  return {slot, SuppliedFileBytes("M" + stem + ".M84"), SuppliedFileBytes("D" + stem + ".T84")};
}

// Whether an id as the document wrote it is a JSON number.
bool IsJsonNumber(const std::string& text) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    (void)std::stod(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size() && text.find_first_not_of("0123456789+-.eE") == std::string::npos;
}

// A whole-return document as the return compute would compute: the Common
// File (the supplied one when not given), Form 1040 (the same), and every
// other form of a return that the document gives and that holds a figure,
// in the order of the table of forms. False with the refusal in words.
bool ReturnOfDocument(const std::string& record, ReturnInMemory* whole, RecordResult* result, std::string* error) {
  ReturnDocument document;
  TextRefusal refusal;
  if (!ReadReturnDocument(record, &document, &refusal)) {
    *error = refusal.Where.empty() ? refusal.Why : refusal.Where + ": " + refusal.Why;
    return false;
  }
  if (document.Id) {
    result->IdText = *document.Id;
    result->IdJson = IsJsonNumber(*document.Id) ? *document.Id : JsonString(*document.Id);
  }
  auto given = [&](FormIndex slot) -> const DocumentForm* {
    for (const DocumentForm& f : document.Forms)
      if (f.Form == slot) return &f;
    return nullptr;
  };
  whole->Common = SuppliedForm(kCommonFileSlot);
  if (const DocumentForm* common = given(kCommonFileSlot)) whole->Common.Bytes = common->Bytes;
  whole->Forms.clear();
  whole->Extension = "M84";
  for (const FormEntry* entry : FormTable()) {
    if (!entry->InReturn) continue;
    const DocumentForm* form = given(entry->Slot);
    if (form == nullptr && entry->Slot != kForm1040Slot) continue;
    ReturnFile file = SuppliedForm(entry->Slot);
    if (form != nullptr) file.Bytes = form->Bytes;
    if (entry->Slot == kForm1040Slot || HoldsAFigure(file)) whole->Forms.push_back(std::move(file));
  }
  return true;
}

bool HasIdColumn(const TaxsimColumns& columns) {
  return std::find(columns.Variables.begin(), columns.Variables.end(), TaxsimVariable::Id) != columns.Variables.end();
}

// A line without its line end (and the carriage return of a CRLF file).
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

int RunBatch(const CommandLine& line, Console& console, std::istream& in, std::ostream& out, std::ostream& err) {
  NoDrives noDrives;
  DiscardPrinter discard;
  const RunScope run(DeviceSet{&console, &noDrives, &discard});
  UnattendedListing.Active = true;
  LoadTaxTableFromBytes(SuppliedFileBytes("QB-TXTBL.T84"));

  std::vector<Field> fields;
  bool all = false;
  std::string error;
  if (!line.BatchFields.empty() && !ReadFields(line.BatchFields, &fields, &all, &error)) {
    err << "quillbox: " << error << "\n";
    return 2;
  }
  if (!line.KeepDirectory.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(line.KeepDirectory, ec);
    if (ec || !std::filesystem::is_directory(line.KeepDirectory)) {
      err << "quillbox: cannot make the folder of --keep " << line.KeepDirectory
          << (ec ? ": " + ec.message() : std::string()) << "\n";
      return 1;
    }
  }

  const ResultWriter writer(line, std::move(fields), all);
  std::string pending;
  writer.Header(pending);
  bool failed = false;
  // Hands the results over; false when standard output takes no more.
  auto handOver = [&] {
    out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
    out.flush();
    pending.clear();
    return static_cast<bool>(out);
  };

  const bool taxsim = line.BatchFormat == "taxsim";
  TaxsimColumns columns;
  bool headerRead = !taxsim;
  TaxsimHousehold household;
  ReturnInMemory whole;
  RecordResult result;
  ComputedReturn computed;
  std::string record;
  long long lineNumber = 0, rows = 0;
  for (;;) {
    // Nothing more waiting: what is done goes out before the batch waits.
    if ((pending.size() >= kHandOverSize || in.rdbuf()->in_avail() <= 0) && !pending.empty() && !handOver()) break;
    if (!std::getline(in, record)) break;
    ++lineNumber;
    if (IsBlankLine(record)) continue;
    if (!headerRead) {
      headerRead = true;
      if (!ReadTaxsimHeader(record, &columns, &error)) {
        err << "quillbox: line " << lineNumber << ": " << error << "\n";
        failed = true;
        break;
      }
      continue;
    }
    ++rows;
    result.Line = lineNumber;
    result.Error.clear();
    result.Computed = nullptr;
    result.Ignored.clear();
    // A household without a taxsimid column is named by its row's number;
    // an id that cannot be read, and a document's that is not given, is
    // null.
    result.IdText.clear();
    result.IdJson.clear();
    bool read = false;
    if (taxsim) {
      read = ReadTaxsimRow(columns, record, &household, &error);
      if (!household.Id.empty() || !HasIdColumn(columns))
        result.IdText = result.IdJson = household.Id.empty() ? std::to_string(rows) : household.Id;
      read = read && EnterTaxsimHousehold(household, &whole, &result.Ignored, &error);
    } else {
      read = ReturnOfDocument(record, &whole, &result, &error);
    }
    if (!read) {
      result.Error = error;
    } else {
      try {
        // The forms' bytes are wanted only to keep the return's files.
        ComputeWholeReturn(whole, computed, kComputeRounds, ComputeBy::Calculations,
                           line.KeepDirectory.empty() ? FormBytes::NotNeeded : FormBytes::Built);
        result.Computed = &computed;
        if (!computed.Settled)
          result.Error = "the return does not settle in " + std::to_string(kComputeRounds) + " rounds";
        else if (!line.KeepDirectory.empty() && !KeepReturn(line.KeepDirectory, result.IdText, computed, &error))
          result.Error = error;
      } catch (const RunError& e) {
        CloseOutputChannelQuietly();
        result.Error = RunErrorInWords(e);
      } catch (const std::exception& e) {
        CloseOutputChannelQuietly();
        result.Error = e.what();
      }
    }
    failed = failed || !result.Error.empty();
    writer.Result(result, pending);
  }
  if (!pending.empty()) handOver();
  if (!out) {
    err << "quillbox: cannot write the results to standard output\n";
    return 1;
  }
  if (in.bad()) {
    err << "quillbox: cannot read standard input\n";
    return 1;
  }
  return failed ? 1 : 0;
}

}  // namespace qb
