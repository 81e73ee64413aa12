// The mark of a check box written into a line's text: "CHK" for a marked box
// (an amount other than 0), three blanks for an empty one.
#pragma once

#include <string>

#include "store/form_store.h"

namespace qb {

// "CHK" for a checked box (an amount other than 0), else 3 blanks.
std::string CheckBoxMark(double amount);
// Writes the mark of the line's amount into characters 6 to 8 of its
// description, between the brackets of "[   ]" in characters 5 to 9; a
// shorter description is blank padded first. The change stays in the sheet.
void MarkBoxInDescription(int line);
void MarkBoxInDescription(FormLine& line);

}  // namespace qb
