// Schedule B, interest and dividend income: its calculation, its listing and
// change handlers with the two yes/no questions, and its entry.
#pragma once

#include "store/catalogue.h"
#include "store/steps.h"

namespace qb {

constexpr FormIndex kScheduleBSlot = 2;
extern const FormEntry kScheduleBEntry;

// Sheet lines with a role outside the calculation's own steps.
constexpr int kScheduleBInterestIncome = 20;
constexpr int kScheduleBCapitalGainDistributions = 38;
constexpr int kScheduleBDividendIncome = 42;
// The foreign account and foreign trust questions: 1 yes, 0 no.
constexpr int kScheduleBForeignAccount = 44;
constexpr int kScheduleBForeignTrust = 46;

// The whole calculation on the current form sheet: posts the interest, the
// dividends and the capital gain distributions into the Common File and
// compares the distributions with Schedule D's.
void ComputeScheduleB();

// Line 1 computes the form and prints the name heading; the two questions
// are yes/no boxes; every other line is shown by its flags.
ListingStep ScheduleBListing(int& line);
// The two questions are answered yes or no; every other line is changed by
// its flags.
ChangeStep ScheduleBChange(int line);

}  // namespace qb
