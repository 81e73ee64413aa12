// The filing-status boxes above line 1 of the worksheets for lines 20b and
// 21b (records 2 to 5): the check that one box is marked, and the base amount it gives.
#pragma once

#include "calc/form_work.h"

namespace qb {

// The records of the four boxes: single and the like (2) and separately,
// living apart (5) give the first base amount, joint (3) the second,
// separately, living together (4) none.
constexpr int kWorksheetFirstBox = 2;
constexpr int kWorksheetSecondBaseBox = 3;
constexpr int kWorksheetTogetherBox = 4;
constexpr int kWorksheetLastBox = 5;

// "Check Box Error" unless the box amounts (records 2 to 5 of the
// worksheet, empty lines left out) add up to 1 or -1. The calculation goes
// on either way.
void CheckOneBoxMarked(const FormWork& work);

// The base amount the boxes give: firstAmount when box 2 or box 5, each
// rounded to a whole number with halves to even, is not 0; else
// secondAmount when box 3 is not 0; else 0. With more than one box marked
// the first of these rules that matches wins.
double BaseAmountByBox(const FormWork& work, double firstAmount, double secondAmount);

}  // namespace qb
