// Rules every form's calculation shares: sums of line ranges (with the
// packed second column), truncation to cents, empty lines, the
// filing-status check and the calculation notices.
#pragma once

#include <string>
#include <string_view>

#include "calc/form_work.h"

namespace qb {

// The line a sum whose total is only returned writes its total into.
constexpr int kScratchLine = 0;

// Sums the amounts of the work's sheet lines first to last, leaving out empty
// lines, into the amount of target (kScratchLine for none) and returns the
// sum. With withSecondColumn the second column (description characters 52
// to 59) is summed too, truncated to cents and packed into the target's
// description after its first 51 characters.
double SumLines(const FormWork& work, int target, int first, int last, bool withSecondColumn = false);

// Truncation toward zero to whole cents of the decimal amount the value
// stands for, so that an exact-cent amount comes back unchanged.
double TruncateToCents(double x);

// Whether a form sheet line's description is blank in its first 35
// characters (a line without content).
bool IsEmptyLine(const SheetRecord& sheet, int line);
bool IsEmptyLine(int line);

// The second amount of a two-amount description: characters 52 to 59 in
// the 8-byte number layout; 8 blanks, a damaged field (see ReadPackedField)
// or a shorter description give 0.
double SecondColumnOf(const std::string& description);
// The description with its first 51 characters kept (blank padded) and the
// value packed into characters 52 to 59.
std::string WithSecondColumn(const std::string& description, double value);

// "NO entry for FILING STATUS (1040)" when Common File amount 12 is not 1
// to 5. The calculation goes on either way.
void CheckFilingStatus(const FormWork& work);
// The notice "NO entry for " followed by the text.
void ReportMissingEntry(const FormWork& work, std::string_view text);

void NoticeNoIncomeAveraging(const FormWork& work);
void NoticeCapitalGainCheck(const FormWork& work);
void NoticeCheckBoxError(const FormWork& work);
void NoticeDeductionConflict(const FormWork& work);

}  // namespace qb
