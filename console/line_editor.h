// The in-place field editor behind every prompt, and the one-line notice.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

struct Key;

// How text, number and amount fields take what is typed. Classic is the
// 1984 editor: keys type over the offered text from the left, and a field
// typed to its last cell finishes by itself. Replace: the first printable
// key typed on the first cell replaces the whole offered text, and a field
// never finishes by itself (it waits for Enter or Esc). One-key answers
// and menus are the same in both.
enum class EntryMode { Classic, Replace };
void SetEntryMode(EntryMode mode);
EntryMode CurrentEntryMode();

// Sees each key an entry reads before the entry acts on it, and returns the
// key the entry is to act on: the same key, another one, or Key{} for none
// (the caller used it up). A caller that shows a screen of its own here
// puts the screen back before it returns.
using KeyFilter = std::function<Key(const Key&)>;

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
// The filter, when given, sees every key of the entry.
EditResult EditNumber(double value, int width, int decimals, const KeyFilter& filter = {});
// EditNumber on the amount of a form line, width 9, 2 decimals.
EditResult EditLineAmount(double amount);
// The centred notice in reverse video, on the screen only.
void ShowNotice(std::string_view text);

}  // namespace qb
