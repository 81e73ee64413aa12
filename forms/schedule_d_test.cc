// Tests of Schedule D on the supplied form: netting of both parts with the
// loss columns, the carryovers made negative, the 60 percent deduction, the
// limited loss with its dollar limit and taxable income as adjusted, the
// carryovers to the next year, the distributions check; the listing with
// its column headings, two-column lines, composed line 57 and the forced
// page break; and the entry screen of the two-column lines with Esc.
#include "forms/schedule_d.h"
#include "forms/schedule_d_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/shared_rules.h"
#include "console/amount.h"
#include "editor/line_change.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

constexpr const char* kStatusNotice = "NO entry for FILING STATUS (1040)";
constexpr const char* kDistributionsNotice = "CHECK 1040 line 14, Sch B line 6, Sch D line 15";

class ScheduleDTest : public SuppliedFormFixture {
 protected:
  void SetUp() override {
    SuppliedFormFixture::SetUp();
    UseScheduleD();
  }
  void UseScheduleD() { UseSuppliedForm(kScheduleDSlot, "TXSCHD"); }

  static double Loss(int line) { return SecondColumnOf(Text(line)); }
  static void SetLoss(int line, double loss) { Text(line) = WithSecondColumn(Text(line), loss); }
  // The result a gain or loss of the whole part puts on line 21 or 44: a
  // gain on the first row's gain column, a loss in its loss column.
  static void PartResult(int firstRow, double net) {
    if (net >= 0) {
      Line(firstRow) = net;
    } else {
      SetLoss(firstRow, -net);
    }
  }
};

using Amounts = std::vector<std::pair<int, double>>;

TEST_F(ScheduleDTest, NettingOfEachPart) {
  // Short-term rows with losses 500 and 300 and a gain of 200.
  SetLoss(3, 500);
  SetLoss(4, 300);
  Line(5) = 200;
  // Every line of the long-term part with an amount: rows, the two gain
  // lines (with a loss column that counts before it is blanked), line 37.
  Line(23) = 1000;
  SetLoss(24, 100.25);
  Line(35) = 50;
  SetLoss(35, 10);
  Line(36) = 5;
  SetLoss(37, 40);
  Line(37) = 7;
  ComputeScheduleD(WorkInMemory());
  EXPECT_EQ(Line(18), 200);
  EXPECT_EQ(Loss(18), -800);
  EXPECT_EQ(Line(19), -600);
  EXPECT_EQ(Line(38), 1062);
  EXPECT_EQ(Loss(38), -150.25);
  EXPECT_EQ(Line(39), 911.75);
  for (int line : {15, 16, 35, 36}) EXPECT_EQ(Chars(line, 52, 8), std::string(8, ' ')) << line;
  // The totals and the rows keep their texts; the losses stay positive.
  EXPECT_EQ(Chars(18, 1, 44), "5   Add lines 1 through 4 in columns f and g");
  EXPECT_EQ(Loss(3), 500);

  // Listed: the loss total with its minus, the rows with both columns.
  Printer.ClearText();
  const std::vector<std::string> lines = ListOnPrinter(false);
  EXPECT_EQ(LineStarting(lines, " N 18"),
            Padded(" N 185   Add lines 1 through 4 in columns f and g", 53) + MaskAmount(-800) + MaskAmount(200));
  EXPECT_EQ(LineStarting(lines, " B  4"),
            " B  4            |        |        |        |        " + MaskAmount(300) + MaskAmount(0));
}

