// The Process command: lists the current form line by line through its
// listing handler, pages printed output, lets the user pause or cancel, and
// stamps the form as processed; and the line display routines.
#include "editor/listing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/services.h"
#include "core/state.h"
#include "editor/line_change.h"
#include "editor/listing_end.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "platform/devices.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/steps.h"

namespace qb {

namespace {

constexpr int kSideFormMargin = 7;
constexpr int kSideFormFirstPageLines = 4;

constexpr int kShortDescriptionWidth = 48;
constexpr int kTwoAmountTextWidth = 48;
constexpr int kThreeAmountTextWidth = 26;

constexpr int kStampIndent = 9;

// The line of the current sheet; a line outside the sheet reads as an empty
// line, so that no handler's line number can reach past the sheet.
const FormLine& SheetLine(const SheetRecord& sheet, int line) {
  static const FormLine kNoLine;
  if (line < 0 || line > kFormSheetLines || line > sheet.Capacity) return kNoLine;
  return sheet.Lines[line];
}

const FormLine& CurrentLine(int line) { return SheetLine(CurrentSheet(), line); }

int16_t FlagsOf(int line) { return (line >= 0 && line <= kFormSheetLines) ? Flags[line] : 0; }

void NoteDateAndTime() {
  const DateTime now = Con().Now();
  ListingState.ListingDate = ListingDateOf(now);
  ListingState.ListingTime = ListingTimeOf(now);
}

// Fills the rest of the page with empty lines: one, then PageLength -
// PageLines more.
void FillPage() {
  OutputEndLine();
  for (int n = ListingState.PageLength - ListingState.PageLines; n > 0; --n) OutputEndLine();
}

// How a listing left its line loop.
enum class LoopEnd {
  Completed,     // all lines listed: stamp, page foot
  Cancelled,     // Esc at the key check: no stamp
  StoppedEarly,  // a forced early end of the form's entry: no stamp, no foot
  Ended,         // a handler or a header question ended the listing itself
};

// Forced page breaks and the early end, by the form's entry and the line
// just shown.
enum class ForcedAction { None, Break, Stop };

ForcedAction ForcedActionAfter(const FormEntry& form, int line) {
  const InLayout layout = OutputSettings.IrsFormat ? InLayout::Irs : InLayout::Work;
  for (const ForcedBreak& rule : form.ForcedBreaks) {
    if (rule.Line != line || (rule.Layout != InLayout::Both && rule.Layout != layout)) continue;
    if (rule.StopListing) return ForcedAction::Stop;
    if (rule.PageLinesBefore != 0) ListingState.PageLines = rule.PageLinesBefore;
    return ForcedAction::Break;
  }
  return ForcedAction::None;
}

// The standard display of a line by its listing step and the bits noted.
void ShowLine(ListingStep step, int line, int16_t bits) {
  const double amount = CurrentLine(line).Amount;
  switch (step) {
    case ListingStep::ShowYesNoBox:
      PrintLine(line, false);
      OutputLine(amount != 0 ? kYesBox : kNoBox);
      break;
    case ListingStep::ShowCheckBox:
      PrintLine(line, false);
      OutputLine(amount != 0 ? kCheckedBox : kUncheckedBox);
      break;
    default:
      if (bits & ShortDescription) {
        PrintLineText(line, kShortDescriptionWidth);
        PrintAmount(line);
      } else if (bits & TextOnly) {
        PrintLine(line, false);
        OutputEndLine();
      } else {
        PrintLine(line, true);
      }
      break;
  }
}

// The form's calculation on the form sheet and the Common File in memory,
// with what the listing shows in its course.
void CalculateForm(FormIndex form, std::span<const FormIndex> wholeReturn) {
  if (form < 1 || form > kFormSlots) return;
  const FormEntry& entry = CatalogueEntry(form);
  if (entry.Calculate == nullptr) return;
  FormWork work = WorkInMemory();
  work.WholeReturn = wholeReturn;
  work.ListingPart = entry.ListedWithinCalculation;
  entry.Calculate(work);
}

// Every line of the sheet: the handler, the display, line counting and
// paging on the printer, the key check and the empty line after.
LoopEnd ListLines(std::span<const FormIndex> wholeReturn) {
  const FormIndex form = Shell.CurrentForm;
  SheetRecord& sheet = CurrentSheet();
  const int count = std::min({sheet.LineCount, sheet.Capacity, kFormSheetLines});

  for (int i = 1; i <= count; ++i) {
    MakeLineLabel(i);
    int16_t bits = FlagsOf(i);
    ListingStep step;
    if (HoldsNoAmount(sheet, i)) {
      sheet.Lines[i].Amount = 0;
      if (OutputSettings.WorkFormat) {
        OutputLine(OutputSettings.Margin + ListingState.LineLabel);
      } else {
        OutputEndLine();
      }
      step = ListingStep::AlreadyShown;
    } else {
      const int shown = i;
      if (i == 1) CalculateForm(form, wholeReturn);
      step = RunListingHandler(form, i);
      // A handler may move the listing on past lines it showed, never back.
      if (i < shown) i = shown;
    }

    // Where the line goes on after its display.
    enum class Next { Count, PageTest, KeyCheck } next = Next::Count;
    switch (step) {
      case ListingStep::ShowByFlags:
      case ListingStep::ShowYesNoBox:
      case ListingStep::ShowCheckBox:
        ShowLine(step, i, bits);
        break;
      case ListingStep::AlreadyShown:
        break;
      case ListingStep::CheckPageOnly:
        next = Next::PageTest;
        break;
      case ListingStep::CheckKeysOnly:
        next = Next::KeyCheck;
        break;
      case ListingStep::SkipLine:
        continue;
      case ListingStep::ListingEnded:
        return LoopEnd::Ended;
    }

    // Lines are counted on the printer only; the display is not paged.
    if (next == Next::Count) {
      if (!OutputSettings.ToPrinter) {
        next = Next::KeyCheck;
      } else {
        ++ListingState.PageLines;
        switch (ForcedActionAfter(CatalogueEntry(form), i)) {
          case ForcedAction::Stop:
            return LoopEnd::StoppedEarly;
          case ForcedAction::Break:
            if (ForcedPageBreak() == PageResult::ListingEnded) return LoopEnd::Ended;
            continue;
          case ForcedAction::None:
            next = Next::PageTest;
            break;
        }
      }
    }

    if (next == Next::PageTest) {
      if (ListingState.PageLines > ListingState.PageLength) {
        if (PageBreak() == PageResult::ListingEnded) return LoopEnd::Ended;
        if (i >= count) return LoopEnd::Completed;
      }
    }

    if (PollScrollControl() == ScrollControl::Cancel) return LoopEnd::Cancelled;

    if (bits & BlankAfter) {
      OutputEndLine();
      ++ListingState.PageLines;
    }
  }
  return LoopEnd::Completed;
}

// The processing stamp of forms 1 to 13 in Common File line 30 + form.
void StoreProcessingStamp(FormIndex form) {
  StampProcessedForm(CommonFile, form, FilesInUse.FormFileStem, FilesInUse.FormFileExtension,
                     ListingState.ListingDate + " " + ListingState.ListingTime);
}

// The end of a complete listing: the stamp, the list of stamps of a work
// copy whose entry asks for it, or the page foot on the printer.
void EndOfListing(FormIndex form) {
  StoreProcessingStamp(form);
  const FormEntry& entry = CatalogueEntry(form);
  if (entry.EndsWithStamps && !OutputSettings.IrsFormat) {
    OutputEndLine();
    for (int line = kCommonFirstStampLine; line <= kCommonLastStampLine; ++line) {
      const std::string& stamp = CommonDescription(line);
      const std::string marks = stamp.size() > 4 ? stamp.substr(4, 9) : "";
      if (marks.find_first_not_of(' ') == std::string::npos) continue;
      OutputLine(std::string(kStampIndent, ' ') + stamp);
    }
    return;
  }
  if (OutputSettings.ToPrinter && !entry.ReadOnly) {
    FillPage();
    OutputLine(OutputSettings.Margin + kPageFootNotice);
    OutputLine(OutputSettings.Margin + kVersionMark);
  }
}

enum class ListingOutcome { Done, StartOver };

ListingOutcome RunListing(std::span<const FormIndex> wholeReturn) {
  const FormIndex form = Shell.CurrentForm;
  const ListingLookBack lookBack;
  CloseOutputChannel();
  ListingState.PageNumber = 1;
  if (AskOutputSettings()) return ListingOutcome::Done;

  OpenOutputChannel(OutputSettings.Device);
  try {
    NoteDateAndTime();

    if (CatalogueEntry(form).ReadOnly) {
      OutputSettings.IrsFormat = true;
      OutputSettings.Margin = std::string(kSideFormMargin, ' ');
      PrintTitleLineHeader();
      ListingState.PageLines = kSideFormFirstPageLines;
    } else {
      switch (PrintPageHeader()) {
        case HeaderResult::Printed:
          break;
        case HeaderResult::StartOver:
          CloseOutputChannel();
          return ListingOutcome::StartOver;
        case HeaderResult::EndListing:
          CloseOutputChannel();
          return ListingOutcome::Done;
      }
    }

    ListingState.PageLength = CatalogueEntry(form).PageLength;
    ShowScrollHint();

    switch (ListLines(wholeReturn)) {
      case LoopEnd::Completed:
        EndOfListing(form);
        break;
      case LoopEnd::Cancelled:
      case LoopEnd::StoppedEarly:
        break;
      case LoopEnd::Ended:
        CloseOutputChannel();
        return ListingOutcome::Done;
    }

    if (OutputSettings.ToPrinter) OutputFormFeed();
    CloseOutputChannel();
  } catch (...) {
    // A printer failure (or any other way out) never leaves the printer open.
    CloseOutputChannelQuietly();
    throw;
  }
  FinalListingPrompt(OutputSettings.ToPrinter);
  return ListingOutcome::Done;
}

}  // namespace

void ListForm(std::span<const FormIndex> wholeReturn) {
  const FormIndex form = Shell.CurrentForm;
  while (RunListing(wholeReturn) == ListingOutcome::StartOver) {
  }
  if (form >= 1 && form <= kFormSlots) ListingState.ListedInRun[static_cast<size_t>(form)] = true;
}

void MakeLineLabel(int line) {
  if (OutputSettings.ToPrinter && OutputSettings.IrsFormat) {
    ListingState.LineLabel.clear();
    return;
  }
  char number[8];
  std::snprintf(number, sizeof number, "%3d", std::clamp(line, -99, 999));
  ListingState.LineLabel = std::string(" ") + LineLetter(line) + number;
}

void PrintLine(int line, bool withAmount) {
  MakeLineLabel(line);
  const FormLine& l = CurrentLine(line);
  OutputText(OutputSettings.Margin + ListingState.LineLabel + l.Description);
  if (withAmount) OutputLine(MaskAmount(l.Amount) + " ");
}

void PrintLineText(int line, int width) {
  MakeLineLabel(line);
  OutputText(OutputSettings.Margin + ListingState.LineLabel +
             FixedWidth(CurrentLine(line).Description, static_cast<size_t>(std::max(width, 0))));
}

void PrintAmount(int line) { OutputLine(MaskAmount(CurrentLine(line).Amount) + " "); }

void PrintCommonLine(int line) {
  MakeLineLabel(line);
  const FormLine& l = SheetLine(CommonFile, line);
  OutputLine(OutputSettings.Margin + ListingState.LineLabel + l.Description + MaskAmount(l.Amount));
}

void PrintTwoAmountLine(int line) {
  const FormLine& l = CurrentLine(line);
  if (IsBlankDescription(l.Description)) return;
  const double second = SecondColumnOf(l.Description);
  PrintLineText(line, kTwoAmountTextWidth);
  OutputLine(MaskAmount(second) + MaskAmount(l.Amount));
}

void PrintThreeAmountLine(int line, double a1, double a2, double a3, bool withAmount) {
  PrintLineText(line, kThreeAmountTextWidth);
  OutputText(MaskAmountNarrow(a1) + MaskAmountNarrow(a2) + MaskAmountNarrow(a3));
  if (withAmount) PrintAmount(line);
}

PageResult PageBreak() {
  ListingState.PageLines = 0;
  ++ListingState.PageNumber;
  OutputLine(OutputSettings.Margin + std::string(20, ' ') + FormName(Shell.CurrentForm) + " continues on Page" + " " +
             std::to_string(ListingState.PageNumber) + " ");
  OutputLine(OutputSettings.Margin + kPageFootNotice);
  OutputFormFeed();
  if (PrintPageHeader() != HeaderResult::Printed) return PageResult::ListingEnded;
  PrintNameHeading();
  return PageResult::Done;
}

PageResult ForcedPageBreak() {
  FillPage();
  return PageBreak();
}

}  // namespace qb
