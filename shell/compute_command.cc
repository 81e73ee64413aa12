// The compute command: reads the return from drive A as list reads it, lists
// its forms in one order round by round until the Common File amounts stop
// changing, reports what changed and Form 1040's key figures, and writes
// the changed files back when asked.
#include "shell/compute_command.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/amount.h"
#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/services.h"
#include "engine/whole_return.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/printer.h"
#include "platform/run_error.h"
#include "store/json_text.h"
#include "shell/list_command.h"
#include "shell/return_files.h"
#include "shell/program.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/line_fields.h"

namespace qb {

namespace {

constexpr char kReturnDrive = 'A';

// A form of the return by its menu key ("A") or stem ("TXSCHA"); 0 for none.
FormIndex ReturnFormOfName(const std::string& name) {
  // A known form outside the return gets the same 0 as an unknown name. The slot is tested first,
  // so the catalogue is not asked for slot 0.
  const FormIndex slot = FormOfName(name);
  return slot != 0 && CatalogueEntry(slot).InReturn ? slot : 0;
}

// An amount as a JSON number with two decimals, in full for any finite
// magnitude (1e38 has 39 digits); null for one that is no number.
std::string JsonAmount(double amount) { return std::isfinite(amount) ? CentsText(ShownCents(amount)) : "null"; }

std::string TextAmount(double amount) {
  if (!std::isfinite(amount)) return "not a number";
  const std::string masked = MaskAmount(ShownCents(amount));
  const size_t first = masked.find_first_not_of(' ');
  return first == std::string::npos ? "0.00" : masked.substr(first, masked.find_last_not_of(' ') - first + 1);
}

std::string StemText(FormIndex form) { return WithoutTrailingBlanks(CatalogueEntry(form).FileStem); }

void PrintText(const ComputedReturn& r, std::ostream& out) {
  out << (r.Settled ? "Settled after " : "Not settled after ") << r.Rounds << (r.Rounds == 1 ? " round" : " rounds")
      << "\n";
  if (!r.Settled) {
    out << "Common File amounts still moving:\n";
    for (const ChangedLine& c : r.Moving)
      out << "  line " << c.Line << ": " << TextAmount(c.Old) << " -> " << TextAmount(c.New) << "\n";
  }
  for (const ComputedForm& f : r.Forms) {
    if (f.Changed.empty()) continue;
    out << FormTitle(f.Slot) << " (" << StemText(f.Slot) << "): lines changed\n";
    for (const ChangedLine& c : f.Changed) {
      out << "  line " << c.Line;
      if (!c.Label.empty()) out << " (" << c.Label << ")";
      out << ": " << TextAmount(c.Old) << " -> " << TextAmount(c.New) << "\n";
    }
  }
  out << "Form 1040:\n";
  for (const KeyFigure& f : r.Figures) {
    std::string words = f.Words;
    out << "  " << FixedWidth(f.Label, 5) << FixedWidth(words, 24) << TextAmount(f.Amount) << "\n";
  }
  if (!r.Warnings.empty()) {
    out << "Warnings:\n";
    for (const ReturnWarning& w : r.Warnings) out << "  " << FormTitle(w.Form) << ": " << w.Text << "\n";
  }
}

void PrintChanged(const std::vector<ChangedLine>& lines, std::ostream& out) {
  out << "[";
  for (size_t i = 0; i < lines.size(); ++i) {
    const ChangedLine& c = lines[i];
    out << (i ? "," : "") << "{\"line\":" << c.Line << ",\"label\":" << JsonString(c.Label)
        << ",\"old\":" << JsonAmount(c.Old) << ",\"new\":" << JsonAmount(c.New) << "}";
  }
  out << "]";
}

// Every line of each form that holds an amount (its index, printed label
// and amount), the forms under their stems in the order given.
void PrintLines(const ComputedReturn& r, const std::vector<FormIndex>& forms, std::ostream& out) {
  out << "{";
  const char* between = "";
  for (FormIndex slot : forms) {
    const ComputedForm* form = r.FormOf(slot);
    if (form == nullptr) continue;
    out << between << JsonString(StemText(slot)) << ":[";
    between = ",";
    const SheetRecord sheet = SheetOfBytes(form->Slot, form->Bytes);
    bool first = true;
    for (int n = 1; n <= sheet.LineCount; ++n) {
      if (IsTextRecord(form->Slot, n)) continue;
      const LineFields fields = FieldsOfLine(form->Slot, n, sheet.Lines[n]);
      out << (first ? "" : ",") << "{\"index\":" << n << ",\"label\":" << JsonString(Cp437ToUtf8(fields.Label))
          << ",\"amount\":" << JsonAmount(sheet.Lines[n].Amount) << "}";
      first = false;
    }
    out << "]";
  }
  out << "}";
}

// With lines, the forms whose every line the report adds.
void PrintJson(const ComputedReturn& r, const std::vector<FormIndex>& lines, std::ostream& out) {
  out << "{\"rounds\":" << r.Rounds << ",\"settled\":" << (r.Settled ? "true" : "false");
  if (!r.Settled) {
    out << ",\"moving\":";
    PrintChanged(r.Moving, out);
  }
  out << ",\"forms\":[";
  bool first = true;
  for (const ComputedForm& f : r.Forms) {
    if (f.Changed.empty()) continue;
    out << (first ? "" : ",") << "{\"form\":" << JsonString(FormTitle(f.Slot))
        << ",\"stem\":" << JsonString(StemText(f.Slot)) << ",\"changed\":";
    PrintChanged(f.Changed, out);
    out << "}";
    first = false;
  }
  out << "],\"form1040\":{";
  for (size_t i = 0; i < r.Figures.size(); ++i) {
    const KeyFigure& f = r.Figures[i];
    out << (i ? "," : "") << JsonString(f.Name) << ":{\"label\":" << JsonString(f.Label)
        << ",\"amount\":" << JsonAmount(f.Amount) << "}";
  }
  out << "}";
  if (!lines.empty()) {
    out << ",\"lines\":";
    PrintLines(r, lines, out);
  }
  out << ",\"warnings\":[";
  for (size_t i = 0; i < r.Warnings.size(); ++i)
    out << (i ? "," : "") << "{\"form\":" << JsonString(FormTitle(r.Warnings[i].Form))
        << ",\"text\":" << JsonString(r.Warnings[i].Text) << "}";
  out << "]}\n";
}

// The report speaks UTF-8 like the other commands; the engine's labels and
// warnings are the screen's code page 437.
void ToUtf8(ComputedReturn& r) {
  for (ComputedForm& f : r.Forms)
    for (ChangedLine& c : f.Changed) c.Label = Cp437ToUtf8(c.Label);
  for (KeyFigure& f : r.Figures) f.Label = Cp437ToUtf8(f.Label);
  for (ReturnWarning& w : r.Warnings) w.Text = Cp437ToUtf8(w.Text);
}

// The forms --forms names (menu keys or stems); false with one line on err
// for a name that is no form of a return.
bool NamedForms(const CommandLine& line, std::vector<FormIndex>* named, std::ostream& err) {
  for (const std::string& name : line.ComputeForms) {
    const FormIndex slot = ReturnFormOfName(name);
    if (slot == 0) {
      err << "quillbox: no form '" << name << "' to compute (a menu key such as 1 or A, or a stem such as TXSCHA)\n";
      return false;
    }
    named->push_back(slot);
  }
  return true;
}

// Writes the files whose records changed. Every one is checked before any
// is written, and they replace the files on the drive as one: all of them,
// or none when one cannot be written (a RunError then passes). False with
// one line on err, nothing written, for a file with a line that begins
// with END.
bool WriteChangedFiles(const ReturnInMemory& whole, const ComputedReturn& report, const std::string& extension,
                       std::ostream& err) {
  std::vector<FileWrite> writes;
  for (const ComputedForm& f : report.Forms) {
    if (f.Bytes == whole.FileOf(f.Slot).Bytes) continue;
    const std::string name = DataFileName(kReturnDrive, f.Slot, extension);
    if (const int n = FirstLineBeginningWithEnd(SheetOfBytes(f.Slot, f.Bytes)); n != 0) {
      err << "quillbox: line " << n << " of " << ShownName(name) << " begins with END; nothing written\n";
      return false;
    }
    writes.push_back({NameOnDrive(name), f.Bytes});
  }
  if (!writes.empty()) Drives().WriteFiles(kReturnDrive, writes);
  return true;
}

}  // namespace

int ComputeReturn(const CommandLine& line, Console& console, Disk& disk, std::ostream& out, std::ostream& err,
                  int maxRounds) {
  // The return is computed on the given devices in a run of its own; whoever
  // called gets back its devices and run state.
  DiscardPrinter discard;
  const RunScope run(DeviceSet{&console, &disk, &discard});
  const std::string extension = line.Extension;
  std::vector<FormIndex> named;
  if (!NamedForms(line, &named, err)) return 2;

  UnattendedListing.Active = true;

  int status = 0;
  try {
    [&] {
      // A compute that writes holds drive A from the first read to the last
      // write, so that no other writer's changes come between and are lost.
      std::optional<DriveLock> hold;
      if (line.Write) hold.emplace(disk, kReturnDrive);
      if (!LoadTaxTableForCommand(err)) {
        status = 1;
        return;
      }

      ReturnInMemory whole;
      if (!ReadReturnFiles(extension, named, &whole, err)) {
        status = 1;
        return;
      }

      ComputedReturn report = ComputeWholeReturn(whole, maxRounds);
      ToUtf8(report);

      // The report is written whole before anything is written back; when
      // it cannot be written, the files are still written as asked and the
      // command ends with status 1.
      std::ostringstream text;
      if (line.ReportFormat == "json")
        PrintJson(report, line.EveryLine ? ReturnFormsInOrder(whole) : std::vector<FormIndex>{}, text);
      else
        PrintText(report, text);
      if (!WriteCommandOutput(text.str(), out, err)) status = 1;
      if (!report.Settled) {
        err << "quillbox: the return does not settle in " << maxRounds << " rounds; nothing written\n";
        status = 1;
        return;
      }
      if (!line.Write) return;

      if (!WriteChangedFiles(whole, report, extension, err)) status = 1;
    }();
  } catch (const RunError& error) {
    err << "quillbox: " << RunErrorInWords(error) << "\n";
    status = 1;
  } catch (const std::exception& error) {
    err << "quillbox: " << error.what() << "\n";
    status = 1;
  }
  return status;
}

}  // namespace qb
