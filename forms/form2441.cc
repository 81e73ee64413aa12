// Form 2441, credit for child and dependent care expenses: the calculation
// with its percentage table and caps, and the form's handlers.
#include "forms/form2441.h"

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/form_work.h"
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

void ComputeForm2441(const FormWork& work) {
  // The table, bounds and percentages, into its storage lines.
  for (int row = 0; row < kTableRows; ++row) {
    work[kFirstTableBoundStorage + row] = kCareCreditTable[row].Bound;
    work[kFirstTableBoundStorage + row + kPercentOffset] = kCareCreditTable[row].Percent;
  }

  if (work[kQualifyingPersonsLine1] < 1) ReportMissingEntry(work, "LINE 1");

  // The caps and the table are held against the amounts as shown.
  double& expenses = work[kExpensesLine2];
  if (work[kQualifyingPersonsLine1] > 1) {
    if (ShownCents(expenses) >= kCareExpenseCapMore) expenses = kCareExpenseCapMore;
  } else if (ShownCents(expenses) >= kCareExpenseCapOne) {
    expenses = kCareExpenseCapOne;
  }

  // Line 3c, "the smaller of line 3a or line 3b"; a filer who is not
  // married leaves line 3b blank, and then his own income alone counts.
  // Line 4, "the smaller of line 2 or line 3c".
  const double yours = work[kYourEarnedIncomeLine3a];
  const double spouses = work[kSpouseEarnedIncomeLine3b];
  if (spouses == 0 && IsUnmarried(work.CommonAmount(kCommonFilingStatus)))
    work[kSmallerEarnedIncomeLine3c] = yours;
  else
    work[kSmallerEarnedIncomeLine3c] = spouses < yours ? spouses : yours;
  const double smaller = work[kSmallerEarnedIncomeLine3c];
  work[kSmallerOfExpensesLine4] = smaller < expenses ? smaller : expenses;

  // The first bound not below the adjusted gross income, to the cent as
  // Form 1040 line 32 shows it, decides. An income above the last bound
  // (999,999) takes the last bracket's percentage: the search never reads
  // past the table.
  const double income = ShownCents(work.CommonAmount(kCommonAdjustedGrossIncome));
  int k = kFirstTableBoundStorage;
  while (k < kLastBound && work[k] < income) ++k;
  work[kPercentageLine5] = work[k + kPercentOffset];

  work[kCreditOfExpensesLine6] = work[kSmallerOfExpensesLine4] * work[kPercentageLine5] / 100;
  work[kCreditLine8] = work[kCreditOfExpensesLine6] + work[kCreditFor1983ExpensesLine7];
  work.CommonAmount(kCommonChildCareCredit) = work[kCreditLine8];
}

ListingStep Form2441Listing(int& line) {
  if (line == 1) {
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
    .Calculate = ComputeForm2441,
    .InReturn = true,
    .ReadsCommon = kForm2441Reads,
    .PostsCommon = kForm2441Posts,
};

}  // namespace qb
