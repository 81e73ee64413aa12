// Tests of Schedule E: the calculation (property columns, profits and
// losses, the rows with losses, the total posted to the Common File), its
// listing in both layouts and its entry screens with their Esc rules.
#include "forms/schedule_e.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/description_fields.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "editor/line_change.h"
#include "forms/schedule_e_screens.h"
#include "forms/supplied_form_fixture.h"

namespace qb {
namespace {

using namespace schedule_e;

class ScheduleETest : public SuppliedFormFixture {
 protected:
  void SetUp() override {
    SuppliedFormFixture::SetUp();
    UseSuppliedForm(kScheduleESlot);
  }

  static void Columns(int line, double a, double b, double c) {
    PutPropertyColumn(line, 0, a);
    PutPropertyColumn(line, 1, b);
    PutPropertyColumn(line, 2, c);
  }
  static PropertyAmounts ColumnsOf(int line) {
    return {PropertyColumnOf(line, 0), PropertyColumnOf(line, 1), PropertyColumnOf(line, 2)};
  }
  static double Loss(int line) { return SecondColumnOf(Text(line)); }
  static void Row(int line, double loss, double income) {
    Text(line) = WithSecondColumn(Text(line), loss);
    Line(line) = income;
  }
};

TEST_F(ScheduleETest, PropertiesIncomeAndLossByColumn) {
  // Property A: rents 6,000, expenses 1,000 and 500, depreciation 2,000;
  // property B: rents 1,000, expenses 3,000; property C: nothing at all.
  Columns(kRentsLine3a, 6000, 1000, 0);
  Columns(13, 1000, 3000, 0);
  Columns(14, 500, 0, 0);
  Columns(kDepreciationLine18, 2000, 0, 0);
  Line(kProfitsLine21) = 99;  // cleared before it is summed
  ComputeScheduleE(WorkInMemory());

  EXPECT_EQ(ColumnsOf(kTotalExpensesLine17), (PropertyAmounts{1500, 3000, 0}));
  EXPECT_EQ(Line(kTotalExpensesLine17), 4500);
  EXPECT_EQ(Line(kDepreciationLine18), 2000);
  EXPECT_EQ(ColumnsOf(kTotalDeductionsLine19), (PropertyAmounts{3500, 3000, 0}));
  EXPECT_EQ(ColumnsOf(kIncomeOrLossLine20), (PropertyAmounts{2500, -2000, 0}));
  EXPECT_EQ(Line(kRentsLine3a), 7000);
  EXPECT_EQ(Line(kRoyaltiesLine3b), 0);
  EXPECT_EQ(Line(kRentsAndRoyaltiesTotal), 7000);
  EXPECT_EQ(Line(kProfitsLine21), 2500);
  EXPECT_EQ(Line(kLossesLine22), -2000);
  EXPECT_EQ(Line(kNetRentsAndRoyaltiesLine23), 500);
  EXPECT_EQ(Line(kSupplementalIncomeLine42), 500);
  EXPECT_EQ(Common(kCommonSupplementalIncome), 500);
}

TEST_F(ScheduleETest, ExpenseOnALineWithoutDescriptionStillCounts) {
  Text(25) = std::string(35, ' ') + Text(25).substr(35);
  Columns(25, 10, 20, 30);
  Columns(kRoyaltiesLine3b, 100, 100, 100);
  ComputeScheduleE(WorkInMemory());
  EXPECT_EQ(ColumnsOf(kTotalExpensesLine17), (PropertyAmounts{10, 20, 30}));
  EXPECT_EQ(ColumnsOf(kIncomeOrLossLine20), (PropertyAmounts{90, 80, 70}));
  EXPECT_EQ(Line(kProfitsLine21), 240);
}

TEST_F(ScheduleETest, RowsWithLossesAndTheTotalPosted) {
  struct Case {
    const char* name;
    int first, totals, net;
    double loss1, income1, loss2, income2;
    double totalLoss, totalIncome, netIncome;
  };
  const Case cases[] = {
      {"partnerships", kFirstPartnershipLine26A, kPartnershipTotalsLine27, kPartnershipNetLine28, 0, 1000, 400, 0, 400,
       1000, 600},
      {"estates, losses truncated", kFirstEstateLine31A, kEstateTotalsLine32, kEstateNetLine33, 10.005, 50, 0.004, 0,
       10, 50, 40},
      {"S corporations", kFirstSCorporationLine34A, kSCorporationTotalsLine35, kSCorporationNetLine36, 300, 0, 0, 100,
       300, 100, -200},
  };
  for (const Case& c : cases) {
    Fresh();
    UseSuppliedForm(kScheduleESlot);
    Row(c.first, c.loss1, c.income1);
    Row(c.first + 1, c.loss2, c.income2);
    ComputeScheduleE(WorkInMemory());
    EXPECT_EQ(Loss(c.totals), c.totalLoss) << c.name;
    EXPECT_EQ(Line(c.totals), c.totalIncome) << c.name;
    EXPECT_EQ(Line(c.net), c.netIncome) << c.name;
    EXPECT_EQ(Common(kCommonSupplementalIncome), c.netIncome) << c.name;
  }

  // Every part goes into line 76: rents, partnerships with their
  // adjustment, estates, S corporations with theirs, windfall profit tax.
  Fresh();
  UseSuppliedForm(kScheduleESlot);
  Columns(kRentsLine3a, 100, 0, 0);
  Line(kFarmRentalLine24) = 1;
  Row(kFirstPartnershipLine26A, 0, 20);
  Line(kPartnershipAdjustmentsLine29) = 2;
  Row(kFirstEstateLine31A, 0, 300);
  Row(kFirstSCorporationLine34A, 0, 4000);
  Line(kSCorporationAdjustmentsLine37) = -5;
  Line(kWindfallCreditLine39) = 60;
  Line(kWindfallWithheldLine40) = -7;
  ComputeScheduleE(WorkInMemory());
  EXPECT_EQ(Line(kTotalRentsAndRoyaltiesLine25), 101);
  EXPECT_EQ(Line(kPartnershipTotalLine30), 22);
  EXPECT_EQ(Line(kSCorporationTotalLine38), 3995);
  EXPECT_EQ(Line(kWindfallTotalLine41), 53);
  EXPECT_EQ(Line(kSupplementalIncomeLine42), 101 + 22 + 300 + 3995 + 53);
  EXPECT_EQ(Common(kCommonSupplementalIncome), Line(kSupplementalIncomeLine42));
}

TEST_F(ScheduleETest, DepreciationGroupTotals) {
  Line(81) = 100;
  Line(84) = 50.5;
  Line(88) = 7;
  Line(96) = 1;
  ComputeScheduleE(WorkInMemory());
  EXPECT_EQ(Line(85), 150.5);
  EXPECT_EQ(Line(91), 7);
  EXPECT_EQ(Line(97), 1);
  // The totals are not carried anywhere.
  EXPECT_EQ(Line(kSupplementalIncomeLine42), 0);
}

TEST_F(ScheduleETest, WorkCopyShowsColumnsRowsAndHeadings) {
  Columns(kRentsLine3a, 6000, 1000, 0);
  Columns(13, 1000, 3000, 0);
  Row(kFirstPartnershipLine26A, 0, 1000);
  PutDescriptionField(Text(kFirstPartnershipLine26A), 5, 25, "SMITH AND JONES");
  PutDescriptionField(Text(81), 1, 19, "BARN");
  Line(81) = 1400;
  const std::vector<std::string> lines = ListOnPrinter(false);

  EXPECT_EQ(LineStarting(lines, " N  9"), " N  9" + std::string(34, ' ') + "A          B          C");
  EXPECT_EQ(LineStarting(lines, " A 10"), " A 103a  Rents received        " + MaskAmountNarrow(6000) +
                                              MaskAmountNarrow(1000) + MaskAmountNarrow(0) + MaskAmount(7000) + " ");
  // Expense lines show the columns without the line's amount.
  EXPECT_EQ(LineStarting(lines, " A 13"),
            " A 134   Advertising           " + MaskAmountNarrow(1000) + MaskAmountNarrow(3000) + MaskAmountNarrow(0));
  EXPECT_EQ(LineStarting(lines, " N 39"),
            " N 3920  Income or (loss)      " + MaskAmountNarrow(5000) + MaskAmountNarrow(-2000) + MaskAmountNarrow(0));
  EXPECT_EQ(LineStarting(lines, " N 47"), " N 47" + std::string(12, ' ') + Text(47));
  EXPECT_EQ(LineStarting(lines, " B 48"),
            " B 4826A SMITH AND JONES" + std::string(48 - 19, ' ') + MaskAmount(0) + MaskAmount(1000));
  EXPECT_EQ(LineStarting(lines, " N 79"), " N 79" + Text(79) + "e  G Depr'n");
  EXPECT_EQ(LineStarting(lines, " B 81"), " B 81" + Text(81) + MaskAmount(1400) + " ");
  EXPECT_EQ(LineStarting(lines, " A  3"), " A  3" + Text(3) + "[   ][NO ]");

  // The printer breaks after line 52: the page is filled, then the
  // continuation and the next page's header.
  // Header 4, name heading 2, lines 2 to 52 and the blank after line 44
  // fill the 58 lines; one empty line follows before the continuation.
  const int row52 = IndexStarting(lines, " B 52");
  EXPECT_EQ(row52, 57);
  EXPECT_EQ(lines[58], "");
  EXPECT_EQ(lines[59], "                    Schedule E  continues on Page 2 ");
  EXPECT_LT(IndexStarting(lines, " N 53"), IndexStarting(lines, " N 54"));
}

TEST_F(ScheduleETest, IrsLayoutHasNoLabels) {
  Columns(kRentsLine3a, 6000, 0, 0);
  const std::vector<std::string> lines = ListOnPrinter(true);
  EXPECT_EQ(LineStarting(lines, "3a"), "3a  Rents received        " + MaskAmountNarrow(6000) + MaskAmountNarrow(0) +
                                           MaskAmountNarrow(0) + MaskAmount(6000) + " ");
  EXPECT_EQ(LineStarting(lines, std::string(34, ' ') + "A"), std::string(34, ' ') + "A          B          C");
  EXPECT_EQ(IndexStarting(lines, " N "), -1);
}

TEST_F(ScheduleETest, ChangeStepsOfTheLines) {
  EXPECT_EQ(ScheduleEChange(kPersonalUseQuestionLine1), ChangeStep::ChangeYesNo);
  for (int line : {2, kRentsAndRoyaltiesTotal, kTotalExpensesLine17, kTotalDeductionsLine19, kProfitsLine21,
                   kFarmRentalLine24, kPartnershipTotalsLine27, kPartnershipAdjustmentsLine29, 85, 97})
    EXPECT_EQ(ScheduleEChange(line), ChangeStep::ChangeByFlags) << line;
}

TEST_F(ScheduleETest, PropertyLineTakesTextAndColumnsWhateverKeyEndsThem) {
  // Line 25 is open for its text and its amounts. Esc at the text and at
  // column B stops nothing: what the fields hold is stored.
  Columns(25, 1, 2, 3);
  Headless().Type(
      "RENTAL SIGNS{Esc}"
      "100{S-Enter}"
      "{Esc}"
      "7{S-Enter}"
      "x");
  EXPECT_EQ(ScheduleEChange(25), ChangeStep::AskLineAgain);
  EXPECT_EQ(Chars(25, 1, 35), Padded("16a RENTAL SIGNS", 35));
  EXPECT_EQ(ColumnsOf(25), (PropertyAmounts{100, 2, 7}));
  EXPECT_TRUE(SawOnScreen("Description"));
  EXPECT_TRUE(SawOnScreen(WithoutTrailingBlanks(" B 25" + Padded("16a RENTAL SIGNS", 26) + MaskAmountNarrow(100) +
                                                MaskAmountNarrow(2) + MaskAmountNarrow(7))));
  EXPECT_EQ(Headless().KeysLeft(), 0u);

  // Rents: no text to type, and the line's amount is listed after them.
  Fresh();
  UseSuppliedForm(kScheduleESlot);
  Headless().Type("6000{S-Enter}{Enter}.5{S-Enter}x");
  EXPECT_EQ(ScheduleEChange(kRentsLine3a), ChangeStep::AskLineAgain);
  EXPECT_EQ(ColumnsOf(kRentsLine3a), (PropertyAmounts{6000, 0, 0.5}));
  EXPECT_FALSE(SawOnScreen("Description"));
  EXPECT_TRUE(SawOnScreen(WithoutTrailingBlanks(" A 103a  Rents received        " + MaskAmountNarrow(6000) +
                                                MaskAmountNarrow(0) + MaskAmountNarrow(0.5) + MaskAmount(0))));
}

TEST_F(ScheduleETest, PartnerRowEscSkipsTheRestButShowsTheRow) {
  struct Case {
    const char* name;
    int line;
    const char* keys;
    const char* name_;
    const char* foreign;
    const char* id;
    double loss, income;
  };
  const Case cases[] = {
      {"all prompts", kFirstPartnershipLine26A,
       "SMITH AND JONES{Enter}X{Enter}12-345678{Enter}250{S-Enter}1200{S-Enter}x", "SMITH AND JONES", "X", "12-345678",
       250, 1200},
      {"Esc at (c)", kFirstPartnershipLine26A, "SMITH{Enter}X{Enter}99{Esc}x", "SMITH", "X", "", 5, 9},
      {"Esc at (d)", kFirstPartnershipLine26A, "SMITH{Enter}{Enter}1{Enter}4{Esc}x", "SMITH", "", "1", 5, 9},
      {"Esc at (e)", kFirstPartnershipLine26A, "{Enter}{Enter}{Enter}40{S-Enter}3{Esc}x", "", "", "", 40, 9},
      {"estate: no (b)", kFirstEstateLine31A, "TRUST{Enter}98-7{Enter}{Enter}600{S-Enter}x", "TRUST", "", "98-7", 5,
       600},
  };
  for (const Case& c : cases) {
    Fresh();
    UseSuppliedForm(kScheduleESlot);
    Row(c.line, 5, 9);
    Headless().Type(c.keys);
    EXPECT_EQ(ScheduleEChange(c.line), ChangeStep::AskLineAgain) << c.name;
    // The row's label is its mark, which the entry leaves alone.
    EXPECT_EQ(Chars(c.line, 1, 4), c.line == kFirstEstateLine31A ? "31A " : "26A ") << c.name;
    EXPECT_EQ(Chars(c.line, 5, 25), Padded(c.name_, 25)) << c.name;
    EXPECT_EQ(Chars(c.line, 31, 5), Padded(c.foreign, 5)) << c.name;
    EXPECT_EQ(Chars(c.line, 37, 10), Padded(c.id, 10)) << c.name;
    EXPECT_EQ(Loss(c.line), c.loss) << c.name;
    EXPECT_EQ(Line(c.line), c.income) << c.name;
    EXPECT_EQ(SawOnScreen("(b) For P'ship"), c.line == kFirstPartnershipLine26A) << c.name;
    // The row is shown again and a key is waited for, however it ended.
    EXPECT_TRUE(SawOnScreen("Press any key to continue")) << c.name;
    EXPECT_EQ(Headless().KeysLeft(), 0u) << c.name;
  }
}

TEST_F(ScheduleETest, DepreciationRowEscAtATextColumnReturnsAtOnce) {
  Line(81) = 12;
  Headless().Type("BARN{Enter}{Esc}");
  EXPECT_EQ(ScheduleEChange(81), ChangeStep::AskLineAgain);
  EXPECT_EQ(Chars(81, 1, 20), Padded("BARN", 19) + "|");
  EXPECT_EQ(Line(81), 12);
  EXPECT_FALSE(SawOnScreen("Col C "));
  EXPECT_FALSE(SawOnScreen("Press any key to continue"));

  // All columns; Esc at G keeps the amount but the row is shown again.
  Headless().Type("{Enter}06-01-8420000{Enter}{Enter}ACRS{Enter}15{Enter}1400{S-Enter}x");
  EXPECT_EQ(ScheduleEChange(81), ChangeStep::AskLineAgain);
  EXPECT_EQ(Text(81), Padded(Padded("BARN", 19) + "|06-01-84|20000   |        |ACRS  |15", 59));
  EXPECT_EQ(Line(81), 1400);
  Headless().Type("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}9{Esc}x");
  EXPECT_EQ(ScheduleEChange(81), ChangeStep::AskLineAgain);
  EXPECT_EQ(Line(81), 1400);
  EXPECT_EQ(Headless().KeysLeft(), 0u);
}

TEST_F(ScheduleETest, DepreciationTextThatBeginsWithEndNeverEndsTheFile) {
  // A record that begins with "END" ends the data file: column A keeps the
  // text typed with a blank before it, and the rows after it stay.
  Line(97) = 3;
  Headless().Type("END LOADER{Enter}{Esc}");
  ScheduleEChange(81);
  EXPECT_EQ(Chars(81, 1, 20), Padded(" END LOADER", 19) + "|");
  const std::string bytes = BuildSheetRecords(kScheduleESlot, FormSheet, "");
  EXPECT_EQ(bytes.size(), 98u * kRecordSize);
  LoadSheetRecords(kScheduleESlot, bytes, FormSheet);
  EXPECT_EQ(FormSheet.LineCount, 97);
}

}  // namespace
}  // namespace qb
