// Check-box marks in line texts.
#include "editor/check_box_mark.h"

#include "store/form_store.h"

namespace qb {

namespace {

// Keeps a line's box mark in step with its amount by overwriting three characters of the
// description in the form sheet.
constexpr size_t kMarkStart = 5;  // character 6
constexpr size_t kMarkSize = 3;

}  // namespace

std::string CheckBoxMark(double amount) { return amount != 0 ? "CHK" : "   "; }

void MarkBoxInDescription(int line) {
  if (line < 1 || line > kFormSheetLines) return;
  FormLine& l = FormSheet.Lines[line];
  if (l.Description.size() < kMarkStart + kMarkSize) l.Description.resize(kMarkStart + kMarkSize, ' ');
  // Relies on the padding above: replacing past the end of a text throws.
  l.Description.replace(kMarkStart, kMarkSize, CheckBoxMark(l.Amount));
}

}  // namespace qb
