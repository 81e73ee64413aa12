// Tests of Schedule C on the supplied form: the calculation with its cost
// of goods sold, the wages less the jobs credit and a negative profit; the
// packed check-box rows against the work copy on the printer; the yes/no
// lines; the name heading; the forced page breaks; and the change screens
// of the boxes and questions.
#include "forms/schedule_c.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/amount.h"
#include "editor/line_change.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

class ScheduleCTest : public SuppliedFormFixture {
 protected:
  void SetUp() override {
    SuppliedFormFixture::SetUp();
    UseScheduleC();
  }
  void UseScheduleC() {
    UseSuppliedForm(kScheduleCSlot, "TXSCHC");
    SetCommonText(kCommonScheduleCNameLine, Padded("JOHN Q PUBLIC", 41) + "123-45-6789");
  }
};

TEST_F(ScheduleCTest, Calculation) {
  using Amounts = std::vector<std::pair<int, double>>;
  struct Case {
    const char* Name;
    Amounts Entered;
    Amounts Expected;
  };
  const Case cases[] = {
      {"cost of goods sold",
       {{19, 10000}, {20, 500}, {68, 1000}, {69, 1500}, {70, 800}, {71, 400}, {72, 300}, {74, 1000}},
       {{73, 4000}, {75, 3000}, {21, 9500}, {22, 3000}, {23, 6500}, {26, 6500}, {64, 0}, {65, 6500}}},
      {"wages less the jobs credit", {{50, 2000}, {51, 300}}, {{52, 1700}, {64, 1700}, {65, -1700}}},
      {"other income and every kind of deduction",
       {{19, 5000}, {24, 100}, {25, 50.25}, {28, 10}, {49, 20}, {53, 30}, {55, 40}, {63, 50.5}},
       {{26, 5150.25}, {64, 150.5}, {65, 4999.75}}},
      {"a loss stays negative",
       {{19, 1000}, {31, 2500}, {74, 200}},
       {{75, -200}, {22, -200}, {23, 1200}, {64, 2500}, {65, -1300}}},
  };
  for (const Case& c : cases) {
    Fresh();
    UseScheduleC();
    // Whatever was in the computed lines is replaced.
    for (int n : {21, 22, 23, 26, 52, 64, 65, 73, 75}) Line(n) = 99;
    for (const auto& [line, amount] : c.Entered) Line(line) = amount;
    ComputeScheduleC(WorkInMemory());
    for (const auto& [line, amount] : c.Expected) EXPECT_EQ(Line(line), amount) << c.Name << ", line " << line;
    EXPECT_EQ(Common(kCommonBusinessIncome), Line(65)) << c.Name;
  }
}

TEST_F(ScheduleCTest, PackedBoxRowsOnTheDisplayAndInIrsLayout) {
  Line(8) = 1;
  Line(13) = 1;
  const std::string valuation = "        (1)[CHK] Cost  (2)[   ] Market  (3)[   ] Other";
  const std::string method = "        (1)[   ] Cash  (2)[CHK] Accrual (3)[   ] Other";

  const std::vector<std::string> shown = ListOnDisplay(false);
  EXPECT_EQ(CountStarting(shown, valuation), 1);
  EXPECT_EQ(CountStarting(shown, method), 1);
  for (const char* hidden : {" A  8", " A  9", " A 10", " A 12", " A 13", " A 14"})
    EXPECT_EQ(CountStarting(shown, hidden), 0) << hidden;
  // The row after the boxes is line 11, then line 15 after the second row.
  auto at = std::find(shown.begin(), shown.end(), valuation);
  ASSERT_NE(at, shown.end());
  EXPECT_EQ(*(at + 1), " N 11F   Accounting method:");

  const std::vector<std::string> printed = ListOnPrinter(true);
  EXPECT_EQ(CountStarting(printed, valuation), 1);
  EXPECT_EQ(CountStarting(printed, method), 1);
  EXPECT_EQ(CountStarting(printed, "    (1) Cost"), 0);
}

