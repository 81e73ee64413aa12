// The in-place field editor (to be completed).
#include "console/line_editor.h"

namespace qb {

EditResult AskChoice(std::string_view) { return {}; }
EditResult EditText(std::string_view, int) { return {}; }
EditResult EditNumber(double, int, int) { return {}; }
EditResult EditLineAmount(int) { return {}; }
void ShowNotice(std::string_view) {}

}  // namespace qb
