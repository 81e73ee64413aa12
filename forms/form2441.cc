// Form 2441, credit for child and dependent care expenses: the calculation
// with its percentage table and caps, and the form's handlers.
#include "forms/form2441.h"

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

namespace {

// The percentage table: the upper bound of adjusted gross income and the
// credit percentage up to it, ended by the pair 999, 999.
struct CareCreditRow {
  double Bound;
  double Percent;
};
constexpr CareCreditRow kCareCreditTable[] = {
    {10000, 30}, {12000, 29}, {14000, 28}, {16000, 27}, {18000, 26},  {20000, 25},
    {22000, 24}, {24000, 23}, {26000, 22}, {28000, 21}, {999999, 20}, {999, 999},
};
constexpr int kTableRows = sizeof kCareCreditTable / sizeof kCareCreditTable[0];
// The last pair that is a bracket; the end pair after it is no bound.
constexpr int kLastBound = kForm2441FirstTableBound + kTableRows - 2;

// A filer who is not married: single, head of household, qualifying
// widow(er).
bool IsUnmarried(double status) { return AmountsOf(FilingStatusOf(status)).Unmarried; }

}  // namespace

void ComputeForm2441() {
  // The table, into lines 51 to 62 and 71 to 82.
  for (int row = 0; row < kTableRows; ++row) {
    LineAmount(kForm2441FirstTableBound + row) = kCareCreditTable[row].Bound;
    LineAmount(kForm2441FirstTableBound + row + kForm2441PercentOffset) = kCareCreditTable[row].Percent;
  }

  if (LineAmount(kForm2441QualifyingPersons) < 1) ReportMissingEntry("LINE 1");

  // The caps and the table are held against the amounts as shown.
  double& expenses = LineAmount(kForm2441Expenses);
  if (LineAmount(kForm2441QualifyingPersons) > 1) {
    if (ShownCents(expenses) >= kCareExpenseCapMore) expenses = kCareExpenseCapMore;
  } else if (ShownCents(expenses) >= kCareExpenseCapOne) {
    expenses = kCareExpenseCapOne;
  }

  // The smaller of the two earned incomes; a filer who is not married
  // leaves the spouse's line blank, and then his own income alone counts.
  const double yours = LineAmount(kForm2441YourEarnedIncome);
  const double spouses = LineAmount(kForm2441SpouseEarnedIncome);
  if (spouses == 0 && IsUnmarried(CommonAmount(kCommonFilingStatus)))
    LineAmount(kForm2441SmallerIncome) = yours;
  else
    LineAmount(kForm2441SmallerIncome) = spouses < yours ? spouses : yours;
  const double smaller = LineAmount(kForm2441SmallerIncome);
  LineAmount(kForm2441SmallerAmount) = smaller < expenses ? smaller : expenses;

  // The first bound not below the adjusted gross income, to the cent as
  // Form 1040 line 32 shows it, decides. An income above the last bound
  // (999,999) takes the last bracket's percentage: the search never reads
  // past the table.
  const double income = ShownCents(CommonAmount(kCommonAdjustedGrossIncome));
  int k = kForm2441FirstTableBound;
  while (k < kLastBound && LineAmount(k) < income) ++k;
  LineAmount(kForm2441Percentage) = LineAmount(k + kForm2441PercentOffset);

  LineAmount(kForm2441CreditOfYear) = LineAmount(kForm2441SmallerAmount) * LineAmount(kForm2441Percentage) / 100;
  LineAmount(kForm2441Credit) = LineAmount(kForm2441CreditOfYear) + LineAmount(kForm2441AddedCredit);
  CommonAmount(kCommonChildCareCredit) = LineAmount(kForm2441Credit);
}

ListingStep Form2441Listing(int& line) {
  if (line == 1) {
    ComputeForm2441();
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (line >= kForm2441FirstQuestion && line <= kForm2441LastQuestion) return ListingStep::ShowYesNoBox;
  return ListingStep::ShowByFlags;
}

ChangeStep Form2441Change(int line) {
  if (line == kForm2441QualifyingPersons) return ChangeStep::EnterCount;
  if (line >= kForm2441FirstQuestion && line <= kForm2441LastQuestion) return ChangeStep::ChangeYesNo;
  return ChangeStep::ChangeByFlags;
}

namespace {

// The Common File amounts the listing reads and posts.
const int kForm2441Reads[] = {kCommonAdjustedGrossIncome, kCommonFilingStatus};
const int kForm2441Posts[] = {kCommonChildCareCredit};

}  // namespace

const FormEntry kForm2441Entry{
    .Slot = kForm2441Slot,
    .Stem = "TX2441",
    .Title = "2  Form 2441",
    .SequenceNumber = 23,
    .Listing = Form2441Listing,
    .Change = Form2441Change,
    .InReturn = true,
    .ReadsCommon = kForm2441Reads,
    .PostsCommon = kForm2441Posts,
};

}  // namespace qb
