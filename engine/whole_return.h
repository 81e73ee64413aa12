// The whole-return engine: which forms make a return, the order they are
// computed in, the rounds until the Common File amounts settle, what each
// form's figures became, Form 1040's key figures and the checks across
// forms. The commands and the screen ask it; it reads and writes no drive.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "store/form_store.h"

namespace qb {

// The rounds after which a return that still moves is reported as not
// settling.
constexpr int kComputeRounds = 10;

// The forms listed before the first listing of Form 1040 (those that read
// nothing Form 1040 posts) and the forms listed after it in every round
// (those that do); within each group a form follows the forms of the group
// whose posted amounts it reads, and otherwise keeps the order of the table.
struct ComputeOrder {
  std::vector<FormIndex> Before;
  std::vector<FormIndex> After;
};
ComputeOrder OrderOfComputation(const std::vector<FormIndex>& forms);

// One form of a return in memory: its data file's bytes and its template's.
struct ReturnFile {
  FormIndex Slot = 0;
  std::string Bytes;
  std::string TemplateBytes;
};

// Whether the lines the user enters hold a figure: an amount, or a packed
// amount in a description that the supplied blank form does not hold. A
// form as supplied is no part of the return.
bool HoldsAFigure(const ReturnFile& form);

// A return in memory: the Common File and the forms to compute (Form 1040
// among them), each as read.
struct ReturnInMemory {
  ReturnFile Common;
  std::vector<ReturnFile> Forms;
  // The extension the files were read with, shown in the listings' headers.
  std::string Extension = "M84";

  // The file of a form (the Common File too); the Common File for a form
  // that is not given.
  const ReturnFile& FileOf(FormIndex slot) const;
};

// A line whose amount changed to the cent, with its printed label (empty
// for the Common File).
struct ChangedLine {
  int Line = 0;
  std::string Label;
  double Old = 0;
  double New = 0;
};

// A form as the computation left it: its data file's bytes (when asked
// for), the sheet a Read of them gives, and the lines that changed from
// the bytes given.
struct ComputedForm {
  FormIndex Slot = 0;
  std::string Bytes;
  SheetRecord Sheet;
  std::vector<ChangedLine> Changed;

  // The amount of a line as the form's sheet holds it (0 for a line the
  // bytes do not hold, a text record or a line without a description).
  double AmountOf(int line) const;
};

// One of Form 1040's key figures: its name in the JSON report, its words,
// its line, amount and printed label.
struct KeyFigure {
  const char* Name;
  const char* Words;
  int Line;
  double Amount;
  std::string Label;
};

// A warning about one form, in code page 437 as the screen shows it.
struct ReturnWarning {
  FormIndex Form = 0;
  std::string Text;
};

struct ComputedReturn {
  int Rounds = 0;
  bool Settled = false;
  // The Common File amounts that still moved in the last round.
  std::vector<ChangedLine> Moving;
  // The forms in the order given, then the Common File.
  std::vector<ComputedForm> Forms;
  std::vector<KeyFigure> Figures;
  // The checks across forms, then each form's notices (each once).
  std::vector<ReturnWarning> Warnings;

  const ComputedForm* FormOf(FormIndex slot) const;
};

// The form's name as the reports give it: "Schedule A", "Common File".
std::string FormTitle(FormIndex form);

// How the engine computes each form: by its calculation on the return's own
// sheets (as its listing computes it: the calculation, the amounts of
// lines without a description cleared, the processing stamp), or by the
// listing itself on the run's sheets. A return with a form that has no
// calculation of its own is computed by the listings.
enum class ComputeBy { Calculations, Listings };

// Computes the return in the order of OrderOfComputation, round by round
// until the Common File amounts settle or maxRounds rounds have passed.
// What a form outside the return would post counts as 0. The tax table is
// the run's; the stamps take the time of the run's console. By the
// calculations nothing else of the run is read or written, so that returns
// can be computed side by side; by the listings the run's sheets are left
// as the last listing left them, and the run's printer must discard. An
// amount too large for the number layout raises run error 6 with the
// form, the line and the amount in words.
ComputedReturn ComputeWholeReturn(const ReturnInMemory& whole, int maxRounds = kComputeRounds,
                                  ComputeBy by = ComputeBy::Calculations);
// Whether the result holds each form's data file bytes; without them (by
// the calculations) the Common File's alone are made, and the forms'
// final sheets are the same as with them.
enum class FormBytes { Built, NotNeeded };

// The same into a result kept from an earlier return, whose storage it
// reuses (a batch computes return after return without allocating anew).
void ComputeWholeReturn(const ReturnInMemory& whole, ComputedReturn& result, int maxRounds = kComputeRounds,
                        ComputeBy by = ComputeBy::Calculations, FormBytes bytes = FormBytes::Built);

// The forms other than the one listed that read one of the Common File
// amounts marked changed, in slot order.
std::vector<FormIndex> FormsReadingChanged(FormIndex listed, const std::array<bool, kCommonFileLines + 1>& changed);

}  // namespace qb