TEST_F(ScheduleCTest, WorkCopyOnThePrinterShowsEachBox) {
  Line(8) = 1;
  Line(16) = 1;
  const std::vector<std::string> lines = ListOnPrinter(false);
  EXPECT_EQ(LineStarting(lines, " A  8"), Padded(" A  8    (1) Cost", 64) + "[CHK]");
  EXPECT_EQ(LineStarting(lines, " A  9"), Padded(" A  9    (2) Lower of cost or market", 64) + "[   ]");
  EXPECT_EQ(LineStarting(lines, " A 10"), Padded(" A 10    (3) Other (attach explanation)", 64) + "[   ]");
  EXPECT_EQ(LineStarting(lines, " A 14"), Padded(" A 14    (3) Other (specify below)", 64) + "[   ]");
  EXPECT_EQ(LineStarting(lines, "        (1)["), "");
  // The yes/no questions.
  EXPECT_EQ(LineStarting(lines, " A 16"),
            Padded(" A 16G   Change in valuing opening/closing inventory?", 64) + "[YES][   ]");
  EXPECT_EQ(LineStarting(lines, " A 17"),
            Padded(" A 17H   Deducting expenses for office in your home?", 64) + "[   ][NO ]");
  EXPECT_EQ(LineStarting(lines, " A 66"), Padded(" A 6633  If a loss: any amount not at risk?", 64) + "[   ][NO ]");
}

TEST_F(ScheduleCTest, NameHeadingIsTheProprietorsAndALossIsListedNegative) {
  SetIdentity();
  SetCommonText(kCommonScheduleCNameLine, Padded("JOHN Q PUBLIC", 41) + "123-45-6789");
  Line(45) = 750;
  const std::vector<std::string> lines = ListOnPrinter(false);
  ASSERT_GT(lines.size(), 6u);
  EXPECT_EQ(lines[4], Padded("JOHN Q PUBLIC", 41) + " SSN 123-45-6789");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(LineStarting(lines, " N 65"),
            Padded(" N 6532  Net profit or (loss) (subtract line 31 from line 5)", 64) + MaskAmount(-750) + " ");
  EXPECT_EQ(Common(kCommonBusinessIncome), -750);
}

TEST_F(ScheduleCTest, PagesBreakAfterLine53InIrsLayoutAndAfterLine49InTheWorkCopy) {
  struct Case {
    bool Irs;
    std::string LastOnPage1;
    std::string FirstOnPage2;
  };
  const Case cases[] = {
      {true, "29  Windfall Profit Tax withheld in 1984", "30  Other expenses (specify):"},
      {false, " A 4927  Utilities and telephone", " A 5028a Wages"},
  };
  for (const Case& c : cases) {
    Fresh();
    UseScheduleC();
    const std::vector<std::vector<std::string>> pages = Pages(ListOnPrinter(c.Irs));
    ASSERT_EQ(pages.size(), 2u) << c.Irs;
    const std::vector<std::string>& first = pages[0];
    // The page is filled to its length (58 lines and one more), then the
    // continuation line and the page foot.
    ASSERT_EQ(first.size(), 61u) << c.Irs;
    EXPECT_EQ(first[59].substr(first[59].find_first_not_of(' ')), "Schedule C  continues on Page 2 ") << c.Irs;
    size_t last = 58;
    while (last > 0 && first[last].empty()) --last;
    EXPECT_EQ(first[last].substr(0, c.LastOnPage1.size()), c.LastOnPage1) << c.Irs;
    // The second page repeats the header and the name heading.
    const std::vector<std::string>& second = pages[1];
    const size_t headerLines = c.Irs ? 3 : 4;
    ASSERT_GT(second.size(), headerLines + 2);
    EXPECT_EQ(second[headerLines].substr(0, 13), "JOHN Q PUBLIC") << c.Irs;
    EXPECT_EQ(second[headerLines + 2].substr(0, c.FirstOnPage2.size()), c.FirstOnPage2) << c.Irs;
  }
}

TEST_F(ScheduleCTest, BoxesAndQuestionsChangeOneByOne) {
  Line(8) = 1;
  // Box (2) checked, then the first question answered yes and the second no.
  Headless().Type(
      "9{S-Enter}"
      "y"
      "x"
      "16{S-Enter}"
      "y"
      "x"
      "17{S-Enter}"
      "{Enter}"
      "x"
      "{Esc}");
  Line(17) = 1;
  ChangeLines();
  EXPECT_EQ(Line(8), 1);
  EXPECT_EQ(Line(9), 1);
  EXPECT_EQ(Line(10), 0);
  EXPECT_EQ(Line(16), 1);
  EXPECT_EQ(Line(17), 0);
  EXPECT_TRUE(SawOnScreen("Check [Box]? Yes or No"));
  EXPECT_TRUE(SawOnScreen("Yes or No"));
}

}  // namespace
}  // namespace qb
