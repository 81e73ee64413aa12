// Text fitted to a fixed number of characters, as the fixed-width fields of
// the data files, menus and listings hold it.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace qb {

// Left-justified in a field of the width: padded with blanks, cut if longer.
inline std::string FixedWidth(std::string_view text, size_t width) {
  std::string field(text.substr(0, std::min(text.size(), width)));
  field.resize(width, ' ');
  return field;
}

// Padded with blanks to at least the width; a longer text is kept whole.
inline std::string PaddedTo(std::string_view text, size_t width) {
  std::string field(text);
  if (field.size() < width) field.resize(width, ' ');
  return field;
}

// Right-justified in a field of the width: blanks before it; a longer text
// keeps its leftmost characters.
inline std::string RightJustified(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ').append(text);
}

// The text without the blanks at its end.
inline std::string WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// The text with its letters in upper case, as names of forms and files are
// compared.
inline std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace qb
