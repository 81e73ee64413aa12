// Form 4562, depreciation and amortization: the totals of its calculation,
// its listing handler with the completed column headings, the entry screens
// of its expense and asset rows, and its entry in the table of forms.
#pragma once

#include "calc/form_work.h"
#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kForm4562Slot = 13;
extern const FormEntry kForm4562Entry;

// The most the expense deduction may be, for every filing status.
constexpr double kExpenseDeductionLimit = 5000;

// The text columns of an asset row's description.
enum class AssetColumn { A, B, C, D, E };

// Lines 2, 13 and 15 of the given sheet: the expense deduction (at most
// 5,000), the total with depreciation, and the amortization; and the column
// headings cut to the width their listing completes.
void ComputeForm4562(const FormWork& work);

// The listing handler: the name heading at the title record, the three
// column headings completed by their suffixes.
ListingStep Form4562Listing(int& line);
// The change handler: the expense rows and the asset rows on their own
// screens, every other line by its flags.
ChangeStep Form4562Change(int line);

// "Col A ", "Col B ", "Col C ": the row's two texts and its amount; a key
// wait at the end. Esc leaves at once, keeping what was given.
ChangeStep EnterExpenseRow(int line);
// The text columns from the first one to E (not E on the rows of line 6),
// then "Col F ", the amount; a beep when input beeps are on. Esc at a text
// column ends the entry at once, without the beep.
void EnterAssetRow(int line, AssetColumn first);

}  // namespace qb
