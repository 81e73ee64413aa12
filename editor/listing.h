// The Process command (the listing of the current form with its calculation,
// paging and processing stamp) and the line display routines that the
// listing, the change screens and the forms' own handlers print lines with.
#pragma once

#include <span>
#include <string>

#include "core/state.h"
#include "output/listing_state.h"

namespace qb {

constexpr const char* kPageFootNotice = "       For Paperwork Reduction Act Notice, see Form 1040 Instructions";
constexpr const char* kVersionMark = "QBX84.8";
constexpr const char* kYesBox = "[YES][   ]";
constexpr const char* kNoBox = "[   ][NO ]";
constexpr const char* kCheckedBox = "[CHK]";
constexpr const char* kUncheckedBox = "[   ]";

// The Process command: output questions, listing, stamp; back to the
// Process menu. A RunError (printer failure) passes through after the
// output channel has been closed. wholeReturn names the forms of a return
// computed whole, which the calculation is handed (none for a form listed
// on its own).
void ListForm(std::span<const FormIndex> wholeReturn = {});

// Line display routines. Each prints the margin and the line's label (set
// by MakeLineLabel for that line) and reads the line from the current
// form's sheet.
void MakeLineLabel(int line);
// Label and the whole description; with the amount in "####,###.##-", a
// blank and the line end; without it nothing more and no line end.
void PrintLine(int line, bool withAmount);
// Label and the first width characters of the description; no line end.
void PrintLineText(int line, int width);
// The amount in "####,###.##-", a blank and the line end.
void PrintAmount(int line);
// A Common File line: label, description, amount; line end.
void PrintCommonLine(int line);
// Nothing for an empty description; else 48 characters, the second amount
// (description characters 52 to 59) and the line amount; line end.
void PrintTwoAmountLine(int line);
// 26 characters, three amounts in "###,###.##-", then with withAmount the
// line amount (without it the caller ends the line).
void PrintThreeAmountLine(int line, double a1, double a2, double a3, bool withAmount);

// Page handling, for handlers that page by themselves and for tests.
enum class PageResult { Done, ListingEnded };
// " continues on Page", page foot, form feed, the next page's header and
// the name heading. ListingEnded when the user left the header's question
// with Esc.
PageResult PageBreak();
// Fills the page with empty lines, then PageBreak.
PageResult ForcedPageBreak();

}  // namespace qb
