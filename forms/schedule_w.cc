// Schedule W, deduction for a married couple when both work: its
// calculation, listing, change screen and entry.
#include "forms/schedule_w.h"

#include <string>

#include "calc/cross_form.h"
#include "forms/return_checks.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/screen_text.h"
#include "editor/listing.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Sheet lines with a role in the calculation and the listing. Lines 25, 27
// and 28 are storage lines after the END record: they are computed, never
// listed or written.
constexpr int kFirstEarnedIncome = 3;
constexpr int kLastEarnedIncome = 4;
constexpr int kEarnedIncome = 5;
constexpr int kAdjustments = 7;
constexpr int kQualifiedEarnedIncome = 8;
constexpr int kSmallerIncome = 10;
constexpr int kRate = 11;
constexpr int kDeduction = 12;
constexpr int kYourEarnedIncome = 25;
constexpr int kYourAdjustments = 27;
constexpr int kYourQualifiedIncome = 28;  // then the smaller of the two

// The rate as a single-precision value widened to double, as every
// decimal factor of the tax rules.
const double kDeductionRate = static_cast<double>(0.1f);

constexpr size_t kColumnHeadingIndent = 52;
constexpr const char* kColumnHeading = "(a) You  (b) Spouse";
constexpr int kYourAmountWidth = 9;
constexpr int kYourAmountDecimals = 2;

double YourColumn(int n) { return SecondColumnOf(FormSheet.Lines[n].Description); }

bool IsSpouseRow(int line) {
  return line == kFirstEarnedIncome || line == kLastEarnedIncome || line == kEarnedIncome || line == kAdjustments ||
         line == kQualifiedEarnedIncome;
}

// A row with both columns: "(a) You" in the packed column, then "(b) Your
// spouse" as the line's amount. Esc at the first leaves the row as it was;
// Esc at the second still stores the number shown in its field.
ChangeStep EnterSpouseRow(int line) {
  FormLine& row = SheetLine(line);
  PrintTwoAmountLine(line);
  ScreenEndLine();
  ScreenPrint("(a) You         ");
  const EditResult yours = EditNumber(YourColumn(line), kYourAmountWidth, kYourAmountDecimals);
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

void ComputeScheduleW() {
  LineAmount(kRate) = kDeductionRate;
  SumLines(kEarnedIncome, kFirstEarnedIncome, kLastEarnedIncome, true);
  LineAmount(kYourEarnedIncome) = YourColumn(kEarnedIncome);
  LineAmount(kYourAdjustments) = YourColumn(kAdjustments);
  LineAmount(kYourQualifiedIncome) = LineAmount(kYourEarnedIncome) - LineAmount(kYourAdjustments);

  LineAmount(kQualifiedEarnedIncome) = LineAmount(kEarnedIncome) - LineAmount(kAdjustments);
  FormLine& qualified = SheetLine(kQualifiedEarnedIncome);
  qualified.Description = WithSecondColumn(qualified.Description, LineAmount(kYourQualifiedIncome));

  // Line 28 becomes the smaller of the two; column (a) of line 8 keeps the
  // taxpayer's own figure.
  if (!(LineAmount(kYourQualifiedIncome) < LineAmount(kQualifiedEarnedIncome)))
    LineAmount(kYourQualifiedIncome) = LineAmount(kQualifiedEarnedIncome);
  // Line 6: the smaller of line 5 (a) or (b), not over 30,000, held against
  // the bound as line 5 shows it. When either qualified earned income is 0
  // or less there is no deduction, and line 6 is 0: a deduction never adds
  // income.
  const double smaller = ShownCents(LineAmount(kYourQualifiedIncome));
  if (!(smaller > 0))
    LineAmount(kSmallerIncome) = 0;
  else
    LineAmount(kSmallerIncome) = smaller < kMarriedCoupleLimit ? LineAmount(kYourQualifiedIncome) : kMarriedCoupleLimit;
  LineAmount(kDeduction) = LineAmount(kSmallerIncome) * LineAmount(kRate);
  CommonAmount(kCommonMarriedCoupleDeduction) = LineAmount(kDeduction);
}

ListingStep ScheduleWListing(int& line) {
  if (line == 1) {
    ComputeScheduleW();
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (!IsSpouseRow(line)) return ListingStep::ShowByFlags;
  if (line == kFirstEarnedIncome) {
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
const PackedLines kScheduleWPackedLines[] = {{{kFirstEarnedIncome, kEarnedIncome}, 1, {"taxpayer"}, "spouse"},
                                             {{kAdjustments, kQualifiedEarnedIncome}, 1, {"taxpayer"}, "spouse"}};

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
    .PackedAmounts = kScheduleWPackedLines,
    .InReturn = true,
    .PostsCommon = kScheduleWPosts,
    .WarningsWhenListed = WarningsOfListedForm,
};

}  // namespace qb
