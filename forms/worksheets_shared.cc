// The box lines of the worksheets for lines 20b and 21b on the screen.
#include "forms/worksheets_shared.h"

#include "calc/worksheet_boxes.h"
#include "editor/check_box_mark.h"
#include "output/page_header.h"

namespace qb {

namespace {

bool IsBoxLine(int line) { return line >= kWorksheetFirstBox && line <= kWorksheetLastBox; }

}  // namespace

ListingStep ShowWorksheetBoxLine(int line) {
  if (IsBoxLine(line)) MarkBoxInDescription(line);
  return ListingStep::ShowByFlags;
}

ChangeStep WorksheetBoxesChange(int line) {
  return IsBoxLine(line) ? ChangeStep::ChangeCheckBox : ChangeStep::ChangeByFlags;
}

ListingStep WorksheetListing(int& line, void (*compute)()) {
  if (line != 1) return ShowWorksheetBoxLine(line);
  compute();
  PrintNameHeading();
  return ListingStep::SkipLine;
}

}  // namespace qb
