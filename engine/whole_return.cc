// The whole-return engine: the forms of a return listed in one order, round
// by round until the Common File amounts stop changing, with what changed,
// the key figures of Form 1040 and the warnings the return raises.
#include "engine/whole_return.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "calc/cross_form.h"
#include "calc/form_work.h"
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
#include "platform/run_error.h"
#include "store/catalogue.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"

namespace qb {

namespace {

constexpr const char* kSuppliedExtension = ".M84";
constexpr int kLabelWidth = 4;
constexpr size_t kPackedSize = 8;
// Where the packed amounts of a description may stand: the three property
// columns (characters 36 to 59), the last of which is the second column.
constexpr size_t kPackedStarts[] = {35, 43, 51};

double PackedAmountAt(const std::string& description, size_t start) {
  if (description.size() < start + kPackedSize) return 0;
  const std::string_view bytes = std::string_view(description).substr(start, kPackedSize);
  if (bytes.find_first_not_of(' ') == std::string_view::npos) return 0;
  const double value = DecodeNumber(bytes);
  return std::isfinite(value) ? value : 0;
}

// One form while the return is computed: the sheet of its bytes as given,
// its bytes as the last listing left them, and the notices its listings
// raised.
struct FormInWork {
  const ReturnFile* Given = nullptr;
  SheetRecord GivenSheet;
  std::string Bytes;
  // The sheet the form's calculation works on (when the return is computed
  // by the calculations, not the listings).
  SheetRecord Sheet;
  std::vector<std::string> Notices;
};

std::string LabelOf(const FormLine& line) { return WithoutTrailingBlanks(line.Description.substr(0, kLabelWidth)); }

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
    const std::string label = form == kCommonFileSlot ? "" : LabelOf(line);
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

// Computes one form as its listing computes it, on the return's own sheets:
// the calculation, at every later line the listing's rule that a line
// without a description holds no amount or what the listing writes into
// the line, and the processing stamp.
void CalculateReturnForm(FormInWork& form, SheetRecord& common, std::span<const FormIndex> wholeReturn,
                         const std::string& extension, const std::string& date, const std::string& stamp) {
  const FormIndex slot = form.Given->Slot;
  const FormCatalogueEntry& entry = CatalogueEntry(slot);
  FormWork work{form.Sheet, common, &form.Notices};
  work.WholeReturn = wholeReturn;
  entry.Calculate(work);
  const int count = std::min({form.Sheet.LineCount, form.Sheet.Capacity, kFormSheetLines});
  for (int n = 2; n <= count; ++n) {
    if (HoldsNoAmount(form.Sheet, n))
      form.Sheet.Lines[n].Amount = 0;
    else if (entry.WritesWhenListed != nullptr)
      entry.WritesWhenListed(work, n, date);
  }
  StampProcessedForm(common, slot, entry.FileStem, extension, stamp);
}

// Lists one form as a Read, the Process command and a Write would: its
// sheet and template loaded, the listing run, its records kept.
void ListReturnForm(FormInWork& form, std::span<const FormIndex> wholeReturn, const std::string& extension) {
  const FormIndex slot = form.Given->Slot;
  Shell.CurrentForm = slot;
  Shell.ShownForm = slot;
  for (int n = 1; n <= kFormSheetLines - 1; ++n) FormSheet.Lines[n] = FormLine{};
  LoadSheetRecords(slot, form.Bytes, FormSheet);
  LoadTemplateRecords(form.Given->TemplateBytes);
  FilesInUse.FormFileStem = CatalogueEntry(slot).FileStem;
  FilesInUse.FormFileExtension = extension;
  NamingTooLargeAmounts(slot, FormSheet, [&] {
    ListForm(ListedInReturn{wholeReturn, &form.Notices});
    form.Bytes = BuildSheetRecords(slot, FormSheet, form.Bytes);
  });
}

using CommonAmounts = std::array<double, kCommonFileLines + 1>;

CommonAmounts AmountsOf(const SheetRecord& common) {
  CommonAmounts amounts{};
  for (int n = 1; n <= kCommonFileLines; ++n) amounts[static_cast<size_t>(n)] = common.Lines[n].Amount;
  return amounts;
}

// Equal to the bit, so that an amount that cannot be a number compares
// equal to itself.
bool SameAmount(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<ChangedLine> ChangedLines(FormIndex form, const SheetRecord& old, const SheetRecord& now) {
  std::vector<ChangedLine> changed;
  const bool common = form == kCommonFileSlot;
  const RecordLayout layout = RecordLayoutOf(form);
  for (int n = 1; n <= std::max(old.LineCount, now.LineCount); ++n) {
    // A change below the cent (a factor's single-precision tail) is not
    // one the user can see.
    const double was = old.Lines[n].Amount, is = now.Lines[n].Amount;
    if (IsTextRecord(layout, n) || SameAmount(was, is) || SameAmount(ShownCents(was), ShownCents(is))) continue;
    changed.push_back({n, common ? "" : LabelOf(now.Lines[n]), old.Lines[n].Amount, now.Lines[n].Amount});
  }
  return changed;
}

std::vector<KeyFigure> KeyFiguresOf(const SheetRecord& sheet) {
  using namespace form1040;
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

bool AppearsIn(int amount, std::span<const int> amounts) {
  return std::find(amounts.begin(), amounts.end(), amount) != amounts.end();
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

// The warnings of the checks across forms over the final sheets (those of
// the computed forms, which come first in the same order), then each
// form's notices, each once.
void WarningsOf(std::span<const FormInWork> forms, const std::vector<ComputedForm>& computed, const SheetRecord& common,
                std::vector<ReturnWarning>& warnings) {
  warnings.clear();
  SheetLookup sheets{};
  for (size_t i = 0; i < forms.size(); ++i) sheets[static_cast<size_t>(computed[i].Slot)] = &computed[i].Sheet;
  for (const CheckWarning& w : CheckReturn(sheets, common)) warnings.push_back({w.Form, w.Text});
  for (const FormInWork& f : forms)
    for (auto notice = f.Notices.begin(); notice != f.Notices.end(); ++notice)
      if (std::find(f.Notices.begin(), notice, *notice) == notice) warnings.push_back({f.Given->Slot, *notice});
}

// Reads a data file's bytes into a sheet as a fresh sheet of the capacity
// would read them, into the strings the sheet already has, so that a sheet
// kept from one return to the next allocates nothing.
void ReadSheetInPlace(FormIndex form, const std::string& bytes, int capacity, SheetRecord& sheet) {
  for (FormLine& line : sheet.Lines) {
    line.Description.clear();
    line.Amount = 0;
  }
  sheet.LineCount = 0;
  sheet.Capacity = capacity;
  LoadSheetRecords(form, bytes, sheet);
}

// The first bytes read of each form at each capacity on a thread, with the
// sheet they read into. The returns of a batch are mostly their supplied
// blank forms, so a later read copies the lines of the records that equal
// the first bytes' and decodes only the records that differ.
class SheetReads {
 public:
  void Read(FormIndex form, const std::string& bytes, int capacity, SheetRecord& sheet) {
    Reference* ref = nullptr;
    for (Reference& r : references_)
      if (r.Form == form && r.Capacity == capacity) ref = &r;
    if (ref == nullptr) {
      references_.push_back({form, capacity, bytes, {}, 0});
      ref = &references_.back();
      ReadSheetInPlace(form, bytes, capacity, ref->Sheet);
      ref->End = FirstEndRecord(bytes);
    }
    if (!ReadAgainst(*ref, form, bytes, sheet)) ReadSheetInPlace(form, bytes, capacity, sheet);
  }

 private:
  struct Reference {
    FormIndex Form = 0;
    int Capacity = 0;
    std::string Bytes;
    SheetRecord Sheet;
    // The first record that is an END record (past the last record when
    // none is).
    int End = 0;
  };

  static std::string_view RecordAt(const std::string& bytes, int n) {
    const size_t start = static_cast<size_t>(n - 1) * kRecordSize;
    if (start >= bytes.size()) return {};
    return std::string_view(bytes).substr(start, kRecordSize);
  }

  static int FirstEndRecord(const std::string& bytes) {
    for (int n = 1; n <= kMaxRecords; ++n) {
      const std::string_view record = RecordAt(bytes, n);
      if (record.size() < static_cast<size_t>(kRecordSize)) return -1;
      if (IsEndRecord(record)) return n;
    }
    return kMaxRecords + 1;
  }

  // The sheet of bytes of the reference's size whose records before the
  // reference's END record are whole and none an END record, and whose END
  // record is the reference's; false (nothing read) for any other.
  static bool ReadAgainst(const Reference& ref, FormIndex form, const std::string& bytes, SheetRecord& sheet) {
    if (ref.End < 1 || bytes.size() != ref.Bytes.size() || ref.End > kMaxRecords) return false;
    if (RecordAt(bytes, ref.End) != RecordAt(ref.Bytes, ref.End)) return false;
    const RecordLayout layout = RecordLayoutOf(form);
    const bool common = form == kCommonFileSlot;
    const int held = std::clamp(ref.Capacity, 0, kFormSheetLines);
    sheet = ref.Sheet;
    for (int n = 1; n < ref.End; ++n) {
      const std::string_view record = RecordAt(bytes, n);
      if (record == RecordAt(ref.Bytes, n)) continue;
      if (IsEndRecord(record)) return false;
      if (n <= held) LoadRecordIntoLine(common, IsTextRecord(layout, n), record, sheet.Lines[n]);
    }
    return true;
  }

  std::vector<Reference> references_;
};

// An amount as a record holds it: the layout keeps every bit of a double,
// but a zero is a plain zero and an amount below its smallest (2 to the
// -128) is zero; one too large raises the overflow a Write raises.
double AsTheLayoutHoldsIt(double amount) {
  if (!WithinNumberLayout(amount)) (void)EncodeNumber(amount);
  return amount == 0 || std::fabs(amount) < std::ldexp(1.0, -128) ? 0.0 : amount;
}

// The sheet a Read gives of the bytes a Write makes of a form's sheet of
// full capacity, made without the bytes: each description blank padded or
// cut to its record, each amount as the number layout holds it (raising
// the same overflow), a line without a description holding none, and
// nothing after the END record.
void ReadBackSheet(FormIndex form, const SheetRecord& sheet, SheetRecord& read) {
  const RecordLayout layout = RecordLayoutOf(form);
  read.Capacity = kFormSheetLines;
  read.LineCount = kFormSheetLines;
  int n = 1;
  for (; n <= kFormSheetLines; ++n) {
    const bool text = IsTextRecord(layout, n);
    const size_t width = static_cast<size_t>(text ? kRecordSize : kDescriptionSize);
    FormLine& line = read.Lines[n];
    line.Description.assign(sheet.Lines[n].Description, 0, width);
    line.Description.append(width - line.Description.size(), ' ');
    line.Amount = 0;
    if (!text) {
      const double amount = AsTheLayoutHoldsIt(sheet.Lines[n].Amount);
      if (line.Description.find_first_not_of(' ') != std::string::npos) line.Amount = amount;
    }
    if (IsEndRecord(line.Description)) {
      read.LineCount = n - 1;
      ++n;
      break;
    }
  }
  for (; n <= kFormSheetLines; ++n) {
    read.Lines[n].Description.clear();
    read.Lines[n].Amount = 0;
  }
}

// The sheets of the forms in work, kept by each thread from one return to
// the next; a computation begun while another is under way on the same
// thread has its own.
struct ReturnWorkspace {
  std::vector<FormInWork> Forms;
  SheetRecord Common;
  SheetRecord GivenCommon;
  // Forms of a result left over when a return had fewer forms than the one
  // before, kept with their storage for the next that has more.
  std::vector<ComputedForm> SpareForms;
  SheetReads Reads;
  bool Busy = false;
};

class WorkspaceInUse {
 public:
  WorkspaceInUse() {
    thread_local ReturnWorkspace kept;
    if (kept.Busy) {
      own_ = std::make_unique<ReturnWorkspace>();
      space_ = own_.get();
    } else {
      space_ = &kept;
    }
    space_->Busy = true;
  }
  ~WorkspaceInUse() { space_->Busy = false; }
  WorkspaceInUse(const WorkspaceInUse&) = delete;
  WorkspaceInUse& operator=(const WorkspaceInUse&) = delete;
  ReturnWorkspace& operator*() const { return *space_; }

 private:
  std::unique_ptr<ReturnWorkspace> own_;
  ReturnWorkspace* space_ = nullptr;
};

}  // namespace

ComputeOrder OrderOfComputation(const std::vector<FormIndex>& forms) {
  ComputeOrder order;
  const FormEntry& form1040 = CatalogueEntry(kForm1040Slot);
  for (const FormEntry* entry : FormTable()) {
    const FormIndex slot = entry->Slot;
    if (slot == kForm1040Slot || !entry->InReturn) continue;
    if (std::find(forms.begin(), forms.end(), slot) == forms.end()) continue;
    (ReadsAnyOf(*entry, form1040.PostsCommon) ? order.After : order.Before).push_back(slot);
  }
  order.Before = OrderedByPosts(order.Before);
  order.After = OrderedByPosts(order.After);
  return order;
}

bool HoldsAFigure(const ReturnFile& form) {
  const SheetRecord sheet = SheetOfBytes(form.Slot, form.Bytes);
  const std::string stem = WithoutTrailingBlanks(CatalogueEntry(form.Slot).FileStem);
  const SheetRecord blank = SheetOfBytes(form.Slot, SuppliedFileBytes("M" + stem + kSuppliedExtension));
  const LineFlagWords flags = TemplateFlagsOf(form.TemplateBytes);
  for (int n = 1; n <= sheet.LineCount; ++n) {
    if (IsTextRecord(form.Slot, n)) continue;
    const FormLine& line = sheet.Lines[n];
    const int16_t flag = flags[static_cast<size_t>(n)];
    if ((flag & AmountChangeable) && line.Amount != 0 && std::isfinite(line.Amount)) return true;
    if (!(flag & (AmountChangeable | DescriptionChangeable))) continue;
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

std::string FormTitle(FormIndex form) {
  return form == kCommonFileSlot ? "Common File" : WithoutTrailingBlanks(FormName(form));
}

const ReturnFile& ReturnInMemory::FileOf(FormIndex slot) const {
  for (const ReturnFile& f : Forms)
    if (f.Slot == slot) return f;
  return Common;
}

double ComputedForm::AmountOf(int line) const {
  // Records from the END record on are no lines of the sheet, a line
  // without a description holds no amount, and the bytes hold every line
  // before the END record whole: the sheet of the bytes reads all so.
  if (line < 1 || line > Sheet.LineCount || IsTextRecord(Slot, line)) return 0;
  return Sheet.Lines[line].Amount;
}

const ComputedForm* ComputedReturn::FormOf(FormIndex slot) const {
  for (const ComputedForm& f : Forms)
    if (f.Slot == slot) return &f;
  return nullptr;
}

ComputedReturn ComputeWholeReturn(const ReturnInMemory& whole, int maxRounds, ComputeBy by) {
  ComputedReturn result;
  ComputeWholeReturn(whole, result, maxRounds, by, FormBytes::Built);
  return result;
}

namespace {

// Reads the return's forms into the workspace's forms in work, each once as
// given; the calculations work on a copy of that sheet, the listings on the
// bytes. Gives the forms' slots in the return's order.
std::vector<FormIndex> LoadForms(const ReturnInMemory& whole, bool byCalculations, ReturnWorkspace& kept,
                                 std::span<FormInWork> forms) {
  std::vector<FormIndex> slots;
  slots.reserve(whole.Forms.size());
  for (size_t i = 0; i < whole.Forms.size(); ++i) {
    const ReturnFile& f = whole.Forms[i];
    FormInWork& form = forms[i];
    form.Given = &f;
    kept.Reads.Read(f.Slot, f.Bytes, kFormSheetLines, form.GivenSheet);
    // The listings work on the bytes; the calculations build them anew.
    if (!byCalculations) form.Bytes = f.Bytes;
    form.Notices.clear();
    if (byCalculations) form.Sheet = form.GivenSheet;
    slots.push_back(f.Slot);
  }
  return slots;
}

// The forms before Form 1040 once, then round by round the forms after it
// and Form 1040, until the Common File amounts stop moving or maxRounds
// rounds have passed.
template <typename Compute>
void RunRounds(const ComputeOrder& order, Compute compute, const SheetRecord& common, int maxRounds,
               ComputedReturn& result) {
  result.Rounds = 0;
  result.Settled = false;
  result.Moving.clear();
  for (FormIndex slot : order.Before) compute(slot);
  compute(kForm1040Slot);
  while (result.Rounds < maxRounds) {
    const CommonAmounts start = AmountsOf(common);
    ++result.Rounds;
    for (FormIndex slot : order.After) compute(slot);
    compute(kForm1040Slot);
    const CommonAmounts now = AmountsOf(common);
    result.Moving.clear();
    for (int n = 1; n <= kCommonFileLines; ++n) {
      const size_t i = static_cast<size_t>(n);
      if (!SameAmount(start[i], now[i])) result.Moving.push_back({n, "", start[i], now[i]});
    }
    if (result.Moving.empty()) {
      result.Settled = true;
      break;
    }
  }
}

// One computed form for each form in work and one for the Common File, the
// result's own kept from the return before (and the spare ones).
void SizeResultForms(size_t count, ReturnWorkspace& kept, ComputedReturn& result) {
  while (result.Forms.size() > count) {
    kept.SpareForms.push_back(std::move(result.Forms.back()));
    result.Forms.pop_back();
  }
  while (result.Forms.size() < count) {
    if (kept.SpareForms.empty()) {
      result.Forms.emplace_back();
    } else {
      result.Forms.push_back(std::move(kept.SpareForms.back()));
      kept.SpareForms.pop_back();
    }
  }
}

// The result's forms: each form's bytes (unless they are not needed), its
// final sheet as a later Read would read it, and the lines that changed;
// then the Common File's.
void FinishForms(const ReturnInMemory& whole, std::span<FormInWork> forms, const SheetRecord& common,
                 bool byCalculations, FormBytes bytes, ReturnWorkspace& kept, ComputedReturn& result) {
  // Without the bytes the final sheets are read back from the sheets the
  // calculations left, as a Read of their bytes would read them.
  const bool readBack = byCalculations && bytes == FormBytes::NotNeeded;
  if (byCalculations && !readBack)
    for (FormInWork& f : forms)
      NamingTooLargeAmounts(f.Given->Slot, f.Sheet,
                            [&] { BuildSheetRecordsInto(f.Given->Slot, f.Sheet, f.Given->Bytes, f.Bytes); });
  SizeResultForms(forms.size() + 1, kept, result);
  // A form's final sheet is read from its final bytes, as a later Read
  // would read it.
  auto finish = [&](ComputedForm& done, FormIndex slot, const SheetRecord& given) {
    done.Slot = slot;
    kept.Reads.Read(slot, done.Bytes, kFormSheetLines, done.Sheet);
    done.Changed = ChangedLines(slot, given, done.Sheet);
  };
  for (size_t i = 0; i < forms.size(); ++i) {
    ComputedForm& done = result.Forms[i];
    FormInWork& form = forms[i];
    const FormIndex slot = form.Given->Slot;
    if (readBack && form.Sheet.Capacity == kFormSheetLines) {
      done.Slot = slot;
      done.Bytes.clear();
      NamingTooLargeAmounts(slot, form.Sheet, [&] { ReadBackSheet(slot, form.Sheet, done.Sheet); });
      done.Changed = ChangedLines(slot, form.GivenSheet, done.Sheet);
      continue;
    }
    if (readBack)
      NamingTooLargeAmounts(slot, form.Sheet,
                            [&] { BuildSheetRecordsInto(slot, form.Sheet, form.Given->Bytes, form.Bytes); });
    // The form's bytes are not used again this return: their storage is
    // traded, not copied.
    done.Bytes.swap(form.Bytes);
    finish(done, slot, form.GivenSheet);
  }
  ComputedForm& commonDone = result.Forms.back();
  NamingTooLargeAmounts(kCommonFileSlot, common,
                        [&] { BuildSheetRecordsInto(kCommonFileSlot, common, whole.Common.Bytes, commonDone.Bytes); });
  // The Common File's lines are compared as a form's sheet holds them.
  kept.Reads.Read(kCommonFileSlot, whole.Common.Bytes, kFormSheetLines, kept.GivenCommon);
  finish(commonDone, kCommonFileSlot, kept.GivenCommon);
}

}  // namespace

void ComputeWholeReturn(const ReturnInMemory& whole, ComputedReturn& result, int maxRounds, ComputeBy by,
                        FormBytes bytes) {
  bool byCalculations = by == ComputeBy::Calculations;
  for (const ReturnFile& f : whole.Forms)
    byCalculations = byCalculations && CatalogueEntry(f.Slot).Calculate != nullptr;
  const WorkspaceInUse workspace;
  ReturnWorkspace& kept = *workspace;

  // The listings work on the run's Common File; the calculations on the
  // return's own.
  SheetRecord& common = byCalculations ? kept.Common : CommonFile;
  if (byCalculations) {
    kept.Reads.Read(kCommonFileSlot, whole.Common.Bytes, kCommonFileLines, common);
  } else {
    LoadSheetRecords(kCommonFileSlot, whole.Common.Bytes, common);
    FilesInUse.CommonFileStem = CatalogueEntry(kCommonFileSlot).FileStem;
    FilesInUse.CommonFileExtension = whole.Extension;
  }

  if (kept.Forms.size() < whole.Forms.size()) kept.Forms.resize(whole.Forms.size());
  const std::span<FormInWork> forms(kept.Forms.data(), whole.Forms.size());
  const std::vector<FormIndex> slots = LoadForms(whole, byCalculations, kept, forms);
  auto formOf = [forms](FormIndex slot) -> FormInWork& {
    for (FormInWork& f : forms)
      if (f.Given->Slot == slot) return f;
    return forms.front();
  };
  const DateTime started = Con().Now();
  // Every form of the return is stamped with the time it was begun.
  const std::string date = ListingDateOf(started);
  const std::string stamp = date + " " + ListingTimeOf(started);
  auto compute = [&](FormIndex slot) {
    FormInWork& form = formOf(slot);
    // Each calculation is handed the forms of the return: Form 1040 takes
    // the figures of the worksheets among them whatever they are.
    if (byCalculations)
      NamingTooLargeAmounts(slot, form.Sheet,
                            [&] { CalculateReturnForm(form, common, slots, whole.Extension, date, stamp); });
    else
      ListReturnForm(form, slots, whole.Extension);
  };

  // What a form outside the return would post counts as 0.
  for (const FormEntry* entry : FormTable())
    if (entry->InReturn && std::find(slots.begin(), slots.end(), entry->Slot) == slots.end())
      for (int amount : entry->PostsCommon) common.Lines[amount].Amount = 0;

  RunRounds(OrderOfComputation(slots), compute, common, maxRounds, result);
  FinishForms(whole, forms, common, byCalculations, bytes, kept, result);
  result.Figures = KeyFiguresOf(result.Forms[static_cast<size_t>(&formOf(kForm1040Slot) - forms.data())].Sheet);
  WarningsOf(forms, result.Forms, common, result.Warnings);
}

std::vector<FormIndex> FormsReadingChanged(FormIndex listed, const std::array<bool, kCommonFileLines + 1>& changed) {
  std::vector<FormIndex> readers;
  for (FormIndex form = 1; form <= kFormSlots; ++form) {
    if (form == listed) continue;
    for (int amount : CatalogueEntry(form).ReadsCommon)
      if (amount >= 1 && amount <= kCommonFileLines && changed[static_cast<size_t>(amount)]) {
        readers.push_back(form);
        break;
      }
  }
  return readers;
}

}  // namespace qb
