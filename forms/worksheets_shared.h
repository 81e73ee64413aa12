// What the worksheets for lines 20b and 21b share on the screen: the
// listing at the title record, and the four boxes above line 1 (records 2
// to 5) listed with the box mark in the text and changed as check boxes.
#pragma once

#include <string>

#include "calc/form_work.h"
#include "store/steps.h"

namespace qb {

// The listing handler of either worksheet: the title record prints the
// name heading; the later lines go to ShowWorksheetBoxLine.
ListingStep WorksheetListing(int& line);

// A later line of either worksheet: a box line gets its mark into
// characters 6 to 8 of its description; every line is then shown by its
// flags.
ListingStep ShowWorksheetBoxLine(int line);
// What the listing of either worksheet writes into the sheet at a line it
// shows: the mark of a box line.
void WriteWorksheetBoxMark(const FormWork& work, int line, const std::string& date);

// The change handler of both worksheets: the box lines as check boxes,
// every other line by its flags.
ChangeStep WorksheetBoxesChange(int line);

}  // namespace qb
