// The Order Form and the Appraisal Form: read-only text forms, listed with
// the version mark and never changed; their entries in the table of forms.
#include "forms/side_forms.h"

#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "output/listing_state.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

namespace {

// The version mark, left-justified in the text line; the sheet keeps it.
void PutVersionMark() {
  FormLine& line = FormSheet.Lines[kSideFormVersionLine];
  line.Description = FixedWidth(kSideFormVersionMark, kRecordSize);
}

}  // namespace

ListingStep OrderFormListing(int& line) {
  if (line != 1) return ListingStep::ShowByFlags;
  PutVersionMark();
  // No name heading: the first page counts one line more instead.
  ++ListingState.PageLines;
  return ListingStep::SkipLine;
}

ListingStep AppraisalFormListing(int& line) {
  if (line != 1) return ListingStep::ShowByFlags;
  PutVersionMark();
  PrintNameHeading();
  return ListingStep::SkipLine;
}

ChangeStep SideFormChange(int) {
  ShowNotice("No changes for Form");
  return ChangeStep::ChangeFinished;
}

const FormEntry kOrderFormEntry{
    .Slot = kOrderFormSlot,
    .Stem = "TXORDRF",
    .Title = "5  Order Form",
    .Listing = OrderFormListing,
    .Change = SideFormChange,
    // Its later pages start with an empty line instead of the title lines.
    .HeaderTitle = TitleStyle::EmptyLine,
    .ReadOnly = true,
};

const FormEntry kAppraisalFormEntry{
    .Slot = kAppraisalFormSlot,
    .Stem = "TXAPVAL",
    .Title = "6  Appr'l Form",
    .Listing = AppraisalFormListing,
    .Change = SideFormChange,
    .ReadOnly = true,
};

}  // namespace qb
