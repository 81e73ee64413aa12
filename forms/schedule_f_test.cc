// Tests of Schedule F: the calculation by method (cash, accrual, neither),
// its listing with the column headings, the combined check-box line and the
// method in the name heading, and the entry screens of its two tables.
#include "forms/schedule_f.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "editor/line_change.h"
#include "forms/schedule_f_screens.h"
#include "forms/supplied_form_fixture.h"
#include "output/page_header.h"

namespace qb {
namespace {

using namespace schedule_f;

// Drives Schedule F on the supplied form held in memory: a test enters amounts and texts, then
// calculates, lists to the printer or types keys into the entry screens, and reads the same
// records back. A table row keeps its last column as the record's amount and its other columns
// inside the record's text, so the helpers here write and read both places. The method in the
// Common File must be set before the calculation or listing that depends on it.
class ScheduleFTest : public SuppliedFormFixture {
 protected:
  // The base set-up comes first, because the form is loaded into what it prepares.
  void SetUp() override {
    SuppliedFormFixture::SetUp();
    UseSuppliedForm(kScheduleFSlot);
  }
  // Starts over inside a loop of cases, so that amounts and texts left by one case cannot satisfy
  // the checks of the next.
  void Again() {
    Fresh();
    UseSuppliedForm(kScheduleFSlot);
  }

