// The box lines of the worksheets for lines 20b and 21b on the screen.
#include "forms/worksheets_shared.h"

#include "calc/form_work.h"
#include "calc/worksheet_boxes.h"
#include "editor/check_box_mark.h"
#include "output/page_header.h"

namespace qb {

namespace {

bool IsBoxLine(int line) { return line >= kWorksheetFirstBox && line <= kWorksheetLastBox; }

}  // namespace

void WriteWorksheetBoxMark(const FormWork& work, int line, const std::string& /*date*/) {
  if (IsBoxLine(line)) MarkBoxInDescription(work.Line(line));
}

ListingStep ShowWorksheetBoxLine(int line) {
  WriteWorksheetBoxMark(WorkInMemory(), line, "");
  return ListingStep::ShowByFlags;
}

ChangeStep WorksheetBoxesChange(int line) {
  return IsBoxLine(line) ? ChangeStep::ChangeCheckBox : ChangeStep::ChangeByFlags;
}

ListingStep WorksheetListing(int& line) {
  if (line != 1) return ShowWorksheetBoxLine(line);
  PrintNameHeading();
  return ListingStep::SkipLine;
}

}  // namespace qb