TEST_F(ScheduleDTest, GainOrLoss) {
  struct Case {
    const char* Name;
    double ShortNet, LongNet, ShortCarryover, LongCarryover;
    double TaxableIncome, Status;
    Amounts Expected;
    double Result;
  };
  const Case cases[] = {
      {"carryover entered positive counts as a loss",
       0,
       0,
       1000,
       0,
       20000,
       1,
       {{20, -1000}, {21, -1000}, {46, -1000}, {51, 0}, {52, -1000}, {54, -1000}, {59, -1000}, {63, 0}},
       -1000},
      {"carryover entered negative", 0, 0, -1000, 0, 20000, 1, {{20, -1000}, {21, -1000}}, -1000},
      {"long-term gain, short-term loss",
       -2000,
       10000,
       0,
       0,
       20000,
       1,
       {{46, 8000},
        {47, 8000},
        {48, 8000 * static_cast<double>(0.6f)},
        {54, 0},
        {59, -2000},
        {60, 10000},
        {61, 0},
        {62, 0},
        {63, 0},
        {64, 0}},
       8000 - 8000 * static_cast<double>(0.6f)},
      {"short-term gain only: no deduction",
       3000,
       -500,
       0,
       0,
       20000,
       1,
       {{46, 2500}, {47, 0}, {48, 0}, {49, 2500}, {65, -500}, {66, 3000}, {67, 0}, {68, 0}, {69, 0}},
       2500},
      {"long-term gain above the net gain",
       -1000,
       4000,
       0,
       500,
       20000,
       1,
       {{43, -500}, {44, 3500}, {46, 2500}, {47, 2500}, {48, 2500 * static_cast<double>(0.6f)}},
       2500 - 2500 * static_cast<double>(0.6f)},
      {"long-term loss, single",
       0,
       -8000,
       0,
       0,
       20000,
       1,
       {{51, -4000},
        {50, -4000},
        {55, -4000},
        {56, 3000},
        {57, 25700},
        {54, -3000},
        {59, 0},
        {64, -3000},
        {65, -8000},
        {67, -8000},
        {68, -6000},
        {69, -2000}},
       -3000},
      {"long-term loss, married filing separately",
       0,
       -8000,
       0,
       0,
       20000,
       3,
       {{56, 1500}, {57, 26300}, {54, -1500}, {64, -1500}, {68, -3000}, {69, -5000}},
       -1500},
      {"both parts lose",
       -5000,
       -2000,
       0,
       0,
       20000,
       1,
       {{53, -6000}, {50, -6000}, {54, -3000}, {61, -5000}, {62, -3000}, {63, -2000}, {64, 0}, {68, 0}, {69, -2000}},
       -3000},
      {"taxable income as adjusted below 0",
       -500,
       0,
       0,
       0,
       1000,
       1,
       {{52, -500}, {57, 0}, {54, 0}, {62, 0}, {63, -500}},
       0},
      {"taxable income as adjusted limits the loss",
       -2000,
       0,
       0,
       0,
       1000,
       1,
       {{57, 700}, {54, -700}, {62, -700}, {63, -1300}, {64, 0}},
       -700},
      {"no filing status: 3,000 and the zero bracket amount 3,400",
       0,
       -8000,
       0,
       0,
       20000,
       0,
       {{56, 3000}, {57, 24600}, {140, 3400}, {54, -3000}},
       -3000},
      {"head of household", 0, -8000, 0, 0, 1000, 4, {{140, 2300}, {57, 6700}}, -3000},
      // A figure no box gives passes the status check, and takes the
      // amounts of a return without a status.
      {"status 2.5: 3,000 and the zero bracket amount 3,400",
       0,
       -8000,
       0,
       0,
       1000,
       2.5,
       {{56, 3000}, {140, 3400}, {57, 5600}},
       -3000},
  };
  for (const Case& c : cases) {
    Fresh();
    UseScheduleD();
    Common(kCommonTaxableIncome) = c.TaxableIncome;
    Common(kCommonTaxableIncomeUnlimited) = c.TaxableIncome;
    Common(kCommonFilingStatus) = c.Status;
    PartResult(3, c.ShortNet);
    PartResult(23, c.LongNet);
    Line(20) = c.ShortCarryover;
    Line(43) = c.LongCarryover;
    // Whatever was typed into the computed lines is replaced.
    for (int n = 46; n <= 69; ++n)
      if (n != 58) Line(n) = 77;
    ComputeScheduleD(WorkInMemory());
    for (const auto& [line, amount] : c.Expected) EXPECT_EQ(Line(line), amount) << c.Name << ", line " << line;
    EXPECT_EQ(Common(kCommonCapitalGain), c.Result) << c.Name;
    EXPECT_EQ(SawOnScreen(kStatusNotice), c.Status == 0 && c.Result <= 0) << c.Name;
    // The lines of the other case stay 0; no result is a negative zero.
    for (int n = 46; n <= 69; ++n) EXPECT_FALSE(std::signbit(Line(n)) && Line(n) == 0) << c.Name << " " << n;
    if (Line(46) >= 0)
      for (int n = 50; n <= 57; ++n) EXPECT_EQ(Line(n), 0) << c.Name << ", line " << n;
    else
      for (int n = 47; n <= 49; ++n) EXPECT_EQ(Line(n), 0) << c.Name << ", line " << n;

    // Form 1040 takes the result into its taxable income, which it shows
    // as 0 when the loss takes it below; Schedule D listed again starts
    // from the same taxable income and keeps every figure.
    std::vector<double> first;
    for (int n = 18; n <= 89; ++n) first.push_back(Line(n));
    Common(kCommonTaxableIncome) = std::max(0.0, c.TaxableIncome + c.Result);
    Common(kCommonTaxableIncomeUnlimited) = c.TaxableIncome + c.Result;
    ComputeScheduleD(WorkInMemory());
    for (int n = 18; n <= 89; ++n)
      EXPECT_EQ(Line(n), first[static_cast<size_t>(n - 18)]) << c.Name << ", again, line " << n;
    EXPECT_EQ(Common(kCommonCapitalGain), c.Result) << c.Name << ", again";
  }
}

