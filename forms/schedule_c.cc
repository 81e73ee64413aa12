// Schedule C, profit or loss from business: the calculation, the listing
// with its packed check-box rows and yes/no lines, the change handler and
// the form's entry.
#include "forms/schedule_c.h"

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "forms/schedule_c_lines.h"
#include "editor/check_box_mark.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_c;

namespace {

// Each of the two groups of boxes (items E and F) is a row of three.
constexpr int kBoxesInRow = 3;

bool InBoxGroup(int line, int first) { return line >= first && line < first + kBoxesInRow; }
bool IsBox(int line) { return InBoxGroup(line, kFirstValuationBoxLineE) || InBoxGroup(line, kFirstMethodBoxLineF); }
bool IsQuestion(int line) {
  return line == kInventoryChangeQuestionLineG || line == kHomeOfficeQuestionLineH || line == kAtRiskQuestionLine33;
}

// The texts around the marks of the two packed rows.
const char* const kValuationTexts[] = {"        (1)[", "] Cost  (2)[", "] Market  (3)[", "] Other"};
const char* const kMethodTexts[] = {"        (1)[", "] Cash  (2)[", "] Accrual (3)[", "] Other"};

}  // namespace

void ComputeScheduleC(const FormWork& work) {
  // Part III, the cost of goods sold, then Part I's income, Part II's
  // deductions and the net profit or loss.
  work[kCostsTotalPartIIILine6] = work[kOpeningInventoryPartIIILine1] + work[kPurchasesPartIIILine2] +
                                  work[kCostOfLaborPartIIILine3] + work[kMaterialsAndSuppliesPartIIILine4] +
                                  work[kOtherCostsPartIIILine5];
  work[kCostOfGoodsSoldPartIIILine8] = work[kCostsTotalPartIIILine6] - work[kClosingInventoryPartIIILine7];
  work[kBalanceLine1c] = work[kGrossReceiptsLine1a] - work[kReturnsAndAllowancesLine1b];
  work[kCostOfGoodsSoldLine2] = work[kCostOfGoodsSoldPartIIILine8];
  work[kGrossProfitLine3] = work[kBalanceLine1c] - work[kCostOfGoodsSoldLine2];
  work[kTotalIncomeLine5] = work[kGrossProfitLine3] + work[kWindfallProfitCreditLine4a] + work[kOtherIncomeLine4b];
  work[kWagesLessJobsCreditLine28c] = work[kWagesLine28a] - work[kJobsCreditLine28b];
  // Lines 6 to 30i, where 28a and 28b count only through their difference,
  // line 28c.
  SumLines(work, kTotalDeductionsLine31, kAdvertisingLine6, kLastOtherExpenseLine30i);
  work[kTotalDeductionsLine31] = work[kTotalDeductionsLine31] - work[kWagesLine28a] - work[kJobsCreditLine28b];
  // A loss stays negative.
  work[kNetProfitLine32] = work[kTotalIncomeLine5] - work[kTotalDeductionsLine31];
  work.CommonAmount(kCommonBusinessIncome) = work[kNetProfitLine32];
}

std::string ScheduleCBoxRow(int firstLine) {
  const char* const* texts = firstLine == kFirstValuationBoxLineE ? kValuationTexts : kMethodTexts;
  std::string row = texts[0];
  for (int b = 0; b < kBoxesInRow; ++b) row += CheckBoxMark(LineAmount(firstLine + b)) + texts[b + 1];
  return row;
}

ListingStep ScheduleCListing(int& line) {
  if (line == 1) {
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  const bool workCopyOnPrinter = OutputSettings.ToPrinter && OutputSettings.WorkFormat;
  if (!workCopyOnPrinter && (line == kFirstValuationBoxLineE || line == kFirstMethodBoxLineF)) {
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

// The IRS layout breaks after line 29, the work layout after line 27.
const ForcedBreak kScheduleCBreaks[] = {{.Line = kWindfallProfitTaxWithheldLine29, .Layout = InLayout::Irs},
                                        {.Line = kUtilitiesLine27, .Layout = InLayout::Work}};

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
    .Calculate = ComputeScheduleC,
    .ForcedBreaks = kScheduleCBreaks,
    .NameHeadingLine = kCommonScheduleCNameLine,
    .InReturn = true,
    .PostsCommon = kScheduleCPosts,
};

}  // namespace qb
