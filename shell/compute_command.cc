// The compute command: reads the return from drive A as list reads it, lists
// its forms in one order round by round until the Common File amounts stop
// changing, reports what changed and Form 1040's key figures, and writes
// the changed files back when asked.
#include "shell/compute_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cross_form.h"
#include "calc/tax_table.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/services.h"
#include "editor/listing.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "forms/form_table.h"
#include "forms/return_checks.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/printer.h"
#include "platform/run_error.h"
#include "shell/json_text.h"
#include "shell/list_command.h"
#include "shell/program.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"

namespace qb {

namespace {

constexpr char kReturnDrive = 'A';
constexpr const char* kSuppliedExtension = ".M84";
constexpr int kLabelWidth = 4;
constexpr size_t kPackedSize = 8;
// Where the packed amounts of a description may stand: the three property
// columns (characters 36 to 59), the last of which is the second column.
constexpr size_t kPackedStarts[] = {35, 43, 51};

// Listings go nowhere: compute keeps only what they leave in the records.
class DiscardPrinter : public Printer {
 public:
  void Open() override {}

 protected:
  void HandOver(std::string_view) override {}
  void CloseDevice() override {}
};

// One form of the return: its data file as read and as the last listing
// left it, its template, and the notices its listings raised.
struct ReturnForm {
  FormIndex Slot = 0;
  std::string ReadBytes;
  std::string Bytes;
  std::string TemplateBytes;
  std::vector<std::string> Notices;
};

// A form of the return by its menu key ("A") or stem ("TXSCHA"); 0 for none.
FormIndex ReturnFormOfName(const std::string& name) {
  const FormIndex slot = FormOfName(name);
  return slot != 0 && CatalogueEntry(slot).InReturn ? slot : 0;
}

SheetRecord SheetOf(FormIndex form, const std::string& bytes) {
  SheetRecord sheet;
  LoadSheetRecords(form, bytes, sheet);
  return sheet;
}

double PackedAmountAt(const std::string& description, size_t start) {
  if (description.size() < start + kPackedSize) return 0;
  const std::string_view bytes = std::string_view(description).substr(start, kPackedSize);
  if (bytes.find_first_not_of(' ') == std::string_view::npos) return 0;
  const double value = DecodeNumber(bytes);
  return std::isfinite(value) ? value : 0;
}

// Whether the lines the user enters hold a figure: an amount, or a packed
// amount in a description that the supplied blank form does not hold.
bool HoldsAFigure(const ReturnForm& form) {
  const SheetRecord sheet = SheetOf(form.Slot, form.Bytes);
  const std::string stem = WithoutTrailingBlanks(CatalogueEntry(form.Slot).FileStem);
  const SheetRecord blank = SheetOf(form.Slot, SuppliedFileBytes("M" + stem + kSuppliedExtension));
  LoadTemplateRecords(form.TemplateBytes);
  for (int n = 1; n <= sheet.LineCount; ++n) {
    if (IsTextRecord(form.Slot, n)) continue;
    const FormLine& line = sheet.Lines[n];
    if ((Flags[n] & AmountChangeable) && line.Amount != 0 && std::isfinite(line.Amount)) return true;
    if (!(Flags[n] & (AmountChangeable | DescriptionChangeable))) continue;
    const std::string& supplied = blank.Lines[n].Description;
    for (size_t start : kPackedStarts) {
      if (line.Description.size() < start + kPackedSize) continue;
      if (supplied.size() >= start + kPackedSize &&
          line.Description.compare(start, kPackedSize, supplied, start, kPackedSize) == 0)
        continue;
      if (PackedAmountAt(line.Description, start) != 0) return true;
    }
  }
  return false;
}

std::string FormTitle(FormIndex form);

// An amount as a short number for a message, to four figures: 2.5e38.
std::string ShortAmount(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", amount);
  std::string shown = text;
  const size_t plus = shown.find("e+");
  if (plus != std::string::npos) shown.erase(plus + 1, 1);
  return shown;
}

// The overflow of the number layout said in words: the first line of the
// sheet whose amount no record can hold, with the amount, or the form when
// the amount was one the calculation packs into a description.
RunError TooLargeToCompute(const RunError& overflow, FormIndex form, const SheetRecord& sheet) {
  std::string words = FormTitle(form) + ": an amount is too large to compute";
  for (int n = 1; n <= std::clamp(sheet.Capacity, 0, kFormSheetLines); ++n) {
    const FormLine& line = sheet.Lines[n];
    if (IsTextRecord(form, n) || WithinNumberLayout(line.Amount)) continue;
    const std::string label =
        form == kCommonFileSlot ? "" : WithoutTrailingBlanks(line.Description.substr(0, kLabelWidth));
    words = FormTitle(form) + (label.empty() ? " line index " + std::to_string(n) : " line " + Cp437ToUtf8(label)) +
            ": the amount " + (std::isfinite(line.Amount) ? ShortAmount(line.Amount) + " " : "") +
            "is too large to compute";
    break;
  }
  return RunErrorSaying(overflow.Number, overflow.Location, overflow.Detail, words);
}

// Runs a step of the computation on a sheet; an amount too large for the
// number layout is reported with its form and line.
template <typename Step>
void NamingTooLargeAmounts(FormIndex form, const SheetRecord& sheet, Step step) {
  try {
    step();
  } catch (const RunError& error) {
    if (error.Number != errors::kOverflow || !error.Reason.empty()) throw;
    throw TooLargeToCompute(error, form, sheet);
  }
}

// Lists one form as a Read, the Process command and a Write would: its
// sheet and template loaded, the listing run, its records kept.
void ListReturnForm(ReturnForm& form, const std::string& extension) {
  Shell.CurrentForm = form.Slot;
  Shell.ShownForm = form.Slot;
  for (int n = 1; n <= kFormSheetLines - 1; ++n) FormSheet.Lines[n] = FormLine{};
  LoadSheetRecords(form.Slot, form.Bytes, FormSheet);
  LoadTemplateRecords(form.TemplateBytes);
  FilesInUse.FormFileStem = CatalogueEntry(form.Slot).FileStem;
  FilesInUse.FormFileExtension = extension;
  NoticesKept = &form.Notices;
  try {
    NamingTooLargeAmounts(form.Slot, FormSheet, [&] {
      ListForm();
      form.Bytes = BuildSheetRecords(form.Slot, FormSheet, form.Bytes);
    });
  } catch (...) {
    NoticesKept = nullptr;
    throw;
  }
  NoticesKept = nullptr;
}

using CommonAmounts = std::array<double, kCommonFileLines + 1>;

CommonAmounts CurrentCommonAmounts() {
  CommonAmounts amounts{};
  for (int n = 1; n <= kCommonFileLines; ++n) amounts[static_cast<size_t>(n)] = CommonFile.Lines[n].Amount;
  return amounts;
}

// Beyond this magnitude a double holds no cents to round to.
constexpr double kNoCentsBeyond = 1e15;

double Cents(double amount) {
  if (!(std::fabs(amount) < kNoCentsBeyond)) return amount;
  const double rounded = std::round(amount * 100) / 100;
  return rounded == 0 ? 0 : rounded;
}

// Equal to the bit, so that an amount that cannot be a number compares
// equal to itself.
bool SameAmount(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct ChangedLine {
  int Line = 0;
  std::string Label;
  double Old = 0;
  double New = 0;
};

struct FormReport {
  FormIndex Slot = 0;
  std::vector<ChangedLine> Changed;
};

struct KeyFigure {
  const char* Name;
  const char* Words;
  int Line;
  double Amount;
  std::string Label;
};

struct Warning {
  FormIndex Form;
  std::string Text;
};

// The printed label of a line, as UTF-8 like the rest of the report.
std::string LabelOf(const FormLine& line) {
  return Cp437ToUtf8(WithoutTrailingBlanks(line.Description.substr(0, kLabelWidth)));
}

std::vector<ChangedLine> ChangedLines(FormIndex form, const std::string& before, const std::string& after) {
  const SheetRecord old = SheetOf(form, before);
  const SheetRecord now = SheetOf(form, after);
  std::vector<ChangedLine> changed;
  const bool common = form == kCommonFileSlot;
  for (int n = 1; n <= std::max(old.LineCount, now.LineCount); ++n) {
    // A change below the cent (a factor's single-precision tail) is not
    // one the user can see.
    if (IsTextRecord(form, n) || SameAmount(Cents(old.Lines[n].Amount), Cents(now.Lines[n].Amount))) continue;
    changed.push_back({n, common ? "" : LabelOf(now.Lines[n]), old.Lines[n].Amount, now.Lines[n].Amount});
  }
  return changed;
}

std::vector<KeyFigure> KeyFiguresOf(const std::string& form1040Bytes) {
  using namespace form1040;
  const SheetRecord sheet = SheetOf(kForm1040Slot, form1040Bytes);
  const int deductions =
      sheet.Lines[kItemizedDeductionsLine34a].Amount == 0 && sheet.Lines[kCharitableContributionsLine34b].Amount != 0
          ? kCharitableContributionsLine34b
          : kItemizedDeductionsLine34a;
  const bool owes = sheet.Lines[kAmountOwedLine68].Amount > 0;
  std::vector<KeyFigure> figures = {
      {"totalIncome", "Total income", kTotalIncomeLine23, 0, ""},
      {"adjustedGrossIncome", "Adjusted gross income", kAdjustedGrossIncomeLine32, 0, ""},
      {"deductions", "Deductions", deductions, 0, ""},
      {"taxableIncome", "Taxable income", kTaxableIncomeLine37, 0, ""},
      {"tax", "Tax", kTaxLine38, 0, ""},
      {"credits", "Credits", kTotalCreditsLine45, 0, ""},
      {"totalTax", "Total tax", kTotalTaxLine56, 0, ""},
      {"payments", "Payments", kTotalPaymentsLine64, 0, ""},
      owes ? KeyFigure{"amountOwed", "Amount you owe", kAmountOwedLine68, 0, ""}
           : KeyFigure{"refund", "Refund", kRefundLine66, 0, ""},
  };
  for (KeyFigure& f : figures) {
    f.Amount = sheet.Lines[f.Line].Amount;
    f.Label = LabelOf(sheet.Lines[f.Line]);
  }
  return figures;
}

// An amount as a JSON number with two decimals, in full for any finite
// magnitude (1e38 has 39 digits); null for one that is no number.
std::string JsonAmount(double amount) { return std::isfinite(amount) ? CentsText(Cents(amount)) : "null"; }

std::string TextAmount(double amount) {
  if (!std::isfinite(amount)) return "not a number";
  const std::string masked = MaskAmount(Cents(amount));
  const size_t first = masked.find_first_not_of(' ');
  return first == std::string::npos ? "0.00" : masked.substr(first, masked.find_last_not_of(' ') - first + 1);
}

std::string FormTitle(FormIndex form) {
  return form == kCommonFileSlot ? "Common File" : WithoutTrailingBlanks(FormName(form));
}
std::string StemText(FormIndex form) { return WithoutTrailingBlanks(CatalogueEntry(form).FileStem); }

struct Report {
  int Rounds = 0;
  bool Settled = true;
  std::vector<ChangedLine> Moving;
  std::vector<FormReport> Forms;
  std::vector<KeyFigure> Figures;
  std::vector<Warning> Warnings;
};

void PrintText(const Report& r, std::ostream& out) {
  out << (r.Settled ? "Settled after " : "Not settled after ") << r.Rounds << (r.Rounds == 1 ? " round" : " rounds")
      << "\n";
  if (!r.Settled) {
    out << "Common File amounts still moving:\n";
    for (const ChangedLine& c : r.Moving)
      out << "  line " << c.Line << ": " << TextAmount(c.Old) << " -> " << TextAmount(c.New) << "\n";
  }
  for (const FormReport& f : r.Forms) {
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
    for (const Warning& w : r.Warnings) out << "  " << FormTitle(w.Form) << ": " << w.Text << "\n";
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

void PrintJson(const Report& r, std::ostream& out) {
  out << "{\"rounds\":" << r.Rounds << ",\"settled\":" << (r.Settled ? "true" : "false");
  if (!r.Settled) {
    out << ",\"moving\":";
    PrintChanged(r.Moving, out);
  }
  out << ",\"forms\":[";
  bool first = true;
  for (const FormReport& f : r.Forms) {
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
  out << "},\"warnings\":[";
  for (size_t i = 0; i < r.Warnings.size(); ++i)
    out << (i ? "," : "") << "{\"form\":" << JsonString(FormTitle(r.Warnings[i].Form))
        << ",\"text\":" << JsonString(r.Warnings[i].Text) << "}";
  out << "]}\n";
}

bool AppearsIn(int amount, std::span<const int> amounts) {
  for (int a : amounts)
    if (a == amount) return true;
  return false;
}

bool ReadsAnyOf(const FormEntry& reader, std::span<const int> posted) {
  for (int amount : reader.ReadsCommon)
    if (AppearsIn(amount, posted)) return true;
  return false;
}

// A form follows the forms of its group whose posted amounts it reads; a
// form that no other remaining form feeds goes first, in table order, and
// a circle is broken in table order.
std::vector<FormIndex> OrderedByPosts(std::vector<FormIndex> group) {
  std::vector<FormIndex> ordered;
  while (!group.empty()) {
    size_t pick = 0;
    for (size_t i = 0; i < group.size(); ++i) {
      bool fed = false;
      for (size_t j = 0; j < group.size() && !fed; ++j)
        fed = j != i && ReadsAnyOf(CatalogueEntry(group[i]), CatalogueEntry(group[j]).PostsCommon);
      if (!fed) {
        pick = i;
        break;
      }
    }
    ordered.push_back(group[pick]);
    group.erase(group.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return ordered;
}

}  // namespace

ComputeOrder OrderOfComputation(const std::vector<FormIndex>& forms) {
  ComputeOrder order;
  const FormEntry& form1040 = CatalogueEntry(kForm1040Slot);
  for (const FormEntry* entry : FormTable()) {
    const FormIndex slot = entry->Slot;
    if (slot == kForm1040Slot || !entry->InReturn) continue;
    bool wanted = false;
    for (FormIndex f : forms) wanted = wanted || f == slot;
    if (!wanted) continue;
    (ReadsAnyOf(*entry, form1040.PostsCommon) ? order.After : order.Before).push_back(slot);
  }
  order.Before = OrderedByPosts(order.Before);
  order.After = OrderedByPosts(order.After);
  return order;
}

int ComputeReturn(const CommandLine& line, Console& console, Disk& disk, std::ostream& out, std::ostream& err,
                  int maxRounds) {
  // The return is computed on the given devices in a run of its own; whoever
  // called gets back its devices and run state.
  DiscardPrinter discard;
  const RunScope run(DeviceSet{&console, &disk, &discard});
  const std::string extension = line.Extension;
  std::vector<FormIndex> named;
  for (const std::string& name : line.ComputeForms) {
    const FormIndex slot = ReturnFormOfName(name);
    if (slot == 0) {
      err << "quillbox: no form '" << name << "' to compute (a menu key such as 1 or A, or a stem such as TXSCHA)\n";
      return 2;
    }
    named.push_back(slot);
  }

  UnattendedListing.Active = true;

  int status = 0;
  try {
    [&] {
      if (!LoadTaxTableForCommand(err)) {
        status = 1;
        return;
      }

      // The Common File, then the forms of the return.
      std::string commonRead, commonTemplate;
      if (!ReadFileForCommand(DataFileName(kReturnDrive, kCommonFileSlot, extension), false, &commonRead, err) ||
          !ReadFileForCommand(TemplateFileName(kCommonFileSlot), true, &commonTemplate, err)) {
        status = 1;
        return;
      }
      LoadSheetRecords(kCommonFileSlot, commonRead, CommonFile);
      FilesInUse.CommonFileStem = CatalogueEntry(kCommonFileSlot).FileStem;
      FilesInUse.CommonFileExtension = extension;

      std::vector<ReturnForm> forms;
      for (const FormEntry* entry : FormTable()) {
        if (!entry->InReturn) continue;
        bool explicitlyNamed = entry->Slot == kForm1040Slot;
        for (FormIndex f : named) explicitlyNamed = explicitlyNamed || f == entry->Slot;
        if (!named.empty() && !explicitlyNamed) continue;
        const std::string data = DataFileName(kReturnDrive, entry->Slot, extension);
        ReturnForm form;
        form.Slot = entry->Slot;
        // A form that is not named and has no data file is no part of the
        // return; one that is there but cannot be read stops the command.
        bool missing = false;
        if (!ReadFileForCommand(data, false, &form.ReadBytes, err, explicitlyNamed ? nullptr : &missing)) {
          if (missing) continue;
          status = 1;
          return;
        }
        if (!ReadFileForCommand(TemplateFileName(entry->Slot), true, &form.TemplateBytes, err)) {
          status = 1;
          return;
        }
        form.Bytes = form.ReadBytes;
        if (explicitlyNamed || HoldsAFigure(form)) forms.push_back(std::move(form));
      }

      auto formOf = [&forms](FormIndex slot) -> ReturnForm& {
        for (ReturnForm& f : forms)
          if (f.Slot == slot) return f;
        return forms.front();
      };
      std::vector<FormIndex> slots;
      for (const ReturnForm& f : forms) slots.push_back(f.Slot);
      const ComputeOrder order = OrderOfComputation(slots);

      // What a form outside the return would post counts as 0.
      for (const FormEntry* entry : FormTable()) {
        bool inReturn = false;
        for (FormIndex slot : slots) inReturn = inReturn || slot == entry->Slot;
        if (entry->InReturn && !inReturn)
          for (int amount : entry->PostsCommon) CommonFile.Lines[amount].Amount = 0;
      }

      Report report;
      for (FormIndex slot : order.Before) ListReturnForm(formOf(slot), extension);
      ListReturnForm(formOf(kForm1040Slot), extension);
      CommonAmounts start{};
      report.Settled = false;
      while (report.Rounds < maxRounds) {
        start = CurrentCommonAmounts();
        ++report.Rounds;
        for (FormIndex slot : order.After) ListReturnForm(formOf(slot), extension);
        ListReturnForm(formOf(kForm1040Slot), extension);
        const CommonAmounts now = CurrentCommonAmounts();
        report.Moving.clear();
        for (int n = 1; n <= kCommonFileLines; ++n) {
          const size_t i = static_cast<size_t>(n);
          if (!SameAmount(start[i], now[i])) report.Moving.push_back({n, "", start[i], now[i]});
        }
        if (report.Moving.empty()) {
          report.Settled = true;
          break;
        }
      }

      std::string commonBytes;
      NamingTooLargeAmounts(kCommonFileSlot, CommonFile,
                            [&] { commonBytes = BuildSheetRecords(kCommonFileSlot, CommonFile, commonRead); });
      for (const ReturnForm& f : forms) report.Forms.push_back({f.Slot, ChangedLines(f.Slot, f.ReadBytes, f.Bytes)});
      report.Forms.push_back({kCommonFileSlot, ChangedLines(kCommonFileSlot, commonRead, commonBytes)});
      report.Figures = KeyFiguresOf(formOf(kForm1040Slot).Bytes);

      std::vector<SheetRecord> finalSheets;
      finalSheets.reserve(forms.size());
      SheetLookup sheets{};
      for (const ReturnForm& f : forms) {
        finalSheets.push_back(SheetOf(f.Slot, f.Bytes));
        sheets[static_cast<size_t>(f.Slot)] = &finalSheets.back();
      }
      for (const CheckWarning& w : CheckReturn(sheets, CommonFile))
        report.Warnings.push_back({w.Form, Cp437ToUtf8(w.Text)});
      for (const ReturnForm& f : forms) {
        std::vector<std::string> seen;
        for (const std::string& notice : f.Notices) {
          bool again = false;
          for (const std::string& s : seen) again = again || s == notice;
          if (again) continue;
          seen.push_back(notice);
          report.Warnings.push_back({f.Slot, Cp437ToUtf8(notice)});
        }
      }

      // The report is written whole before anything is written back; when
      // it cannot be written, the files are still written as asked and the
      // command ends with status 1.
      std::ostringstream text;
      if (line.ReportFormat == "json")
        PrintJson(report, text);
      else
        PrintText(report, text);
      if (!WriteCommandOutput(text.str(), out, err)) status = 1;
      if (!report.Settled) {
        err << "quillbox: the return does not settle in " << maxRounds << " rounds; nothing written\n";
        status = 1;
        return;
      }
      if (!line.Write) return;

      // Every file is checked before any is written; each is then replaced
      // in one step as the Write command replaces it.
      std::vector<std::pair<FormIndex, std::string>> writes;
      for (const ReturnForm& f : forms)
        if (f.Bytes != f.ReadBytes) writes.emplace_back(f.Slot, f.Bytes);
      if (commonBytes != commonRead) writes.emplace_back(kCommonFileSlot, commonBytes);
      for (const auto& [slot, bytes] : writes) {
        const int n = FirstLineBeginningWithEnd(SheetOf(slot, bytes));
        if (n == 0) continue;
        err << "quillbox: line " << n << " of " << ShownName(DataFileName(kReturnDrive, slot, extension))
            << " begins with END; nothing written\n";
        status = 1;
        return;
      }
      for (const auto& [slot, bytes] : writes)
        Drives().WriteFile(kReturnDrive, NameOnDrive(DataFileName(kReturnDrive, slot, extension)), bytes);
    }();
  } catch (const RunError& error) {
    err << "quillbox: " << RunErrorInWords(error) << "\n";
    status = 1;
  } catch (const std::exception& error) {
    err << "quillbox: " << error.what() << "\n";
    status = 1;
  }
  NoticesKept = nullptr;
  return status;
}

}  // namespace qb
