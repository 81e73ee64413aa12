// The tax adjustment and bypass questions of the page header.
#include "calc/tax_questions.h"

#include "console/line_editor.h"
#include "core/screen_text.h"
#include "core/state.h"
#include "store/form_store.h"

namespace qb {

namespace {
constexpr int kQuestionIndent = 25;
}

bool AskTaxAdjustment(int line) {
  // A line number outside 1 to kFormSheetLines never indexes the sheet: the question still
  // appears, starting from 0, and its answer is dropped.
  const bool onSheet = line >= 1 && line <= kFormSheetLines;
  if (UnattendedListing.Active) {
    // Without a supplied adjustment the line keeps the amount it had.
    if (onSheet && UnattendedListing.HasTaxAdjustment) FormSheet.Lines[line].Amount = UnattendedListing.TaxAdjustment;
    return false;
  }
  ScreenEndLine();
  ScreenPrintAfter(kQuestionIndent, "Adjust tax amount? +/-");
  EditResult answer = EditLineAmount(onSheet ? FormSheet.Lines[line].Amount : 0);
  ScreenEndLine();
  if (answer.escaped) return true;
  if (onSheet) FormSheet.Lines[line].Amount = answer.number;
  return false;
}

bool AskBypassTaxCalculation() {
  if (UnattendedListing.Active) {
    BypassTaxCalculation = UnattendedListing.BypassTax;
    return false;
  }
  ScreenEndLine();
  ScreenPrintAfter(kQuestionIndent, "Bypass tax calculations? y/N");
  // Cleared before asking, so that Esc on one page cannot leave a Y from an earlier page in force.
  BypassTaxCalculation = false;
  EditResult answer = AskChoice("N");
  if (answer.escaped) return true;
  // Only the exact text "Y" sets the bypass.
  BypassTaxCalculation = answer.text == "Y";
  return false;
}

}  // namespace qb
