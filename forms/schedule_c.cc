// Schedule C, profit or loss from business: the calculation, the listing
// with its packed check-box rows and yes/no lines, the change handler and
// the form's entry.
#include "forms/schedule_c.h"

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "editor/check_box_mark.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Lines of the sheet with a role in the calculation or the listing.
constexpr int kFirstValuationBox = 8;  // closing inventory: cost, market, other
constexpr int kFirstMethodBox = 12;    // accounting method: cash, accrual, other
constexpr int kBoxesInRow = 3;
constexpr int kInventoryChangeQuestion = 16;
constexpr int kHomeOfficeQuestion = 17;
constexpr int kGrossReceipts = 19;
constexpr int kReturns = 20;
constexpr int kBalance = 21;
constexpr int kCostOfGoodsSold = 22;
constexpr int kGrossProfit = 23;
constexpr int kFirstOtherIncome = 24;
constexpr int kSecondOtherIncome = 25;
constexpr int kTotalIncome = 26;
constexpr int kFirstDeduction = 28;
constexpr int kWages = 50;
constexpr int kJobsCredit = 51;
constexpr int kWagesLessCredit = 52;
constexpr int kLastDeduction = 63;
constexpr int kTotalDeductions = 64;
constexpr int kNetProfit = 65;
constexpr int kAtRiskQuestion = 66;
constexpr int kFirstCostItem = 68;
constexpr int kCostItemsTotal = 73;
constexpr int kClosingInventory = 74;
constexpr int kCostOfGoods = 75;

bool InBoxGroup(int line, int first) { return line >= first && line < first + kBoxesInRow; }
bool IsBox(int line) { return InBoxGroup(line, kFirstValuationBox) || InBoxGroup(line, kFirstMethodBox); }
bool IsQuestion(int line) {
  return line == kInventoryChangeQuestion || line == kHomeOfficeQuestion || line == kAtRiskQuestion;
}

// The texts around the marks of the two packed rows.
const char* const kValuationTexts[] = {"        (1)[", "] Cost  (2)[", "] Market  (3)[", "] Other"};
const char* const kMethodTexts[] = {"        (1)[", "] Cash  (2)[", "] Accrual (3)[", "] Other"};

}  // namespace

void ComputeScheduleC() {
  // Cost of goods sold (Part III), then income, deductions and the result.
  LineAmount(kCostItemsTotal) = LineAmount(kFirstCostItem) + LineAmount(kFirstCostItem + 1) +
                                LineAmount(kFirstCostItem + 2) + LineAmount(kFirstCostItem + 3) +
                                LineAmount(kFirstCostItem + 4);
  LineAmount(kCostOfGoods) = LineAmount(kCostItemsTotal) - LineAmount(kClosingInventory);
  LineAmount(kBalance) = LineAmount(kGrossReceipts) - LineAmount(kReturns);
  LineAmount(kCostOfGoodsSold) = LineAmount(kCostOfGoods);
  LineAmount(kGrossProfit) = LineAmount(kBalance) - LineAmount(kCostOfGoodsSold);
  LineAmount(kTotalIncome) = LineAmount(kGrossProfit) + LineAmount(kFirstOtherIncome) + LineAmount(kSecondOtherIncome);
  LineAmount(kWagesLessCredit) = LineAmount(kWages) - LineAmount(kJobsCredit);
  // The wages and the jobs credit count only through their difference.
  SumLines(kTotalDeductions, kFirstDeduction, kLastDeduction);
  LineAmount(kTotalDeductions) = LineAmount(kTotalDeductions) - LineAmount(kWages) - LineAmount(kJobsCredit);
  // A loss stays negative.
  LineAmount(kNetProfit) = LineAmount(kTotalIncome) - LineAmount(kTotalDeductions);
  CommonAmount(kCommonBusinessIncome) = LineAmount(kNetProfit);
}

std::string ScheduleCBoxRow(int firstLine) {
  const char* const* texts = firstLine == kFirstValuationBox ? kValuationTexts : kMethodTexts;
  std::string row = texts[0];
  for (int b = 0; b < kBoxesInRow; ++b) row += CheckBoxMark(LineAmount(firstLine + b)) + texts[b + 1];
  return row;
}

ListingStep ScheduleCListing(int& line) {
  if (line == 1) {
    ComputeScheduleC();
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  const bool workCopyOnPrinter = OutputSettings.ToPrinter && OutputSettings.WorkFormat;
  if (!workCopyOnPrinter && (line == kFirstValuationBox || line == kFirstMethodBox)) {
    // One row for the three boxes, without a line label; the listing goes
    // on after the last of them.
    OutputLine(OutputSettings.Margin + ScheduleCBoxRow(line));
    line += kBoxesInRow - 1;
    return ListingStep::AlreadyShown;
  }
  if (IsQuestion(line)) return ListingStep::ShowYesNoBox;
  if (IsBox(line)) return ListingStep::ShowCheckBox;
  return ListingStep::ShowByFlags;
}

ChangeStep ScheduleCChange(int line) {
  if (IsQuestion(line)) return ChangeStep::ChangeYesNo;
  // Each box is changed by itself: checking one leaves the others of its
  // group as they are.
  if (IsBox(line)) return ChangeStep::ChangeCheckBox;
  return ChangeStep::ChangeByFlags;
}

namespace {

// The IRS layout breaks after line 53, the work layout after line 49.
const ForcedBreak kScheduleCBreaks[] = {{.Line = 53, .Layout = InLayout::Irs}, {.Line = 49, .Layout = InLayout::Work}};

}  // namespace

namespace {

// The Common File amounts the listing reads and posts.
const int kScheduleCPosts[] = {kCommonBusinessIncome};

}  // namespace

const FormEntry kScheduleCEntry{
    .Slot = kScheduleCSlot,
    .Stem = "TXSCHC",
    .Title = "C  Schedule C",
    .SequenceNumber = 9,
    .Listing = ScheduleCListing,
    .Change = ScheduleCChange,
    .ForcedBreaks = kScheduleCBreaks,
    .NameHeadingLine = kCommonScheduleCNameLine,
    .InReturn = true,
    .PostsCommon = kScheduleCPosts,
};

}  // namespace qb
