// The header at the top of every listed page: the work-copy line with date,
// time and files in use, and the form's title lines as the IRS form shows
// them (title, tax year and attachment sequence number, page number); and
// the taxpayer's name heading below the header.
#pragma once

#include <string>

namespace qb {

enum class HeaderResult {
  Printed,
  // Esc at the question before the page: the listing starts over.
  StartOver,
  // Esc at the question before the page: the listing ends.
  EndListing,
};

// The header of a page: asks the question the form's entry names before
// the page, then writes the header lines and sets ListingState.PageLines to
// the lines it counts.
HeaderResult PrintPageHeader();
// The margin and the whole title line, in work layout with " Page n ";
// then an empty line.
void PrintTitleLineHeader();
// The two IRS title lines and an empty line (only the empty line for a
// form whose title style says so).
void PrintIrsTitleLines();

// "1984 * " and the form's attachment sequence number as two digits.
std::string AttachmentText();
// The title line of the current form: the fixed title line of its entry,
// else line 1 of the form sheet.
std::string FormTitleLine();

// The name heading of the current form on the output channel: the Common
// File line its entry names, with the social security number or with the
// method suffix. Adds 2 to the page's line count.
void PrintNameHeading();
// Margin, characters 1-41 of the Common File line, " SSN ", characters
// 42-52; an empty line.
void PrintNameAndSsnLine(int commonLine);
// Margin, characters 1-59 of the Common File line, HeadingSuffix; an empty
// line.
void PrintNameAndMethodLine(int commonLine);
// Ends the second heading layout: " Cash", " Accrual", " Regular",
// " Optional" or empty; set by Schedules F and SE, kept for later pages.
extern std::string& HeadingSuffix;

}  // namespace qb
