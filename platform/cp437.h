// Code page 437: the PC character set the program keeps its text in, and
// its mapping to Unicode for the terminal and the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

char32_t Cp437ToUnicode(uint8_t c);
// Appends a code point of the basic multilingual plane as UTF-8.
void AppendUtf8(char32_t u, std::string* out);
// The code page 437 character of a Unicode code point; false when it has none.
bool UnicodeToCp437(char32_t u, uint8_t* c);
// Code page 437 text as UTF-8, every code as the glyph the screen shows for
// it: the control characters (below 32) as the PC's picture characters and
// code 0 as a blank, so that text from a data file never reaches a terminal
// or a file as a control.
std::string Cp437ToUtf8(std::string_view text);
// The inverse: UTF-8 text in code page 437. False, with the position of the
// first character that fails, when the text is not UTF-8 or holds a
// character that code page 437 cannot hold.
bool Utf8ToCp437(std::string_view text, std::string* out, size_t* failedAt);

}  // namespace qb