TEST_F(ScheduleDTest, TaxableIncomeAsAdjustedStartsWithoutTheResultForm1040TookIn) {
  struct Case {
    const char* Name;
    double TaxableIncome, BeforeFloors, ResultTaken, ShortNet;
    double Start, Adjusted, Deductible;
  };
  const Case cases[] = {
      {"no result taken yet", 1000, 1000, 0, -2000, 1000, 700, -700},
      {"the loss taken is added back", 300, 300, -700, -2000, 1000, 700, -700},
      {"the gain taken is taken off", 6000, 6000, 5000, -2000, 1000, 700, -700},
      // A gain larger than the taxable income: without it Form 1040 would
      // have shown 0, not less.
      {"a gain above the taxable income", 500, 500, 2000, -5000, 0, 2700, -2700},
      // The loss took 1,200 of a taxable income of 500: Form 1040 shows 0,
      // and the 700- below it gives back the 500.
      {"the loss taken brought the taxable income to 0", 0, -700, -1200, -3000, 500, 1200, -1200},
      // Below 0 before the loss too: 500 short of the exemption.
      {"below 0 without the loss taken", 0, -1200, -700, -3000, 0, 700, -700},
      // A Common File written before the figure below 0 was posted, or a
      // taxable income carried in by hand: the taxable income as it is.
      {"no figure before the floors", 300, 0, -700, -2000, 1000, 700, -700},
      {"no figure before the floors, none above 0", 0, 0, -700, -3000, 700, 1400, -1400},
  };
  for (const Case& c : cases) {
    Fresh();
    UseScheduleD();
    Common(kCommonTaxableIncome) = c.TaxableIncome;
    Common(kCommonTaxableIncomeUnlimited) = c.BeforeFloors;
    Common(kCommonCapitalGain) = c.ResultTaken;
    Common(kCommonFilingStatus) = 1;
    PartResult(3, c.ShortNet);
    ComputeScheduleD(WorkInMemory());
    EXPECT_EQ(Line(schedule_d::kIncomeWithoutCapitalResultStorage), c.Start) << c.Name;
    EXPECT_EQ(Line(57), c.Adjusted) << c.Name;
    EXPECT_EQ(Line(54), c.Deductible) << c.Name;
    EXPECT_EQ(Common(kCommonCapitalGain), c.Deductible) << c.Name;
    // The listing shows the figure the limit starts from.
    EXPECT_EQ(ComposedLine25cText(WorkInMemory()).substr(11, 10), RightJustified(FormatAmount(c.Start, 2), 10))
        << c.Name;
  }
}

TEST_F(ScheduleDTest, NoDeductibleLossIsStoredAsZeroBytes) {
  Common(kCommonTaxableIncome) = 1000;
  Common(kCommonFilingStatus) = 1;
  SetLoss(3, 500);
  ComputeScheduleD(WorkInMemory());
  ASSERT_EQ(Line(54), 0);
  EXPECT_EQ(LineRecordBytes(Text(54), Line(54)).substr(59), std::string(8, '\0'));
  EXPECT_EQ(EncodeNumber(Common(kCommonCapitalGain)), std::string(8, '\0'));
  // No loss at all: the loss totals are zero bytes too.
  Fresh();
  UseScheduleD();
  ComputeScheduleD(WorkInMemory());
  EXPECT_EQ(Chars(18, 52, 8), std::string(8, '\0'));
  EXPECT_EQ(LineStarting(ListOnPrinter(false), " N 54").substr(64), MaskAmount(0) + " ");
}

TEST_F(ScheduleDTest, DistributionsArePostedAndCheckedAgainstScheduleB) {
  struct Case {
    double OnScheduleD, OnScheduleB;
    bool Notice;
  };
  const Case cases[] = {{0, 0, false}, {120, 120, false}, {120, 0, true}, {0, 80, true}};
  for (const Case& c : cases) {
    Fresh();
    UseScheduleD();
    Line(40) = c.OnScheduleD;
    Common(kCommonScheduleBDistributions) = c.OnScheduleB;
    ComputeScheduleD(WorkInMemory());
    EXPECT_EQ(Common(kCommonScheduleDDistributions), c.OnScheduleD);
    EXPECT_EQ(SawOnScreen(kDistributionsNotice), c.Notice) << c.OnScheduleD << " " << c.OnScheduleB;
    // The distributions count in the long-term part.
    EXPECT_EQ(Line(44), c.OnScheduleD);
  }
}

