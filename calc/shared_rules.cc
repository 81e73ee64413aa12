// Line sums, cents, the filing-status check and the fixed notices of the
// calculations.
#include "calc/shared_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "calc/cross_form.h"
#include "calc/description_fields.h"
#include "calc/filing_status.h"
#include "console/line_editor.h"
#include "store/form_store.h"
#include "store/number_layout.h"

namespace qb {

namespace {

constexpr size_t kSecondColumnStart = 51;  // characters 52 to 59

}  // namespace

double TruncateToCents(double x) {
  // x * 100 of an exact-cent amount can fall just short of the whole number
  // of cents (0.29 * 100 is 28.999999999999996); a tiny allowance toward
  // the value's sign keeps such amounts as they are. For very large values
  // the allowance grows with the rounding error of the product.
  const double cents = x * 100;
  const double allowance = std::max(1e-6, 8 * DBL_EPSILON * std::fabs(cents));
  return std::trunc(cents + std::copysign(allowance, x)) / 100;
}

bool IsEmptyLine(const SheetRecord& sheet, int line) {
  if (line < 0 || line > kFormSheetLines) return true;
  return IsBlankDescription(sheet.Lines[line].Description);
}

bool IsEmptyLine(int line) { return IsEmptyLine(FormSheet, line); }

double SecondColumnOf(const std::string& description) {
  // Eight blanks and a damaged field read as 0, as every packed field does.
  return PackedFieldOf(description, static_cast<int>(kSecondColumnStart) + 1);
}

std::string WithSecondColumn(const std::string& description, double value) {
  std::string text = description.substr(0, std::min(description.size(), kSecondColumnStart));
  text.resize(kSecondColumnStart, ' ');
  return text + EncodeNumber(value);
}

double SumLines(const FormWork& work, int target, int first, int last, bool withSecondColumn) {
  SheetRecord& sheet = work.Sheet;
  // A target outside the sheet takes the sum in a line of its own.
  FormLine outside;
  FormLine& sum = (target >= 0 && target <= kFormSheetLines) ? sheet.Lines[target] : outside;
  first = std::max(first, 1);
  last = std::min(last, kFormSheetLines);

  sum.Amount = 0;
  double total = 0;
  for (int i = first; i <= last; ++i) {
    if (!IsEmptyLine(sheet, i)) total += sheet.Lines[i].Amount;
  }
  sum.Amount = total;

  if (withSecondColumn) {
    double second = 0;
    for (int i = first; i <= last; ++i) {
      if (!IsEmptyLine(sheet, i)) second += SecondColumnOf(sheet.Lines[i].Description);
    }
    sum.Description = WithSecondColumn(sum.Description, TruncateToCents(second));
  }
  return sum.Amount;
}

void ReportMissingEntry(const FormWork& work, std::string_view text) {
  work.Notice("NO entry for " + std::string(text));
}

void CheckFilingStatus(const FormWork& work) {
  if (!IsWithinFilingStatuses(work.CommonAmount(kCommonFilingStatus))) ReportMissingEntry(work, "FILING STATUS (1040)");
}

void NoticeNoIncomeAveraging(const FormWork& work) { work.Notice("You DO NOT QUALIFY for Income Averaging"); }
void NoticeCapitalGainCheck(const FormWork& work) { work.Notice("CHECK 1040 line 14, Sch B line 6, Sch D line 15"); }
void NoticeCheckBoxError(const FormWork& work) { work.Notice("Check Box Error"); }
void NoticeDeductionConflict(const FormWork& work) { work.Notice("EITHER line 34a or 34b - NOT both"); }

}  // namespace qb
