// Check-box marks in line texts.
#include "editor/check_box_mark.h"

#include "store/form_store.h"

namespace qb {

namespace {

constexpr size_t kMarkStart = 5;  // character 6
constexpr size_t kMarkSize = 3;

}  // namespace

std::string CheckBoxMark(double amount) { return amount != 0 ? "CHK" : "   "; }

void MarkBoxInDescription(int line) {
  // Line indexes start at 1; 0 or one past kFormSheetLines changes nothing.
  if (line < 1 || line > kFormSheetLines) return;
  MarkBoxInDescription(FormSheet.Lines[line]);
}

void MarkBoxInDescription(FormLine& line) {
  // Padding to 8 characters keeps replace from throwing std::out_of_range on a description under
  // 5.
  if (line.Description.size() < kMarkStart + kMarkSize) line.Description.resize(kMarkStart + kMarkSize, ' ');
  // Three characters replace three, so the text after the mark stays in place.
  line.Description.replace(kMarkStart, kMarkSize, CheckBoxMark(line.Amount));
}

}  // namespace qb
