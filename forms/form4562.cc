// Form 4562, depreciation and amortization: the totals, the listing with the
// completed column headings, and the entry screens of the expense and asset
// rows, whose descriptions are records of fixed text columns.
#include "forms/form4562.h"

#include "calc/cross_form.h"

#include <string>

#include "calc/shared_rules.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "editor/listing.h"
#include "editor/row_entry.h"
#include "forms/form4562_lines.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace form4562;

namespace {

// A text column of a row's description: its prompt, its first character
// (counted from 1) and its width.
struct TextColumn {
  const char* Prompt;
  size_t First;
  size_t Width;
};

constexpr TextColumn kAssetColumns[] = {
    {"Col A ", 1, 23}, {"Col B ", 25, 8}, {"Col C ", 34, 9}, {"Col D ", 44, 9}, {"Col E ", 54, 5},
};
constexpr TextColumn kExpenseDescription{"Col A ", 1, 48};
constexpr TextColumn kExpenseCost{"Col B ", 50, 9};
constexpr const char* kAmountPrompt[] = {"Col C ", "Col F "};

// The headings are cut to this many characters, and the suffix follows.
constexpr size_t kHeadingWidth = 54;
constexpr int kColumnHeadings[] = {kExpenseHeading, kDepreciationHeading, kAmortizationHeading};

constexpr const char* kMissingDescription = "ENTER A DESCRIPTION";

// The description made a full 59 characters, so that every column lies
// inside it.
std::string& FullDescription(int line) {
  std::string& description = SheetLine(line).Description;
  if (description.size() < kDescriptionSize) description.resize(kDescriptionSize, ' ');
  return description;
}

// One text column: the prompt at the start of a row and the column's text
// to edit; the answer, left-justified and blank padded to the width, goes
// into its characters at once. Returns false on Esc.
bool EnterTextColumn(int line, const TextColumn& column) {
  ScreenEndLine();
  ScreenPrint(column.Prompt);
  EditResult answer =
      EditText(FullDescription(line).substr(column.First - 1, column.Width), static_cast<int>(column.Width));
  if (answer.escaped) return false;
  FullDescription(line).replace(column.First - 1, column.Width,
                                FixedWidth(FieldText(static_cast<int>(column.First), answer.text), column.Width));
  return true;
}

// The row's amount. Returns false on Esc, when the amount stays as it was.
bool EnterRowAmount(int line, const char* prompt) {
  ScreenEndLine();
  ScreenPrint(prompt);
  EditResult answer = EditLineAmount(SheetLine(line).Amount);
  if (answer.escaped) return false;
  SheetLine(line).Amount = answer.number;
  return true;
}

// A row whose text was left blank lists as an empty line, which drops its
// amount: the user is told, and the amount is kept all the same.
bool MissingDescription(int line) { return IsEmptyLine(line) && SheetLine(line).Amount != 0; }

// The text that completes a heading line in the listing.
const char* ColumnHeadingSuffix(int line) {
  switch (line) {
    case kExpenseHeading:
      return "st  C. Exp Ded'tn";
    case kDepreciationHeading:
      return " Met'd F Deduct'n";
    case kAmortizationHeading:
      return " P/Pct F Amort'tn";
    default:
      return "";
  }
}

// Cuts each column heading to the width its listing completes with the
// suffix; the cut stays in the sheet and is written with the form. A
// heading without a description is left as the listing leaves it.
void CutColumnHeadings(const FormWork& work) {
  for (int line : kColumnHeadings) {
    std::string& description = work.Line(line).Description;
    if (!HoldsNoAmount(work.Sheet, line)) description = FixedWidth(description, kHeadingWidth);
  }
}

}  // namespace

void ComputeForm4562(const FormWork& work) {
  CutColumnHeadings(work);
  work[kTotalLine13] = 0;
  double& expense = work[kExpenseTotalLine2];
  SumLines(work, kExpenseTotalLine2, kFirstExpenseRow, kLastExpenseRow);
  if (ShownCents(expense) > kExpenseDeductionLimit) expense = kExpenseDeductionLimit;
  // The limited expense deduction and every depreciation line after it.
  SumLines(work, kTotalLine13, kExpenseTotalLine2, kOtherDepreciationLine12);
  SumLines(work, kAmortizationTotalLine15, kFirstAmortizationRow, kLastAmortizationRow);
}

ListingStep Form4562Listing(int& line) {
  switch (line) {
    case 1:
      PrintNameHeading();
      return ListingStep::SkipLine;
    case kExpenseHeading:
    case kDepreciationHeading:
    case kAmortizationHeading:
      // The calculation has cut the heading to the width the suffix
      // completes.
      PrintLine(line, false);
      OutputLine(ColumnHeadingSuffix(line));
      return ListingStep::AlreadyShown;
    default:
      return ListingStep::ShowByFlags;
  }
}

ChangeStep EnterExpenseRow(int line) {
  PrintLine(line, true);
  if (!EnterTextColumn(line, kExpenseDescription)) return ChangeStep::AskLineAgain;
  if (!EnterTextColumn(line, kExpenseCost)) return ChangeStep::AskLineAgain;
  if (!EnterRowAmount(line, kAmountPrompt[0])) return ChangeStep::AskLineAgain;
  if (MissingDescription(line)) ShowNotice(kMissingDescription);
  PrintLine(line, true);
  return ChangeStep::ChangeFinished;
}

void EnterAssetRow(int line, AssetColumn first) {
  const bool withColumnE = line < kFirstListedPropertyRowLine6 || line > kLastListedPropertyRowLine6;
  for (size_t c = static_cast<size_t>(first); c <= static_cast<size_t>(AssetColumn::E); ++c) {
    if (c == static_cast<size_t>(AssetColumn::E) && !withColumnE) break;
    if (!EnterTextColumn(line, kAssetColumns[c])) return;
  }
  if (EnterRowAmount(line, kAmountPrompt[1]) && MissingDescription(line)) {
    ShowNotice(kMissingDescription);
    Pause();
  }
  SignalInput();
}

ChangeStep Form4562Change(int line) {
  if (line >= kFirstExpenseRow && line <= kLastExpenseRow) return EnterExpenseRow(line);

  AssetColumn first;
  if (line >= kFirstClassRowLine3a && line <= kLastClassRowLine3g) {
    first = AssetColumn::C;
  } else if (line >= kFirstElectionRowLine4 && line <= kLastListedPropertyRowLine6) {
    first = AssetColumn::B;
  } else if (line >= kFirstAmortizationRow && line <= kLastAmortizationRow) {
    first = AssetColumn::A;
  } else {
    return ChangeStep::ChangeByFlags;
  }
  PrintLine(line, true);
  EnterAssetRow(line, first);
  return ChangeStep::AskLineAgain;
}

namespace {

// The rows describe their property or costs in column A.
const NamedAmountLines kForm4562NamedAmounts[] = {
    {{kFirstExpenseRow, kLastExpenseRow}, "a description of the property", "the description"},
    {{kFirstClassRowLine3a, kLastListedPropertyRowLine6}, "the class of the property", "the class"},
    {{kFirstAmortizationRow, kLastAmortizationRow}, "a description of the costs", "the description"},
};

}  // namespace

const FormEntry kForm4562Entry{
    .Slot = kForm4562Slot,
    .Stem = "TX4562",
    .Title = "4  Form 4562",
    .SequenceNumber = 67,
    .Listing = Form4562Listing,
    .Change = Form4562Change,
    .Calculate = ComputeForm4562,
    .NamedAmounts = kForm4562NamedAmounts,
    .InReturn = true,
};

}  // namespace qb
