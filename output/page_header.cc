// Page headers of the listings, in work and in IRS layout.
#include "output/page_header.h"

#include <string>

#include "calc/tax_questions.h"
#include "editor/listing.h"
#include "output/output_settings.h"
#include "shell/state.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr size_t kTitleLength = 67;
constexpr size_t kTitleFirstPart = 54;
constexpr size_t kTitleSecondPart = 13;

std::string PageNumberText() {
  std::string text(1, ' ');
  text += std::to_string(ListingState.PageNumber);
  text += ' ';
  return text;
}

std::string Padded(std::string text, size_t length) {
  if (text.size() < length) text.resize(length, ' ');
  return text;
}

}  // namespace

std::string AttachmentText() {
  const FormIndex form = Shell.CurrentForm;
  int sequence = (form >= 1 && form <= kFormSlots) ? FormCatalogue[form].SequenceNumber : 0;
  sequence = ((sequence % 100) + 100) % 100;
  std::string digits = std::to_string(sequence + 100).substr(1);
  return "1984 * " + digits;
}

std::string FormTitleLine() {
  if (Shell.CurrentForm == kCommonFileSlot) {
    std::string title(68, ' ');
    title.replace(27, 11, "Common File");
    return title;
  }
  return FormSheet.Lines[1].Description;
}

void PrintTitleLineHeader() {
  OutputText(OutputSettings.Margin);
  OutputText(FormTitleLine());
  if (!OutputSettings.IrsFormat) OutputText(" Page" + PageNumberText());
  OutputEndLine();
  OutputEndLine();
}

void PrintIrsTitleLines() {
  if (Shell.CurrentForm == kOrderFormSlot) {
    OutputEndLine();
    return;
  }
  const std::string title = Padded(FormTitleLine(), kTitleLength);
  OutputLine(OutputSettings.Margin + title.substr(0, kTitleFirstPart) + std::string(6, ' ') +
             AttachmentText());
  OutputLine(OutputSettings.Margin + "(Form 1040)" + std::string(39, ' ') +
             title.substr(kTitleFirstPart, kTitleSecondPart) + " Page" + PageNumberText());
  OutputEndLine();
}

HeaderResult PrintPageHeader() {
  const FormIndex form = Shell.CurrentForm;
  ListingState.PageLines = 3;

  if (form == kForm1040Slot && ListingState.PageNumber == 1) {
    if (AskTaxAdjustment()) return HeaderResult::StartOver;
    // The first page goes onto the pre-printed form: no header at all.
    if (OutputSettings.UsePrintedForm) return HeaderResult::Printed;
  }
  if (form == kScheduleGSlot && AskBypassTaxCalculation()) return HeaderResult::EndListing;

  if (OutputSettings.IrsFormat) {
    if (form == kForm1040Slot) {
      PrintTitleLineHeader();
    } else {
      PrintIrsTitleLines();
    }
    return HeaderResult::Printed;
  }

  OutputLine(OutputSettings.Margin + ListingState.ListingDate + " " + ListingState.ListingTime + " " +
             FilesInUse.FormFileStem + " " + FilesInUse.FormFileExtension + " " +
             FilesInUse.CommonFileStem + " " + FilesInUse.CommonFileExtension + " WORK COPY");

  if (form == kScheduleASlot) {
    PrintIrsTitleLines();
    return HeaderResult::Printed;
  }
  if (form == kForm1040Slot && ListingState.PageNumber == 2) {
    ListingState.PageLines = 1;
  } else {
    ListingState.PageLines += 1;
  }
  if (form == kForm1040Slot) {
    PrintTitleLineHeader();
  } else {
    PrintIrsTitleLines();
  }
  return HeaderResult::Printed;
}

}  // namespace qb