  // Sales go into the second column of the text and cost into the amount, so a total of sales has
  // to be read through SecondColumnOf.
  static void Resale(int line, double sales, double cost) {
    Text(line) = WithSecondColumn(Text(line), sales);
    Line(line) = cost;
  }
  // Beginning inventory, cost and sales are text columns 0 to 2; the ending inventory is the
  // record's amount.
  static void Inventory(int line, double beginning, double cost, double sales, double end) {
    PutPropertyColumn(line, 0, beginning);
    PutPropertyColumn(line, 1, cost);
    PutPropertyColumn(line, 2, sales);
    Line(line) = end;
  }
  // Gathers the three text columns for one comparison; the ending inventory is checked separately
  // through Line.
  static PropertyAmounts ColumnsOf(int line) {
    return {PropertyColumnOf(line, 0), PropertyColumnOf(line, 1), PropertyColumnOf(line, 2)};
  }
  // The cash part's and the accrual part's figures of a small farm.
  static void SmallFarm() {
    // Cash part: sales 800 less cost 300 give a profit of 500; other income is 2000 + (70 - 20) +
    // 5 = 2055, so the gross is 2555. Deductions are (400 - 100) + 50 = 350, which leaves 2205.
    Resale(7, 500, 200);
    Resale(8, 300, 100);
    Line(16) = 2000;
    Line(kDistributionsLine5a) = 70;
    Line(kNonincomeItemsLine5b) = 20;
    Line(kLastOtherIncomeLine12) = 5;
    Line(kLaborHiredLine15a) = 400;
    Line(kJobsCreditLine15b) = 100;
    Line(52) = 50;
    // Accrual part: 800 ending inventory + 1000 sales + 10 make 1810; less 1000 beginning
    // inventory and 350 cost, the gross is 460, and the same 350 of deductions leave 110.
    Inventory(86, 1000, 300, 900, 800);
    Inventory(87, 0, 50, 100, 0);
    Line(115) = 10;
  }
};

TEST_F(ScheduleFTest, CashMethodStopsWithTheCashResult) {
  Common(kCommonScheduleFMethod) = kCashMethod;
  SmallFarm();
  // A leftover accrual result, so that the zero expected below proves clearing and not just an
  // untouched form.
  Line(kAccrualNetProfitLine61) = 77;
  ComputeScheduleF(WorkInMemory());
  EXPECT_EQ(Line(kResaleTotalsLine2), 300);
  EXPECT_EQ(SecondColumnOf(Text(kResaleTotalsLine2)), 800);
  EXPECT_EQ(Line(kResaleProfitLine3), 500);
  EXPECT_EQ(Line(kNetDistributionsLine5c), 50);
  EXPECT_EQ(Line(kCashIncomeLine13), 2000 + 50 + 5);
  EXPECT_EQ(Line(kCashGrossIncomeLine14), 2555);
  EXPECT_EQ(Line(kLaborBalanceLine15c), 300);
  EXPECT_EQ(Line(kTotalDeductionsLine38), 350);
  EXPECT_EQ(Line(kCashNetProfitLine39), 2205);
  EXPECT_EQ(Common(kCommonFarmIncome), 2205);
  // The accrual part is not touched except its result, which is cleared.
  EXPECT_EQ(Line(kInventoryTotalsLine44), 0);
  EXPECT_EQ(Line(kAccrualDeductionsLine60), 0);
  EXPECT_EQ(Line(kAccrualNetProfitLine61), 0);
}

TEST_F(ScheduleFTest, AccrualOrNoMethodEndsWithTheAccrualResult) {
  struct Case {
    double method;
    bool cashPartRuns;
  };
  // A method that is neither cash nor accrual, such as 0 or 3, runs both parts, yet the accrual
  // result is the one posted.
  for (const Case c : {Case{kAccrualMethod, false}, Case{0, true}, Case{3, true}}) {
    Again();
    Common(kCommonScheduleFMethod) = c.method;
    SmallFarm();
    // Markers: 11 survives where the cash part is skipped and becomes 500 where it runs, while 33
    // must be cleared in either case, so that one net profit remains.
    Line(kResaleProfitLine3) = 11;
    Line(kCashNetProfitLine39) = 33;
    ComputeScheduleF(WorkInMemory());
    EXPECT_EQ(Line(kResaleProfitLine3), c.cashPartRuns ? 500 : 11) << c.method;
    EXPECT_EQ(Line(kCashGrossIncomeLine14), c.cashPartRuns ? 2555 : 0) << c.method;
    EXPECT_EQ(Line(kCashNetProfitLine39), 0) << c.method;
    EXPECT_EQ(ColumnsOf(kInventoryTotalsLine44), (PropertyAmounts{1000, 350, 1000})) << c.method;
    EXPECT_EQ(Line(kInventoryTotalsLine44), 800) << c.method;
    EXPECT_EQ(Line(kEndInventoryLine45), 800) << c.method;
    EXPECT_EQ(Line(kInventorySalesLine46), 1000) << c.method;
    EXPECT_EQ(Line(kAccrualIncomeLine55), 800 + 1000 + 10) << c.method;
    EXPECT_EQ(Line(kBeginningInventoryLine56), 1000) << c.method;
    EXPECT_EQ(Line(kInventoryCostLine57), 350) << c.method;
    EXPECT_EQ(Line(kInventoryAndCostLine58), 1350) << c.method;
    EXPECT_EQ(Line(kAccrualGrossIncomeLine59), 460) << c.method;
    EXPECT_EQ(Line(kAccrualDeductionsLine60), 350) << c.method;
    EXPECT_EQ(Line(kAccrualNetProfitLine61), 110) << c.method;
    EXPECT_EQ(Common(kCommonFarmIncome), 110) << c.method;
  }
}

TEST_F(ScheduleFTest, ResaleSalesTotalIsTruncatedToCentsAndCostsAreNot) {
  Common(kCommonScheduleFMethod) = kCashMethod;
  // Sales of 10.005 are totalled as 10.00, while the costs 10.005 + 0.004 keep their fraction as
  // 10.009.
  Resale(7, 10.005, 10.005);
  Resale(8, 0, 0.004);
  ComputeScheduleF(WorkInMemory());
  EXPECT_EQ(SecondColumnOf(Text(kResaleTotalsLine2)), 10.00);
  EXPECT_DOUBLE_EQ(Line(kResaleTotalsLine2), 10.009);
}

TEST_F(ScheduleFTest, WorkCopyHeadingsTablesAndMethod) {
  Common(kCommonScheduleFMethod) = 0;
  SetCommonText(kCommonScheduleFNameLine, "GREEN ACRES FARM");
  SmallFarm();
  // The box is set to cash although the method is 0: the heading follows the Common File's method
  // and the mark follows the box's own amount.
  Line(kCashMethodBox) = 1;
  const std::vector<std::string> lines = ListOnPrinter(false);
  EXPECT_EQ(lines[4], Padded("GREEN ACRES FARM", 59) + " Accrual");
  EXPECT_EQ(HeadingSuffix, " Accrual");

  const int resale = IndexStarting(lines, " B  7");
  // The column headings are looked up one line above the row, so the row must not be the first
  // line.
  ASSERT_GT(resale, 0);
  EXPECT_EQ(lines[resale - 1], "                       a. Description                b. Amount     c. Cost   ");
  // The record number runs straight into the printed label: "71" is record 7 followed by label 1,
  // as "8641" below is record 86 followed by label 41.
  EXPECT_EQ(lines[resale], " B  71   " + std::string(44, ' ') + MaskAmount(500) + MaskAmount(200));
  EXPECT_EQ(LineStarting(lines, " N 13"),
            " N 13" + Padded("2   Totals (b. sales, c. cost)", 48) + MaskAmount(800) + MaskAmount(300));
  const int kinds = IndexStarting(lines, " B 16");
  EXPECT_EQ(lines[kinds - 1], "                         Kind                                        Amount ");
  const int items = IndexStarting(lines, " A 49");
  EXPECT_EQ(lines[items - 1], "                         Items                                       Amount ");
  const int inventory = IndexStarting(lines, " B 86");
  EXPECT_EQ(lines[inventory - 1], "           a. Kind          b. Inventory    c. Cost   d. Sales e. Inventory ");
  EXPECT_EQ(lines[inventory], " B 8641  " + std::string(22, ' ') + MaskAmountNarrow(1000) + MaskAmountNarrow(300) +
                                  MaskAmountNarrow(900) + MaskAmount(800) + " ");
  EXPECT_EQ(LineStarting(lines, " N111"), " N11144  Totals" + std::string(16, ' ') + MaskAmountNarrow(1000) +
                                              MaskAmountNarrow(350) + MaskAmountNarrow(1000) + MaskAmount(800) + " ");
  // The work layout shows each box on its own line, its mark following the
  // answer.
  EXPECT_EQ(LineStarting(lines, " A  2"), Padded(" A  2[CHK] Cash method", 64));
  EXPECT_EQ(LineStarting(lines, " A  3"), Padded(" A  3[   ] Accrual method", 64));
  EXPECT_EQ(LineStarting(lines, " A 84"), " A 84" + Text(84) + "[   ][NO ]");
}

TEST_F(ScheduleFTest, IrsLayoutCombinesTheCheckBoxesAndDropsTheMethod) {
  Common(kCommonScheduleFMethod) = kCashMethod;
  SetCommonText(kCommonScheduleFNameLine, "GREEN ACRES FARM");
  Line(kCashMethodBox) = 1;
  Text(kAccrualMethodBox).replace(1, 3, "CHK");  // a mark the amount no longer has
  const std::vector<std::string> lines = ListOnPrinter(true);
  EXPECT_EQ(HeadingSuffix, "");
  EXPECT_EQ(lines[3], Padded("GREEN ACRES FARM", 59));
  // Listing also rewrites the marks in the stored texts from the amounts, so the stale CHK put in
  // above is gone.
  EXPECT_EQ(Chars(kCashMethodBox, 1, 5), "[CHK]");
  EXPECT_EQ(Chars(kAccrualMethodBox, 1, 5), "[   ]");
  const std::string combined = " " + Padded("[CHK] Cash method", 25) + Padded("[   ] Accrual method", 31) +
                               Text(kMethodBoxesText).substr(59 - 14);
  EXPECT_EQ(lines[5], combined);
  EXPECT_EQ(lines[6], "");
  // Line 5 follows at once, text only as line 2 is; lines 3 and 4 are not
  // shown on their own.
  EXPECT_EQ(lines[7], Text(5));
  EXPECT_EQ(LineStarting(lines, "    Method of accounting"), "");
  EXPECT_EQ(LineStarting(lines, "[   ] Accrual"), "");
  EXPECT_EQ(IndexStarting(lines, " " + std::string(18, ' ') + "a. Description "), 9);
}

TEST_F(ScheduleFTest, ChangeStepsOfTheLinesAndTheClearedResults) {
  EXPECT_EQ(ScheduleFChange(kCashMethodBox), ChangeStep::ChangeCheckBox);
  EXPECT_EQ(ScheduleFChange(kAccrualMethodBox), ChangeStep::ChangeCheckBox);
  EXPECT_EQ(ScheduleFChange(kAtRiskQuestionLine40), ChangeStep::ChangeYesNo);
  EXPECT_EQ(ScheduleFChange(kValuationQuestionLine62), ChangeStep::ChangeYesNo);
  // Set after the check-box and question calls, so the zeros below come from the calls in the
  // loop.
  Line(kCashNetProfitLine39) = 5;
  Line(kAccrualNetProfitLine61) = 6;
  Common(kCommonFarmIncome) = 7;
  for (int line : {16, kResaleTotalsLine2, kInventoryTotalsLine44, 52}) {
    EXPECT_EQ(ScheduleFChange(line), ChangeStep::ChangeByFlags) << line;
  }
  EXPECT_EQ(Line(kCashNetProfitLine39), 0);
  EXPECT_EQ(Line(kAccrualNetProfitLine61), 0);
  // Asking for a change clears both net profits on the form, but the posted farm income stays
  // until a calculation replaces it.
  EXPECT_EQ(Common(kCommonFarmIncome), 7);
}

TEST_F(ScheduleFTest, ResaleRowEscRules) {
  struct Case {
    const char* name;
    const char* keys;
    ChangeStep step;
    const char* text;
    double sales, cost;
  };
  // Esc at the description keeps what was typed and moves on. Esc at an amount drops the 9 being
  // typed, leaves that column's old value and ends the row, while columns already entered stay.
  // The final x is a key read after the last entry, so rows ended early have none.
  const Case cases[] = {
      {"all three", "CATTLE{Enter}500{S-Enter}200{S-Enter}x", ChangeStep::ChangeFinished, "CATTLE", 500, 200},
      {"Esc at a. goes on", "HOGS{Esc}300{S-Enter}100{S-Enter}x", ChangeStep::ChangeFinished, "HOGS", 300, 100},
      {"Esc at b. ends", "SHEEP{Enter}9{Esc}", ChangeStep::AskLineAgain, "SHEEP", 5, 6},
      {"Esc at c. ends", "{Enter}40{S-Enter}9{Esc}", ChangeStep::AskLineAgain, "", 40, 6},
  };
  for (const Case& c : cases) {
    Again();
    Resale(9, 5, 6);
    Line(kCashNetProfitLine39) = 1;
    Headless().Type(c.keys);
    EXPECT_EQ(ContinueChange(ScheduleFChange(9), 9), c.step) << c.name;
    EXPECT_EQ(Chars(9, 1, 51), Padded(std::string("1   ") + c.text, 51)) << c.name;
    EXPECT_EQ(SecondColumnOf(Text(9)), c.sales) << c.name;
    EXPECT_EQ(Line(9), c.cost) << c.name;
    // Cleared even when Esc ends the row, because ScheduleFChange runs before the entries are
    // asked.
    EXPECT_EQ(Line(kCashNetProfitLine39), 0) << c.name;
    EXPECT_TRUE(SawOnScreen("b. Amount")) << c.name;
    EXPECT_EQ(Headless().KeysLeft(), 0u) << c.name;
  }
}

TEST_F(ScheduleFTest, InventoryRowTakesEveryColumnAndTheSalesOnlyRowItsSales) {
  Inventory(90, 1, 2, 3, 4);
  // Esc stops none of the entries.
  Headless().Type("STEERS{Esc}100{S-Enter}{Esc}300{S-Enter}400{S-Enter}x");
  EXPECT_EQ(ContinueChange(ScheduleFChange(90), 90), ChangeStep::ChangeFinished);
  EXPECT_EQ(Chars(90, 1, 24), Padded("41  STEERS", 24));
  EXPECT_EQ(ColumnsOf(90), (PropertyAmounts{100, 2, 300}));
  EXPECT_EQ(Line(90), 400);

  Inventory(kSalesOnlyRowLine42, 1, 2, 3, 4);
  Headless().Type("EGGS{Enter}55{S-Enter}x");
  EXPECT_EQ(ContinueChange(ScheduleFChange(kSalesOnlyRowLine42), kSalesOnlyRowLine42), ChangeStep::ChangeFinished);
  EXPECT_EQ(Chars(kSalesOnlyRowLine42, 1, 24), Padded("42  EGGS", 24));
  // Beginning inventory and cost are not asked for on this row and keep 1 and 2, but its ending
  // inventory is reset from 4 to 0.
  EXPECT_EQ(ColumnsOf(kSalesOnlyRowLine42), (PropertyAmounts{1, 2, 55}));
  EXPECT_EQ(Line(kSalesOnlyRowLine42), 0);
  // Both rows have been entered by now: column B was asked for the full row alone, column D for
  // both.
  EXPECT_EQ(ScreenRowsWith("Col B").size(), 1u);
  EXPECT_EQ(ScreenRowsWith("Col D").size(), 2u);
  EXPECT_EQ(Headless().KeysLeft(), 0u);
}

}  // namespace
}  // namespace qb
