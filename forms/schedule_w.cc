// Schedule W, deduction for a married couple when both work: its
// calculation, listing, change screen and entry.
#include "forms/schedule_w.h"

#include <string>

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "forms/return_checks.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/screen_text.h"
#include "editor/listing.h"
#include "forms/schedule_w_lines.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_w;

namespace {

// The rate as a single-precision value widened to double, as every
// decimal factor of the tax rules.
const double kDeductionRate = static_cast<double>(0.1f);

constexpr size_t kColumnHeadingIndent = 52;
constexpr const char* kColumnHeading = "(a) You  (b) Spouse";
constexpr int kYourAmountWidth = 9;
constexpr int kYourAmountDecimals = 2;

// Column (a) of a row, packed into its description.
double YourColumn(const SheetRecord& sheet, int n) { return SecondColumnOf(sheet.Lines[n].Description); }

bool IsSpouseRow(int line) {
  return line == kWagesLine1 || line == kSelfEmploymentLine2 || line == kEarnedIncomeLine3 ||
         line == kAdjustmentsLine4 || line == kQualifiedEarnedIncomeLine5;
}

// A row with both columns: "(a) You" in the packed column, then "(b) Your
// spouse" as the line's amount. Esc at the first leaves the row as it was;
// Esc at the second still stores the number shown in its field.
ChangeStep EnterSpouseRow(int line) {
  FormLine& row = SheetLine(line);
  PrintTwoAmountLine(line);
  ScreenEndLine();
  ScreenPrint("(a) You         ");
  const EditResult yours = EditNumber(YourColumn(FormSheet, line), kYourAmountWidth, kYourAmountDecimals);
  if (yours.escaped) return ChangeStep::AskLineAgain;
  row.Description = WithSecondColumn(row.Description, yours.number);

  ScreenEndLine();
  ScreenPrint("(b) Your spouse ");
  const EditResult spouse = EditLineAmount(row.Amount);
  // The row is shown with its two columns: the generic display would print
  // the packed column's bytes as text.
  row.Amount = spouse.number;
  PrintTwoAmountLine(line);
  return ChangeStep::ChangeFinished;
}

}  // namespace

void ComputeScheduleW(const FormWork& work) {
  work[kPercentageLine7] = kDeductionRate;
  SumLines(work, kEarnedIncomeLine3, kWagesLine1, kSelfEmploymentLine2, true);
  work[kYourEarnedIncomeStorage] = YourColumn(work.Sheet, kEarnedIncomeLine3);
  work[kYourAdjustmentsStorage] = YourColumn(work.Sheet, kAdjustmentsLine4);
  work[kYourQualifiedIncomeStorage] = work[kYourEarnedIncomeStorage] - work[kYourAdjustmentsStorage];

  work[kQualifiedEarnedIncomeLine5] = work[kEarnedIncomeLine3] - work[kAdjustmentsLine4];
  FormLine& qualified = work.Line(kQualifiedEarnedIncomeLine5);
  qualified.Description = WithSecondColumn(qualified.Description, work[kYourQualifiedIncomeStorage]);

  // The storage of column (a) of line 5 becomes the smaller of the two;
  // column (a) of line 5 keeps the taxpayer's own figure.
  if (!(work[kYourQualifiedIncomeStorage] < work[kQualifiedEarnedIncomeLine5]))
    work[kYourQualifiedIncomeStorage] = work[kQualifiedEarnedIncomeLine5];
  // Line 6: the smaller of line 5 (a) or (b), not over 30,000, held against
  // the bound as line 5 shows it. When either qualified earned income is 0
  // or less there is no deduction, and line 6 is 0: a deduction never adds
  // income.
  const double smaller = ShownCents(work[kYourQualifiedIncomeStorage]);
  if (!(smaller > 0))
    work[kSmallerIncomeLine6] = 0;
  else
    work[kSmallerIncomeLine6] = smaller < kMarriedCoupleLimit ? work[kYourQualifiedIncomeStorage] : kMarriedCoupleLimit;
  work[kDeductionLine8] = work[kSmallerIncomeLine6] * work[kPercentageLine7];
  work.CommonAmount(kCommonMarriedCoupleDeduction) = work[kDeductionLine8];
}

ListingStep ScheduleWListing(int& line) {
  if (line == 1) {
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (!IsSpouseRow(line)) return ListingStep::ShowByFlags;
  if (line == kWagesLine1) {
    OutputLine(OutputSettings.Margin + ListingState.LineLabel + std::string(kColumnHeadingIndent, ' ') +
               kColumnHeading);
    ++ListingState.PageLines;
  }
  PrintTwoAmountLine(line);
  return ListingStep::AlreadyShown;
}

ChangeStep ScheduleWChange(int line) { return IsSpouseRow(line) ? EnterSpouseRow(line) : ChangeStep::ChangeByFlags; }

// The two-column rows keep the taxpayer's column (a) packed; the amount is
// the spouse's column (b).
const PackedLines kScheduleWPackedLines[] = {
    {{kWagesLine1, kEarnedIncomeLine3}, 1, {"taxpayer"}, "spouse"},
    {{kAdjustmentsLine4, kQualifiedEarnedIncomeLine5}, 1, {"taxpayer"}, "spouse"}};

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleWPosts[] = {kCommonMarriedCoupleDeduction};

}  // namespace

const FormEntry kScheduleWEntry{
    .Slot = kScheduleWSlot,
    .Stem = "TXSCHW",
    .Title = "W  Schedule W",
    .SequenceNumber = 20,
    .Listing = ScheduleWListing,
    .Change = ScheduleWChange,
    .Calculate = ComputeScheduleW,
    .PackedAmounts = kScheduleWPackedLines,
    .InReturn = true,
    .PostsCommon = kScheduleWPosts,
    .WarningsWhenListed = WarningsOfListedForm,
};

}  // namespace qb
