// Schedule C, profit or loss from business: the calculation, the listing
// with its packed check-box rows and yes/no lines, the change handler and
// the form's entry.
#include "forms/schedule_c.h"

#include "calc/cross_form.h"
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

void ComputeScheduleC() {
  // Part III, the cost of goods sold, then Part I's income, Part II's
  // deductions and the net profit or loss.
  LineAmount(kCostsTotalPartIIILine6) = LineAmount(kOpeningInventoryPartIIILine1) + LineAmount(kPurchasesPartIIILine2) +
                                        LineAmount(kCostOfLaborPartIIILine3) +
                                        LineAmount(kMaterialsAndSuppliesPartIIILine4) +
                                        LineAmount(kOtherCostsPartIIILine5);
  LineAmount(kCostOfGoodsSoldPartIIILine8) =
      LineAmount(kCostsTotalPartIIILine6) - LineAmount(kClosingInventoryPartIIILine7);
  LineAmount(kBalanceLine1c) = LineAmount(kGrossReceiptsLine1a) - LineAmount(kReturnsAndAllowancesLine1b);
  LineAmount(kCostOfGoodsSoldLine2) = LineAmount(kCostOfGoodsSoldPartIIILine8);
  LineAmount(kGrossProfitLine3) = LineAmount(kBalanceLine1c) - LineAmount(kCostOfGoodsSoldLine2);
  LineAmount(kTotalIncomeLine5) =
      LineAmount(kGrossProfitLine3) + LineAmount(kWindfallProfitCreditLine4a) + LineAmount(kOtherIncomeLine4b);
  LineAmount(kWagesLessJobsCreditLine28c) = LineAmount(kWagesLine28a) - LineAmount(kJobsCreditLine28b);
  // Lines 6 to 30i, where 28a and 28b count only through their difference,
  // line 28c.
  SumLines(kTotalDeductionsLine31, kAdvertisingLine6, kLastOtherExpenseLine30i);
  LineAmount(kTotalDeductionsLine31) =
      LineAmount(kTotalDeductionsLine31) - LineAmount(kWagesLine28a) - LineAmount(kJobsCreditLine28b);
  // A loss stays negative.
  LineAmount(kNetProfitLine32) = LineAmount(kTotalIncomeLine5) - LineAmount(kTotalDeductionsLine31);
  CommonAmount(kCommonBusinessIncome) = LineAmount(kNetProfitLine32);
}

std::string ScheduleCBoxRow(int firstLine) {
  const char* const* texts = firstLine == kFirstValuationBoxLineE ? kValuationTexts : kMethodTexts;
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
    .ForcedBreaks = kScheduleCBreaks,
    .NameHeadingLine = kCommonScheduleCNameLine,
    .InReturn = true,
    .PostsCommon = kScheduleCPosts,
};

}  // namespace qb
