// Schedule F's listing and change handlers and the entry screens of its
// resale and inventory tables.
#include "forms/schedule_f_screens.h"

#include <algorithm>
#include <string>

#include "calc/cross_form.h"
#include "calc/description_fields.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "editor/listing.h"
#include "editor/row_entry.h"
#include "forms/schedule_f.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_f;

namespace {

constexpr int kIrsHeadingIndent = 1;
constexpr int kWorkHeadingIndent = 5;

// The parts of the check-box lines in the combined line of the IRS layout.
constexpr size_t kCashBoxShown = 25;
constexpr size_t kAccrualBoxShown = 31;
constexpr size_t kBoxTextShown = 14;

// The fields of the rows.
constexpr int kResaleTextStart = 5;
constexpr int kResaleTextWidth = 43;
constexpr int kKindStart = 5;
constexpr int kKindWidth = 20;
constexpr int kAmountWidth = 9;
constexpr int kAmountDecimals = 2;

bool Within(int line, int first, int last) { return line >= first && line <= last; }

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The two check boxes, marked by the calculation, and the text beside them
// on one line, then an empty line.
void ShowCombinedBoxes() {
  const std::string boxText = PaddedTo(SheetLine(kMethodBoxesText).Description, kDescriptionSize);
  OutputLine(OutputSettings.Margin + " " + FixedWidth(SheetLine(kCashMethodBox).Description, kCashBoxShown) +
             FixedWidth(SheetLine(kAccrualMethodBox).Description, kAccrualBoxShown) +
             boxText.substr(boxText.size() - kBoxTextShown));
  OutputEndLine();
  ++ListingState.PageLines;
}

// How a line after the cash method box is shown, and the box itself in
// work layout.
ListingStep ShowScheduleFLine(int line) {
  const std::string heading = ScheduleFColumnHeading(line, OutputSettings.IrsFormat);
  if (!heading.empty()) {
    OutputLine(OutputSettings.Margin + heading);
    ++ListingState.PageLines;
  }
  if (Within(line, kFirstResaleRowLine1, kResaleTotalsLine2)) {
    PrintTwoAmountLine(line);
    return ListingStep::AlreadyShown;
  }
  if (line == kAtRiskQuestionLine40 || line == kValuationQuestionLine62) return ListingStep::ShowYesNoBox;
  if (Within(line, kFirstInventoryRowLine41, kInventoryTotalsLine44)) {
    ShowPropertyLine(line, PropertyColumnsOf(line), true);
    return ListingStep::AlreadyShown;
  }
  return ListingStep::ShowByFlags;
}

}  // namespace

std::string ScheduleFColumnHeading(int line, bool irsLayout) {
  std::string rest;
  switch (line) {
    case kFirstResaleRowLine1:
      rest = Blanks(18) + "a. Description " + Blanks(15) + "b. " + "Amount " + Blanks(4) + "c. Cost   ";
      break;
    case kFirstRaisedSaleLine4:
      rest = Blanks(20) + "Kind" + Blanks(40) + "Amount ";
      break;
    case kLaborHiredLine15a:
      rest = Blanks(20) + "Items" + Blanks(39) + "Amount ";
      break;
    case kFirstInventoryRowLine41:
      rest = Blanks(6) + "a. " + "Kind" + Blanks(10) + "b. " + "Inventory " + Blanks(3) + "c. Cost   " + "d. Sales" +
             " e. " + "Inventory ";
      break;
    default:
      return std::string();
  }
  return Blanks(irsLayout ? kIrsHeadingIndent : kWorkHeadingIndent) + rest;
}

ListingStep ScheduleFListing(int& line) {
  if (line == 1) {
    if (OutputSettings.IrsFormat) {
      HeadingSuffix.clear();
      ++ListingState.PageLines;
    } else {
      HeadingSuffix = CommonAmount(kCommonScheduleFMethod) == kCashMethod ? " Cash" : " Accrual";
    }
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (line == kCashMethodBox && OutputSettings.IrsFormat) {
    ShowCombinedBoxes();
    // The accrual box and the boxes' text are in the combined line; the
    // Part I heading follows in the same step, shown with the display bits
    // of the cash method box.
    if (FormSheet.LineCount < kPartIHeading) {
      line = std::max(line, FormSheet.LineCount);
      return ListingStep::AlreadyShown;
    }
    line = kPartIHeading;
  }
  return ShowScheduleFLine(line);
}

ChangeStep ScheduleFChange(int line) {
  if (line == kCashMethodBox || line == kAccrualMethodBox) return ChangeStep::ChangeCheckBox;
  if (line == kAtRiskQuestionLine40 || line == kValuationQuestionLine62) return ChangeStep::ChangeYesNo;
  // The net results stay cleared until the next listing computes them.
  SheetLine(kCashNetProfitLine39).Amount = 0;
  SheetLine(kAccrualNetProfitLine61).Amount = 0;
  if (Within(line, kFirstResaleRowLine1, kLastResaleRowLine1)) return EnterResaleRow(line);
  if (Within(line, kFirstInventoryRowLine41, kLastInventoryRowLine43)) return EnterInventoryRow(line);
  return ChangeStep::ChangeByFlags;
}

ChangeStep EnterResaleRow(int line) {
  PrintTwoAmountLine(line);
  // The description is kept whatever key ended its entry.
  const EditResult text = AskDescriptionField(line, "a. Description ", kResaleTextStart, kResaleTextWidth);
  StoreDescriptionField(line, kResaleTextStart, kResaleTextWidth, text.text);

  std::string& description = SheetLine(line).Description;
  PromptOnOwnRow("b. ");
  ScreenPrint("Amount ");
  const EditResult sales = EditNumber(SecondColumnOf(description), kAmountWidth, kAmountDecimals);
  if (sales.escaped) return ChangeStep::AskLineAgain;
  description = WithSecondColumn(description, sales.number);

  PromptOnOwnRow("c. Cost   ");
  const EditResult cost = EditLineAmount(SheetLine(line).Amount);
  if (cost.escaped) return ChangeStep::AskLineAgain;
  SheetLine(line).Amount = cost.number;
  PrintTwoAmountLine(line);
  return ChangeStep::ChangeFinished;
}

ChangeStep EnterInventoryRow(int line) {
  ShowPropertyLine(line, PropertyColumnsOf(line), true);
  // Esc stops none of the entries: whatever each gives is stored.
  if (Flags[line] & DescriptionChangeable) {
    const EditResult kind = AskDescriptionField(line, "Col A ", kKindStart, kKindWidth);
    StoreDescriptionField(line, kKindStart, kKindWidth, kind.text);
  }
  const bool salesOnly = line == kSalesOnlyRowLine42;
  struct Column {
    const char* Prompt;
    int Index;
  };
  const Column columns[] = {{"Col B ", 0}, {"Col C ", 1}, {"Col D ", 2}};
  for (const Column& column : columns) {
    if (salesOnly && column.Index != 2) continue;
    const EditResult answer = AskRowAmount(column.Prompt, PropertyColumnOf(line, column.Index));
    PutPropertyColumn(line, column.Index, answer.number);
  }
  if (salesOnly) {
    SheetLine(line).Amount = 0;
  } else {
    PromptOnOwnRow("Col E ");
    SheetLine(line).Amount = EditLineAmount(SheetLine(line).Amount).number;
  }
  ShowPropertyLine(line, PropertyColumnsOf(line), true);
  return ChangeStep::ChangeFinished;
}

}  // namespace qb
