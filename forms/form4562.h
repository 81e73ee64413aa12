// Form 4562, depreciation and amortization: the totals of its calculation,
// its listing handler with the completed column headings, the entry screens
// of its expense and asset rows, and its entry in the table of forms.
#pragma once

#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kForm4562Slot = 13;
extern const FormEntry kForm4562Entry;

// Sheet lines with a role in the calculation and the screens.
constexpr int kForm4562ExpenseHeading = 5;
constexpr int kForm4562FirstExpenseRow = 6;
constexpr int kForm4562LastExpenseRow = 8;
constexpr int kForm4562ExpenseTotal = 9;
constexpr int kForm4562DepreciationHeading = 11;
constexpr int kForm4562FirstClassRow = 13;  // columns C to F entered
constexpr int kForm4562LastClassRow = 23;
constexpr int kForm4562FirstDatedRow = 24;  // columns B to F entered
constexpr int kForm4562LastDatedRow = 32;
constexpr int kForm4562FirstRowWithoutE = 31;  // column E not asked
constexpr int kForm4562LastDepreciation = 38;
constexpr int kForm4562DepreciationTotal = 39;
constexpr int kForm4562AmortizationHeading = 41;
constexpr int kForm4562FirstAmortizationRow = 42;  // columns A to F entered
constexpr int kForm4562LastAmortizationRow = 45;
constexpr int kForm4562AmortizationTotal = 46;

// The most the expense deduction may be, for every filing status.
constexpr double kExpenseDeductionLimit = 5000;

// The text columns of an asset row's description.
enum class AssetColumn { A, B, C, D, E };

// Lines 9, 39 and 46 of the form sheet: the expense deduction (at most
// 5,000), the total with depreciation, and the amortization.
void ComputeForm4562();

// The listing handler: the calculation and the name heading at line 1, the
// column headings of lines 5, 11 and 41 completed by their suffixes.
ListingStep Form4562Listing(int& line);
// The change handler: the expense rows and the asset rows on their own
// screens, every other line by its flags.
ChangeStep Form4562Change(int line);

// "Col A ", "Col B ", "Col C ": the row's two texts and its amount; a key
// wait at the end. Esc leaves at once, keeping what was given.
ChangeStep EnterExpenseRow(int line);
// The text columns from the first one to E (not E on lines 31 and 32),
// then "Col F ", the amount; a beep when input beeps are on. Esc at a text
// column ends the entry at once, without the beep.
void EnterAssetRow(int line, AssetColumn first);

}  // namespace qb
