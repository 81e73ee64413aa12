// The notices of a calculation, and the work of the form in memory.
#include "calc/form_work.h"

#include "calc/tax_questions.h"
#include "console/line_editor.h"

namespace qb {

void FormWork::Notice(std::string_view text) const {
  if (Notices != nullptr)
    Notices->emplace_back(text);
  else
    ShowNotice(text);
}

FormWork WorkInMemory() { return FormWork{FormSheet, CommonFile, nullptr, BypassTaxCalculation}; }

}  // namespace qb
