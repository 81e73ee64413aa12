// Page headers of the listings, in work and in IRS layout, and the
// taxpayer's name heading below them.
#include "output/page_header.h"

#include <string>

#include "calc/cross_form.h"
#include "core/fixed_text.h"
#include "core/state.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Prints the top of a listing page through the output channel and records in ListingState how many
// lines it took, so that the listing can go on counting from there. PrintPageHeader first lets the
// form's entry ask its question, then prints either the IRS title or a work copy line followed by
// the title. The name heading comes after it and adds its own lines to the count, which a later
// page header would overwrite.
constexpr size_t kTitleLength = 67;
constexpr size_t kTitleFirstPart = 54;
constexpr size_t kTitleSecondPart = 13;
constexpr int kIrsHeaderLines = 3;
// Name and SSN lie side by side in the Common File description: characters 1 to 41, then 42 to 52.
constexpr size_t kNameSize = 41;
constexpr size_t kSsnSize = 11;

// The blanks on both sides let callers put " Page" directly in front: page 3 gives " Page 3 ".
std::string PageNumberText() {
  std::string text(1, ' ');
  text += std::to_string(ListingState.PageNumber);
  text += ' ';
  return text;
}

// The title of the form on one row or as the two IRS title lines.
void PrintTitle(const FormEntry& form) {
  if (form.HeaderTitle == TitleStyle::TitleLine) {
    PrintTitleLineHeader();
  } else {
    PrintIrsTitleLines();
  }
}

// The Common File line's description padded to the full 59 characters.
std::string CommonLineText(int commonLine) { return PaddedTo(CommonDescription(commonLine), kDescriptionSize); }

}  // namespace

std::string AttachmentText() {
  int sequence = CurrentEntry().SequenceNumber;
  // The remainder of a negative number is negative in C++, so 100 is added before the second
  // remainder: -5 becomes 95.
  sequence = ((sequence % 100) + 100) % 100;
  // Adding 100 and dropping the first digit keeps a leading zero: 7 becomes 107, then "07".
  std::string digits = std::to_string(sequence + 100).substr(1);
  return "1984 * " + digits;
}

std::string FormTitleLine() {
  const char* fixed = CurrentEntry().FixedTitleLine;
  if (fixed != nullptr) return fixed;
  // Without a fixed title the text comes from record 1 of the current form, which must be loaded
  // by then.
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
  if (CurrentEntry().HeaderTitle == TitleStyle::EmptyLine) {
    OutputEndLine();
    return;
  }
  // Padding to 67 characters keeps both cuts in range; substr throws when it starts beyond the end
  // of a shorter title.
  const std::string title = PaddedTo(FormTitleLine(), kTitleLength);
  OutputLine(OutputSettings.Margin + title.substr(0, kTitleFirstPart) + std::string(6, ' ') + AttachmentText());
  OutputLine(OutputSettings.Margin + "(Form 1040)" + std::string(39, ' ') +
             title.substr(kTitleFirstPart, kTitleSecondPart) + " Page" + PageNumberText());
  OutputEndLine();
}

HeaderResult PrintPageHeader() {
  const FormEntry& form = CurrentEntry();
  // Set before the question, because the NoHeader answer returns without setting a count of its
  // own.
  ListingState.PageLines = kIrsHeaderLines;

  if (form.AskBeforePage != nullptr) {
    switch (form.AskBeforePage(ListingState.PageNumber)) {
      case HeaderAnswer::GoOn:
        break;
      case HeaderAnswer::NoHeader:
        return HeaderResult::Printed;
      case HeaderAnswer::StartOver:
        return HeaderResult::StartOver;
      case HeaderAnswer::EndListing:
        return HeaderResult::EndListing;
    }
  }

  // Read-only forms have both layouts switched on; testing IRS first gives them the IRS header.
  if (OutputSettings.IrsFormat) {
    PrintTitle(form);
    return HeaderResult::Printed;
  }

  OutputLine(OutputSettings.Margin + ListingState.ListingDate + " " + ListingState.ListingTime + " " +
             FilesInUse.FormFileStem + " " + FilesInUse.FormFileExtension + " " + FilesInUse.CommonFileStem + " " +
             FilesInUse.CommonFileExtension + " WORK COPY");

  // Only page 2 can have a count of its own; page 3 uses WorkHeaderLines again.
  const bool secondPage = ListingState.PageNumber == 2 && form.WorkSecondPageHeaderLines != kSameHeaderLines;
  // The count comes from the form's entry and is not measured, so it must be kept in step with
  // what is printed.
  ListingState.PageLines = secondPage ? form.WorkSecondPageHeaderLines : form.WorkHeaderLines;
  PrintTitle(form);
  return HeaderResult::Printed;
}

void PrintNameAndSsnLine(int commonLine) {
  const std::string text = CommonLineText(commonLine);
  OutputLine(OutputSettings.Margin + text.substr(0, kNameSize) + " SSN " + text.substr(kNameSize, kSsnSize));
  OutputEndLine();
  // Counts the name line and the empty line after it.
  ListingState.PageLines += 2;
}

void PrintNameAndMethodLine(int commonLine) {
  const std::string text = CommonLineText(commonLine);
  OutputLine(OutputSettings.Margin + text.substr(0, kDescriptionSize) + HeadingSuffix);
  OutputEndLine();
  ListingState.PageLines += 2;
}

void PrintNameHeading() {
  const FormEntry& form = CurrentEntry();
  if (form.NameHeadingWithMethod) {
    PrintNameAndMethodLine(form.NameHeadingLine);
  } else {
    PrintNameAndSsnLine(form.NameHeadingLine);
  }
}

}  // namespace qb
