// The in-place field editor behind every prompt, and the one-line notice.
#pragma once

#include <string>
#include <string_view>

namespace qb {

struct EditResult {
  std::string text;
  double number = 0;
  bool escaped = false;
};

// A one-cell answer; an empty or blank default shows as "_".
EditResult AskChoice(std::string_view defaultAnswer);
// Free text in width cells, or more when the initial text is longer.
EditResult EditText(std::string_view initialText, int width);
// A number, shown first as FormatAmount(value, decimals).
EditResult EditNumber(double value, int width, int decimals);
// EditNumber on the amount of a form line, width 9, 2 decimals.
EditResult EditLineAmount(double amount);
// The centred notice in reverse video, on the screen only.
void ShowNotice(std::string_view text);

}  // namespace qb
