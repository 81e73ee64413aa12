// Text helpers the tests share: a 59-character line description and the
// printed text split into its lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qb::testing {

// The text cut or padded with blanks to a 59-character description.
inline std::string Desc(std::string_view text) {
  std::string d(text.substr(0, 59));
  d.resize(59, ' ');
  return d;
}

// The printed text split at its line ends; the text after the last line end
// (empty when the text ends with one) is the last element.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  lines.push_back(current);
  return lines;
}

// The printed text's lines without an empty element after a final line end.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace qb::testing
