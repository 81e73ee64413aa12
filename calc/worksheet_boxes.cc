// The box check and the base amount of the worksheets for lines 20b and 21b.
#include "calc/worksheet_boxes.h"

#include <cmath>

#include "calc/rounding.h"
#include "calc/shared_rules.h"
#include "store/form_store.h"

namespace qb {

namespace {

double BoxAmount(int line) { return FormSheet.Lines[line].Amount; }

}  // namespace

void CheckOneBoxMarked() {
  const double marked = SumLines(kScratchLine, kWorksheetFirstBox, kWorksheetLastBox);
  if (std::fabs(marked) != 1) NoticeCheckBoxError();
}

double BaseAmountByBox(double firstAmount, double secondAmount) {
  if (RoundHalfEven(BoxAmount(kWorksheetFirstBox)) != 0 || RoundHalfEven(BoxAmount(kWorksheetLastBox)) != 0)
    return firstAmount;
  if (BoxAmount(kWorksheetSecondBaseBox) != 0) return secondAmount;
  return 0;
}

}  // namespace qb
