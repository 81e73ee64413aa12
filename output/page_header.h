// The header at the top of every listed page: the work-copy line with date,
// time and files in use, and the form's title lines as the IRS form shows
// them (title, tax year and attachment sequence number, page number).
#pragma once

#include <string>

namespace qb {

enum class HeaderResult {
  Printed,
  // Esc at Form 1040's tax adjustment: the listing starts over.
  StartOver,
  // Esc at Schedule G's bypass question: the listing ends.
  EndListing,
};

// The header of a page: asks the tax questions of Form 1040 (first page)
// and Schedule G (every page), then writes the header lines and sets
// ListingState.PageLines to the lines it counts.
HeaderResult PrintPageHeader();
// The margin and the whole title line, in work layout with " Page n ";
// then an empty line.
void PrintTitleLineHeader();
// The two IRS title lines and an empty line (for the Order Form only the
// empty line).
void PrintIrsTitleLines();

// "1984 * " and the form's attachment sequence number as two digits.
std::string AttachmentText();
// The title line of the current form: line 1 of the form sheet, or for the
// Common File 68 blanks with "Common File" in columns 28 to 38.
std::string FormTitleLine();

}  // namespace qb
