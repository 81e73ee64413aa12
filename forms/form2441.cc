// Form 2441, credit for child and dependent care expenses: the calculation
// with its percentage table and caps, and the form's handlers.
#include "forms/form2441.h"

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "forms/form2441_lines.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace form2441;

namespace {

// How far each bound's percentage stands from the bound.
constexpr int kPercentOffset = kFirstTablePercentStorage - kFirstTableBoundStorage;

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
constexpr int kLastBound = kFirstTableBoundStorage + kTableRows - 2;

// A filer who is not married: single, head of household, qualifying
// widow(er).
bool IsUnmarried(double status) { return AmountsOf(FilingStatusOf(status)).Unmarried; }

}  // namespace

void ComputeForm2441() {
  // The table, bounds and percentages, into its storage lines.
  for (int row = 0; row < kTableRows; ++row) {
    LineAmount(kFirstTableBoundStorage + row) = kCareCreditTable[row].Bound;
    LineAmount(kFirstTableBoundStorage + row + kPercentOffset) = kCareCreditTable[row].Percent;
  }

  if (LineAmount(kQualifyingPersonsLine1) < 1) ReportMissingEntry("LINE 1");

  // The caps and the table are held against the amounts as shown.
  double& expenses = LineAmount(kExpensesLine2);
  if (LineAmount(kQualifyingPersonsLine1) > 1) {
    if (ShownCents(expenses) >= kCareExpenseCapMore) expenses = kCareExpenseCapMore;
  } else if (ShownCents(expenses) >= kCareExpenseCapOne) {
    expenses = kCareExpenseCapOne;
  }

  // Line 3c, "the smaller of line 3a or line 3b"; a filer who is not
  // married leaves line 3b blank, and then his own income alone counts.
  // Line 4, "the smaller of line 2 or line 3c".
  const double yours = LineAmount(kYourEarnedIncomeLine3a);
  const double spouses = LineAmount(kSpouseEarnedIncomeLine3b);
  if (spouses == 0 && IsUnmarried(CommonAmount(kCommonFilingStatus)))
    LineAmount(kSmallerEarnedIncomeLine3c) = yours;
  else
    LineAmount(kSmallerEarnedIncomeLine3c) = spouses < yours ? spouses : yours;
  const double smaller = LineAmount(kSmallerEarnedIncomeLine3c);
  LineAmount(kSmallerOfExpensesLine4) = smaller < expenses ? smaller : expenses;

  // The first bound not below the adjusted gross income, to the cent as
  // Form 1040 line 32 shows it, decides. An income above the last bound
  // (999,999) takes the last bracket's percentage: the search never reads
  // past the table.
  const double income = ShownCents(CommonAmount(kCommonAdjustedGrossIncome));
  int k = kFirstTableBoundStorage;
  while (k < kLastBound && LineAmount(k) < income) ++k;
  LineAmount(kPercentageLine5) = LineAmount(k + kPercentOffset);

  LineAmount(kCreditOfExpensesLine6) = LineAmount(kSmallerOfExpensesLine4) * LineAmount(kPercentageLine5) / 100;
  LineAmount(kCreditLine8) = LineAmount(kCreditOfExpensesLine6) + LineAmount(kCreditFor1983ExpensesLine7);
  CommonAmount(kCommonChildCareCredit) = LineAmount(kCreditLine8);
}

ListingStep Form2441Listing(int& line) {
  if (line == 1) {
    ComputeForm2441();
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  if (line >= kCarePaymentsTaxedQuestion && line <= kEmploymentReturnsFiledQuestion) return ListingStep::ShowYesNoBox;
  return ListingStep::ShowByFlags;
}

ChangeStep Form2441Change(int line) {
  if (line == kQualifyingPersonsLine1) return ChangeStep::EnterCount;
  if (line >= kCarePaymentsTaxedQuestion && line <= kEmploymentReturnsFiledQuestion) return ChangeStep::ChangeYesNo;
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
