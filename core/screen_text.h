// Writing text on the screen the way the prompts and menus do: at the
// cursor, after a number of blanks, ending the line.
#pragma once

#include <cstdint>
#include <string_view>

namespace qb {

void ScreenPrint(std::string_view text);
// Ends the current line.
void ScreenNewLine();
// Writes n blanks and then the text, without ending the line.
void ScreenPrintAfter(int blanks, std::string_view text);
// Ends the line unless the cursor stands at the start of one.
void ScreenEndLine();
void ScreenClear();
void ScreenSetAttribute(uint8_t attribute);

}  // namespace qb
