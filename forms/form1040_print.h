// Printing Form 1040 onto the pre-printed IRS form: the menu that prints
// the front or the back or feeds a sheet, the alignment ruler, and the rows
// of both sides composed in a print buffer at the form's fixed positions.
#pragma once

#include <string>
#include <string_view>

namespace qb {

constexpr int kPrintBufferSize = 71;

// The menu "Print front or back of Form 1040 or skip next form? f/b/s",
// repeated until Esc. Entered from the Form 1040 listing with the output
// channel open; the listing ends when it returns.
void PrintForm1040OnIrsForm();

// "Set printer to top of printed Form 1040", a key wait, then the ruler
// row on the output channel.
void AlignPrintedForm();
// Rows 2 to 65 of a side, then a form feed (printer only) and the hint row
// cleared; Esc at the key check after a buffer row drops the rest of the
// side. Return false when the side was cancelled.
bool PrintFront1040();
bool PrintBack1040();

// 79 blanks on screen row 25; the cursor stays where it was.
void ClearHintRow();

// A print buffer holds the row being composed: 71 characters, blank
// between rows. Puts the text into the buffer from position (counted from 1)
// on; what would pass position 71 is dropped.
void PutInPrintBuffer(std::string& buffer, int position, std::string_view text);

// The row layouts. Each writes one output line from the buffer, clears the
// buffer and runs the key check; false when the user cancelled.
// Margin and the whole buffer.
bool BufferRow(std::string& buffer);
// Margin, buffer positions 1 to 59, the amount in "####,###.##-".
bool AmountRow(std::string& buffer, double amount);
// Margin, buffer positions 1 to 44, the amount in "####,###.##-".
bool MiddleAmountRow(std::string& buffer, double amount);

// A count in two characters: the last two of the number written with a
// leading blank when it is not negative (2 gives " 2", 12 gives "12").
std::string TwoCharacterCount(double count);

// The alignment ruler, printed without the margin.
inline constexpr const char* kAlignmentRuler =
    "_________1_________2_________3_________4_________5"
    "_________6_________7_________";

}  // namespace qb
