// Form 2441, credit for child and dependent care expenses: the credit from
// the expenses, the earned incomes and the percentage table, posted into the
// Common File for Form 1040; its handlers and its entry in the table of
// forms.
#pragma once

#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kForm2441Slot = 12;
extern const FormEntry kForm2441Entry;

// Sheet lines with a role in the calculation and the screens.
constexpr int kForm2441QualifyingPersons = 2;  // the form's line 1, a count
constexpr int kForm2441FirstQuestion = 3;      // yes/no boxes
constexpr int kForm2441LastQuestion = 4;
constexpr int kForm2441Expenses = 6;
constexpr int kForm2441YourEarnedIncome = 7;
constexpr int kForm2441SpouseEarnedIncome = 8;
constexpr int kForm2441SmallerIncome = 9;
constexpr int kForm2441SmallerAmount = 10;
constexpr int kForm2441Percentage = 11;
constexpr int kForm2441CreditOfYear = 12;
constexpr int kForm2441AddedCredit = 13;
constexpr int kForm2441Credit = 14;
// Where the calculation stores the percentage table: the bounds from this
// line on, each percentage this many lines further.
constexpr int kForm2441FirstTableBound = 51;
constexpr int kForm2441PercentOffset = 20;

// The caps on the expenses: one qualifying person, more than one.
constexpr double kCareExpenseCapOne = 2400;
constexpr double kCareExpenseCapMore = 4800;

// The whole calculation on the form sheet: the table stored, the expenses
// capped, the credit percentage of the adjusted gross income that Form
// 1040 last posted, and the credit posted into the Common File.
void ComputeForm2441();

ListingStep Form2441Listing(int& line);
ChangeStep Form2441Change(int line);

}  // namespace qb