TEST_F(ScheduleDTest, ReconciliationBlockAndList) {
  Line(76) = 5000;
  Line(77) = 250;
  Line(79) = 4900;
  Line(82) = 300;
  Line(88) = 50;
  ComputeScheduleD(WorkInMemory());
  EXPECT_EQ(Line(78), 5250);
  EXPECT_EQ(Line(80), 350);
  EXPECT_EQ(Line(89), 350);
}

TEST_F(ScheduleDTest, ListingHeadingsTwoColumnLinesAndLine57) {
  SetIdentity();
  Common(kCommonTaxableIncome) = 20000;
  Common(kCommonFilingStatus) = 1;
  Text(3).replace(0, 12, "100 SH XYZ  ");
  SetLoss(3, 500);
  SetLoss(23, 8000);
  Line(71) = 1;
  const std::vector<std::string> shown = ListOnDisplay(false);
  const std::string top = "(a)Descrpion (b)Date  (c)Date  (d)Sale  (e)Cost     (f)Loss     (g)Gain";
  const std::string bottom = "   Property     Acqd     Sold     Price    Price";
  for (const char* label : {" B  3", " B 23"}) {
    const std::string heading = std::string(label) + top;
    auto at = std::find(shown.begin(), shown.end(), heading);
    ASSERT_NE(at, shown.end()) << label;
    EXPECT_EQ(*(at + 1), label + bottom);
    EXPECT_EQ((at + 2)->substr(0, 5), label);
  }
  // (The screen rows are seen without their trailing blanks.)
  EXPECT_EQ(
      LineStarting(shown, " B  3100"),
      WithoutTrailingBlanks(" B  3100 SH XYZ  |        |        |        |        " + MaskAmount(500) + MaskAmount(0)));
  EXPECT_EQ(LineStarting(shown, " A 17"),
            WithoutTrailingBlanks(Padded(" A 174   Net short-term, partnerships, S corps, etc.", 53) + MaskAmount(0) +
                                  MaskAmount(0)));
  EXPECT_EQ(LineStarting(shown, " A 15"),
            WithoutTrailingBlanks(Padded(" A 152   Short-term gain, sale of home (Form 2119)", 64) + MaskAmount(0)));
  // Taxable income, the net loss (added back) and the zero bracket amount.
  EXPECT_EQ(LineStarting(shown, " N 57"),
            WithoutTrailingBlanks(" N 5725c Taxable 20,000.00 -(  -8,500.00) -   2,300.00" + MaskAmount(26200)));
  EXPECT_EQ(LineStarting(shown, " A 71"),
            Padded(" A 7137  Check here if you elect out of the installment method", 64) + "[CHK]");
  // The composed text lives in the work line; line 57 keeps its own.
  EXPECT_EQ(Chars(57, 12, 10), std::string(10, ' '));
  EXPECT_EQ(Chars(140, 1, 21), "25c Taxable 20,000.00");

  // A figure longer than its field keeps its first 10 characters.
  Line(schedule_d::kIncomeWithoutCapitalResultStorage) = 123456789.5;
  EXPECT_EQ(ComposedLine25cText(WorkInMemory()).substr(11, 10), "123,456,78");
}

TEST_F(ScheduleDTest, PrinterBreaksAfterLine44InBothLayoutsAndTheDisplayDoesNot) {
  for (bool irs : {false, true}) {
    Fresh();
    UseScheduleD();
    const std::vector<std::vector<std::string>> pages = Pages(ListOnPrinter(irs));
    ASSERT_EQ(pages.size(), 2u) << irs;
    const std::vector<std::string>& first = pages[0];
    ASSERT_EQ(first.size(), 61u) << irs;
    EXPECT_NE(first[59].find("Schedule D  continues on Page 2 "), std::string::npos);
    size_t last = 58;
    while (last > 0 && first[last].empty()) --last;
    const std::string label = irs ? "" : " N 44";
    EXPECT_EQ(first[last].substr(0, label.size() + 4), label + "19  ") << irs;
    // The headings of both parts are on the first page.
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.find("(a)Descrpion") != std::string::npos; }),
              2)
        << irs;
  }
  Fresh();
  UseScheduleD();
  const std::vector<std::string> shown = ListOnDisplay(false);
  EXPECT_EQ(CountStarting(shown, std::string(20, ' ') + "Schedule D  continues"), 0);
}

