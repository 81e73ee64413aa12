// The box check and the base amount of the worksheets for lines 20b and 21b.
#include "calc/worksheet_boxes.h"

#include <cmath>

#include "calc/rounding.h"
#include "calc/shared_rules.h"

namespace qb {

void CheckOneBoxMarked(const FormWork& work) {
  const double marked = SumLines(work, kScratchLine, kWorksheetFirstBox, kWorksheetLastBox);
  if (std::fabs(marked) != 1) NoticeCheckBoxError(work);
}

double BaseAmountByBox(const FormWork& work, double firstAmount, double secondAmount) {
  if (RoundHalfEven(work[kWorksheetFirstBox]) != 0 || RoundHalfEven(work[kWorksheetLastBox]) != 0) return firstAmount;
  if (work[kWorksheetSecondBaseBox] != 0) return secondAmount;
  return 0;
}

}  // namespace qb
