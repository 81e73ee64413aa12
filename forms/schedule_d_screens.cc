// Schedule D on the screen and the printer: the listing handler (the name
// heading at the title record, the column headings before each part's rows,
// the two-column lines and the composed line 25c) and the change handler
// with the entry screen of the transaction rows.
#include <string>

#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "editor/listing.h"
#include "forms/schedule_d.h"
#include "forms/schedule_d_lines.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_d;

namespace {

// Each part is entered from its rows to its line with both columns (lines 4
// and 12); the two lines between have a gain column only.
constexpr int kLastShortEntryLine = kShortPartnershipsLine4;
constexpr int kLastLongEntryLine = kLongPartnershipsLine12;

// The column headings written above the first row of each part.
constexpr const char* kHeadingTop = "(a)Descrpion (b)Date  ";
constexpr const char* kHeadingTopRest = "(c)Date  (d)Sale  (e)Cost     (f)Loss     (g)Gain";
constexpr const char* kHeadingBottom = "   Property     Acqd     Sold     Price    Price";

// The fields of a transaction row: prompt, first character (from 1), width.
struct RowField {
  const char* Prompt;
  size_t First;
  size_t Width;
};
constexpr RowField kTextFields[] = {
    {"Col A ", 1, 12}, {"Col B ", 14, 8}, {"Col C ", 23, 8}, {"Col D ", 32, 8}, {"Col E ", 41, 8},
};
constexpr int kAmountWidth = 9;
constexpr int kAmountDecimals = 2;

// Line 25c's figures: first character (from 1) of each 10-character field.
constexpr size_t kFigureWidth = 10;
constexpr size_t kTaxableIncomeAt = 12;
constexpr size_t kNetLossAt = 26;
constexpr size_t kZeroBracketAt = 40;
constexpr size_t kComposedWidth = 49;

bool IsRow(int line) {
  return (line >= kFirstShortRow && line <= kLastShortRow) || (line >= kFirstLongRow && line <= kLastLongRow);
}
bool IsTwoColumnLine(int line) { return line == kShortPartnershipsLine4 || line == kLongPartnershipsLine12; }
bool IsTotalsLine(int line) { return line == kShortTotalsLine5 || line == kLongTotalsLine13; }
bool IsEntryLine(int line) {
  return (line >= kFirstShortRow && line <= kLastShortEntryLine) ||
         (line >= kFirstLongRow && line <= kLastLongEntryLine);
}

// The prompt of a column on a row of its own; the field opens after it.
void Prompt(const char* text) {
  ScreenEndLine();
  ScreenPrint(text);
}

// Asks the columns of the line in their order; false when the user left a
// prompt with Esc (the answers before it are already stored).
bool AskColumns(int line) {
  FormLine& l = SheetLine(line);
  if (IsRow(line)) {
    for (const RowField& field : kTextFields) {
      l.Description = FixedWidth(l.Description, kDescriptionSize);
      Prompt(field.Prompt);
      EditResult answer = EditText(l.Description.substr(field.First - 1, field.Width), static_cast<int>(field.Width));
      if (answer.escaped) return false;
      l.Description.replace(field.First - 1, field.Width, FixedWidth(answer.text, field.Width));
    }
  }
  if (IsRow(line) || IsTwoColumnLine(line)) {
    Prompt("Col F ");
    EditResult answer = EditNumber(SecondColumnOf(l.Description), kAmountWidth, kAmountDecimals);
    if (answer.escaped) return false;
    l.Description = WithSecondColumn(FixedWidth(l.Description, kDescriptionSize), answer.number);
  }
  Prompt("Col G ");
  EditResult answer = EditLineAmount(l.Amount);
  if (answer.escaped) return false;
  l.Amount = answer.number;
  return true;
}

}  // namespace

std::string ComposedLine25cText(const FormWork& work) {
  std::string& text = work.Line(kZeroBracketStorage).Description;
  text = FixedWidth(work.Line(kTaxableIncomeAsAdjustedLine25c).Description, kDescriptionSize);
  auto put = [&text](size_t first, double value) {
    text.replace(first - 1, kFigureWidth, RightJustified(FormatAmount(value, 2), kFigureWidth));
  };
  put(kTaxableIncomeAt, work[kIncomeWithoutCapitalResultStorage]);
  put(kNetLossAt, work[kNetGainLine20]);
  ZeroBracketAmount(work);
  put(kZeroBracketAt, work[kZeroBracketStorage]);
  return text.substr(0, kComposedWidth);
}

ListingStep ScheduleDListing(int& line) {
  if (line == 1) {
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (line == kFirstShortRow || line == kFirstLongRow) {
    const std::string start = OutputSettings.Margin + ListingState.LineLabel;
    OutputLine(start + kHeadingTop + kHeadingTopRest);
    OutputLine(start + kHeadingBottom);
    ListingState.PageLines += 2;
  }
  if (line == kElectionOutBoxLine37) return ListingStep::ShowCheckBox;
  if (IsRow(line) || IsTwoColumnLine(line) || IsTotalsLine(line)) {
    PrintTwoAmountLine(line);
    return ListingStep::AlreadyShown;
  }
  if (line == kTaxableIncomeAsAdjustedLine25c) {
    const std::string text = ComposedLine25cText(WorkInMemory());
    OutputLine(OutputSettings.Margin + ListingState.LineLabel + text + MaskAmount(SheetLine(line).Amount));
    return ListingStep::AlreadyShown;
  }
  return ListingStep::ShowByFlags;
}

ChangeStep EnterScheduleDLine(int line) {
  PrintTwoAmountLine(line);
  AskColumns(line);
  PrintTwoAmountLine(line);
  return ChangeStep::ChangeFinished;
}

ChangeStep ScheduleDChange(int line) {
  if (line == kElectionOutBoxLine37) return ChangeStep::ChangeCheckBox;
  if (IsEntryLine(line)) return EnterScheduleDLine(line);
  return ChangeStep::ChangeByFlags;
}

}  // namespace qb