class ScheduleDEntry : public ScheduleDTest {
 protected:
  // Changes one line through the Change command with the keys given, then
  // the key wait and Esc at the line prompt.
  void Change(int line, const std::string& keys) {
    Headless().Type(std::to_string(line) + "{S-Enter}" + keys + "x{Esc}");
    ChangeLines();
    EXPECT_EQ(Headless().KeysLeft(), 0u);
  }
};

TEST_F(ScheduleDEntry, TransactionRowColumnByColumn) {
  Change(4,
         "100 SH XYZ{S-Enter}"
         // A full field is taken as it fills.
         "01-15-80"
         "06-30-84"
         "5,000{S-Enter}"
         "5,500{S-Enter}"
         "500{S-Enter}"
         "0{S-Enter}");
  EXPECT_EQ(Chars(4, 1, 51), "100 SH XYZ  |01-15-80|06-30-84|5,000   |5,500      ");
  EXPECT_EQ(Loss(4), 500);
  EXPECT_EQ(Line(4), 0);
  EXPECT_EQ(Text(4).size(), 59u);
  for (const char* prompt : {"Col A", "Col B", "Col C", "Col D", "Col E", "Col F", "Col G"})
    EXPECT_TRUE(SawOnScreen(prompt)) << prompt;
  EXPECT_TRUE(SawOnScreen(" B  4100 SH XYZ  |01-15-80|06-30-84|5,000   |5,500   " + MaskAmount(500) +
                          WithoutTrailingBlanks(MaskAmount(0))));
}

TEST_F(ScheduleDEntry, EscEndsTheEntryAndKeepsTheAnswersBeforeIt) {
  struct Case {
    const char* Name;
    std::string Keys;
    std::string Text;
    double LossAfter, GainAfter;
  };
  const std::string kept = "            |        |        |        |        ";
  const Case cases[] = {
      {"Esc at Col C",
       "ACME{S-Enter}"
       "01-02-83"
       "{Esc}",
       "ACME        |01-02-83|        |        |        ", 0, 75},
      {"Esc at Col A", "{Esc}", kept, 0, 75},
      {"Esc at Col F",
       "{Enter}{Enter}{Enter}{Enter}{Enter}"
       "{Esc}",
       kept, 0, 75},
      {"Esc at Col G keeps the amount",
       "{Enter}{Enter}{Enter}{Enter}{Enter}"
       "40{S-Enter}"
       "{Esc}",
       kept, 40, 75},
  };
  for (const Case& c : cases) {
    Fresh();
    UseScheduleD();
    Line(25) = 75;
    Change(25, c.Keys);
    EXPECT_EQ(Chars(25, 1, 48), c.Text) << c.Name;
    EXPECT_EQ(Loss(25), c.LossAfter) << c.Name;
    EXPECT_EQ(Line(25), c.GainAfter) << c.Name;
    // The line is shown again and the change waits for a key.
    EXPECT_EQ(ScreenRowsWith(" B 25").size(), 2u) << c.Name;
  }
}

TEST_F(ScheduleDEntry, SingleAmountAndTwoColumnLines) {
  // Lines 15 and 35 ask the gain only; lines 17 and 37 the loss and the gain.
  Change(15, "120{S-Enter}");
  EXPECT_EQ(Line(15), 120);
  EXPECT_FALSE(SawOnScreen("Col F"));
  Change(37,
         "30{S-Enter}"
         "45{S-Enter}");
  EXPECT_EQ(Loss(37), 30);
  EXPECT_EQ(Line(37), 45);
  EXPECT_EQ(Chars(37, 1, 48), Padded("12  Net long-term, partnerships, S corps, etc.", 48));
  // The totals are changed by their flags, which open nothing.
  Headless().Type("18{S-Enter}{Esc}");
  ChangeLines();
  EXPECT_TRUE(SawOnScreen("N LINE - CAN NOT BE CHANGED"));
  // An amount typed without a description stays through the next listing.
  Change(5,
         "{Enter}{Enter}{Enter}{Enter}{Enter}"
         "{Enter}"
         "250{S-Enter}");
  ListOnPrinter(false);
  EXPECT_EQ(Line(5), 250);
  EXPECT_EQ(Line(18), 250 + 120);
  EXPECT_EQ(Line(38), 45);
}

}  // namespace
}  // namespace qb
