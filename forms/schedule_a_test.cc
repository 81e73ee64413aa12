// Tests of Schedule A on the supplied form: its calculation, its listing in
// three amount columns, and the supplied data file and template.
#include "forms/schedule_a.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/amount.h"
#include "editor/listing.h"
#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"

namespace qb {
namespace {

constexpr const char* kStatusNotice = "NO entry for FILING STATUS (1040)";

// The supplied Schedule A data file and template as the current form, with
// the supplied Common File beside it.
class ScheduleAFixture : public Form1040Fixture {
 protected:
  void SetUp() override {
    Form1040Fixture::SetUp();
    UseScheduleA();
  }
  void UseScheduleA() {
    const std::string form = SuppliedFileBytes("MTXSCHA.M84");
    const std::string flags = SuppliedFileBytes("DTXSCHA.T84");
    ASSERT_FALSE(form.empty());
    ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
    Shell.CurrentForm = kScheduleASlot;
    FormSheet = SheetRecord{};
    LoadSheetRecords(kScheduleASlot, form, FormSheet);
    LoadTemplateRecords(flags);
    FilesInUse.FormFileStem = "TXSCHA ";
  }
  void FreshScheduleA() {
    Fresh();
    UseScheduleA();
  }
};

using ScheduleACalc = ScheduleAFixture;

TEST_F(ScheduleACalc, MedicalFloorIsFivePercentOfAdjustedGrossIncome) {
  struct Case {
    double Income, Medicine, Floor, Deduction;
  };
  const Case cases[] = {
      // The deduction is never below zero.
      {30000, 1000, 30000 * static_cast<double>(0.05f), 0},
      {30000, 2000, 30000 * static_cast<double>(0.05f), 2000 - 30000 * static_cast<double>(0.05f)},
      // No adjusted gross income posted yet: all of it is deductible.
      {0, 640.5, 0, 640.5},
  };
  for (const Case& c : cases) {
    FreshScheduleA();
    Common(kCommonAdjustedGrossIncome) = c.Income;
    Line(3) = c.Medicine;
    ComputeScheduleA(WorkInMemory());
    EXPECT_EQ(Line(10), c.Floor) << c.Income;
    EXPECT_EQ(Line(11), c.Deduction) << c.Income;
  }
  // The factor is 0.05 in single precision: 1,500 and a little.
  EXPECT_EQ(30000 * static_cast<double>(0.05f), 1500.000022351741790771484375);
  EXPECT_EQ(MaskAmount(30000 * static_cast<double>(0.05f)), "   1,500.00 ");
}

TEST_F(ScheduleACalc, ItemsCountOnceInTheirSectionTotals) {
  Common(kCommonFilingStatus) = 1;
  // Medical: line 1, 2a, 2b and the two items of 2c.
  Line(3) = 200;
  Line(4) = 300;
  Line(5) = 25;
  Line(7) = 100;
  Line(8) = 50;
  // Taxes: four entries and the item of line 9 (the copy on line 17 is
  // counted, the item itself is outside the range).
  Line(13) = 1000;
  Line(14) = 900;
  Line(15) = 80;
  Line(16) = 20;
  Line(18) = 45;
  // Interest: three entries and the items of line 13.
  Line(21) = 4000;
  Line(22) = 500;
  Line(25) = 120;
  Line(27) = 10;
  Line(28) = 20;
  Line(29) = 30;
  Line(30) = 40;
  // Contributions: four entries and the items of 15b.
  Line(33) = 300;
  Line(35) = 3500;
  Line(36) = 3000;
  Line(37) = 3100;
  Line(38) = 70;
  Line(39) = 5;
  Line(42) = 250;
  // Miscellaneous: two entries and the items of line 22.
  Line(44) = 60;
  Line(45) = 75;
  Line(47) = 1;
  Line(48) = 2;
  Line(49) = 3;
  Line(50) = 4;
  // Subtotals typed over are recomputed.
  Line(6) = Line(17) = Line(26) = Line(34) = Line(46) = 99999;
  ComputeScheduleA(WorkInMemory());

  EXPECT_EQ(Line(6), 150);
  EXPECT_EQ(Line(9), 675);
  EXPECT_EQ(Line(11), 675);  // no adjusted gross income yet
  EXPECT_EQ(Line(17), 45);
  EXPECT_EQ(Line(19), 2045);
  EXPECT_EQ(Line(26), 100);
  EXPECT_EQ(Line(31), 4720);
  EXPECT_EQ(Line(34), 6100);
  EXPECT_EQ(Line(40), 9975);
  EXPECT_EQ(Line(46), 10);
  EXPECT_EQ(Line(51), 145);
  EXPECT_EQ(Line(53), 675 + 2045 + 4720 + 9975 + 250 + 145);
  EXPECT_EQ(Line(54), 2300);
  EXPECT_EQ(Line(55), Line(53) - 2300);
  EXPECT_EQ(Common(kCommonItemizedDeductions), Line(55));
  EXPECT_FALSE(SawOnScreen(kStatusNotice));
}

TEST_F(ScheduleACalc, AmountsOfEmptyLinesAreNotCounted) {
  // An item line whose description was made blank (a data file of another
  // making) keeps an amount that no total counts.
  Text(28) = std::string(35, ' ') + std::string(24, 'x');
  Line(28) = 500;
  Line(27) = 10;
  Text(44) = std::string(59, ' ');
  Line(44) = 60;
  Line(45) = 75;
  // Nor is an empty item taken out of its section's total again.
  Line(3) = 200;
  Text(7) = std::string(59, ' ');
  Line(7) = 100;
  Line(8) = 50;
  Text(18) = std::string(59, ' ');
  Line(18) = 45;
  Line(13) = 1000;
  Text(36) = std::string(59, ' ');
  Line(36) = 3000;
  Line(33) = 300;
  ComputeScheduleA(WorkInMemory());
  EXPECT_EQ(Line(26), 10);
  EXPECT_EQ(Line(31), 10);
  EXPECT_EQ(Line(51), 75);
  EXPECT_EQ(Line(6), 50);
  EXPECT_EQ(Line(9), 250);
  EXPECT_EQ(Line(17), 0);
  EXPECT_EQ(Line(19), 1000);
  EXPECT_EQ(Line(34), 0);
  EXPECT_EQ(Line(40), 300);
}

TEST_F(ScheduleACalc, ZeroBracketAmountByFilingStatus) {
  struct Case {
    double Status, ZeroBracket;
    bool Notice;
  };
  // Without a filing status Schedule A takes no zero bracket amount (unlike
  // Schedule D, which takes 3,400). A status between 1 and 5 that is no
  // whole number passes the check but has no zero bracket amount either.
  const Case cases[] = {{0, 0, true},     {1, 2300, false}, {2, 3400, false}, {3, 1700, false}, {4, 2300, false},
                        {5, 3400, false}, {6, 0, true},     {2.5, 0, false},  {-1, 0, true}};
  for (const Case& c : cases) {
    FreshScheduleA();
    Common(kCommonFilingStatus) = c.Status;
    Line(42) = 5000;
    ComputeScheduleA(WorkInMemory());
    EXPECT_EQ(Line(54), c.ZeroBracket) << "status " << c.Status;
    EXPECT_EQ(Line(55), 5000 - c.ZeroBracket) << "status " << c.Status;
    EXPECT_EQ(Common(kCommonItemizedDeductions), 5000 - c.ZeroBracket) << "status " << c.Status;
    EXPECT_EQ(SawOnScreen(kStatusNotice), c.Notice) << "status " << c.Status;
  }
}

TEST_F(ScheduleACalc, ItemizedDeductionsNeverBelowZero) {
  Common(kCommonFilingStatus) = 3;
  Common(kCommonItemizedDeductions) = 777;
  Line(42) = 1500;
  ComputeScheduleA(WorkInMemory());
  EXPECT_EQ(Line(53), 1500);
  EXPECT_EQ(Line(54), 1700);
  EXPECT_EQ(Line(55), 0);
  EXPECT_EQ(Common(kCommonItemizedDeductions), 0);
}

class ScheduleAListingTest : public ScheduleAFixture {
 protected:
  std::vector<std::string> ListOnPrinter(bool irs) {
    Printer.ClearText();
    Headless().Type(std::string("p0") + (irs ? "i" : "w") + "x");
    ListForm();
    return SplitLines(Printer.Text());
  }
  static std::string Expected(const std::string& label, const std::string& text, size_t width, double amount) {
    return label + Padded(text, width) + MaskAmount(amount) + " ";
  }
};

TEST_F(ScheduleAListingTest, WorkCopyInThreeColumnsOnOnePage) {
  SetIdentity();
  Common(kCommonFilingStatus) = 2;
  Common(kCommonAdjustedGrossIncome) = 10000;
  Line(3) = 700;
  Line(7) = 100;
  Text(7) = Padded("2c  Eyeglasses", 59);
  Line(8) = 50;
  Line(42) = 4000;
  const std::vector<std::string> lines = ListOnPrinter(false);

  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "01-15-1985 10:30:00 TXSCHA  M84 TXCOMN  M84 WORK COPY");
  EXPECT_EQ(lines[1], Padded("Schedule A      Itemized Deductions", 54) + "      1984 * 07");
  EXPECT_EQ(lines[2], "(Form 1040)" + std::string(39, ' ') + "OMB 1545-0074 Page 1 ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], Padded("JOHN Q AND MARY R PUBLIC", 41) + " SSN 123-45-6789");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], " N  2" + Padded("    Medical and Dental Expenses (not reimbursed or paid)", 59));
  // Entries in the middle column, items in the inner one, totals on the
  // right.
  EXPECT_EQ(lines[7], Expected(" A  3", "1   Prescription medicines and drugs, insulin", 48, 700));
  EXPECT_EQ(lines[10], Expected(" N  6", "2c  Other (list: hearing aids, glasses, etc.)", 48, 150));
  EXPECT_EQ(lines[11], Expected(" B  7", "2c  Eyeglasses", 34, 100));
  EXPECT_EQ(lines[12], Expected(" B  8", "2c", 34, 50));
  EXPECT_EQ(lines[13], Expected(" N  9", "3   Add lines 1 through 2c", 48, 850));
  EXPECT_EQ(lines[14], Expected(" N 10", "4   Multiply Form 1040 line 33 by 5% (.05)", 48, 500.00000745058059692));
  EXPECT_EQ(lines[15],
            Expected(" N 11", "5   Subtract line 4 from line 3 (not less than zero)", 59, 350 - 0.00000745058059692));
  EXPECT_EQ(lines[17], Expected(" A 13", "6   State and local income", 48, 0));
  EXPECT_EQ(lines[18 + 4], Expected(" B 18", "9", 34, 0));
  EXPECT_EQ(lines[lines.size() - 7],
            Expected(" N 53", "24  Add lines 5, 10, 14, 18, 19 and 23", 59, 4350 - 0.00000745058059692));
  EXPECT_EQ(lines[lines.size() - 6],
            Expected(" N 54", "25  Filing status 2 or 5: 3,400; 1 or 4: 2,300; 3: 1,700", 59, 3400));
  EXPECT_EQ(lines[lines.size() - 5],
            Expected(" N 55", "26  Subtract line 25 from line 24 (Form 1040 line 34a)", 59, 950 - 0.00000745058059692));
  // The page is full at line 55: the foot follows at once, on one page.
  EXPECT_EQ(lines[lines.size() - 4], "");
  EXPECT_EQ(lines[lines.size() - 3], kPageFootNotice);
  EXPECT_EQ(lines[lines.size() - 2], kVersionMark);
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 1);
  EXPECT_EQ(CommonDescription(31).substr(0, 32), "MTXSCHA .M84 01-15-1985 10:30:00");
}

TEST_F(ScheduleAListingTest, IrsLayoutHasNoLabelsAndTheSameColumns) {
  Line(27) = 12.5;
  Text(27) = Padded("13  Points on a loan, very long description text", 59);
  const std::vector<std::string> lines = ListOnPrinter(true);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], Padded("Schedule A      Itemized Deductions", 54) + "      1984 * 07");
  EXPECT_EQ(lines[1], "(Form 1040)" + std::string(39, ' ') + "OMB 1545-0074 Page 1 ");
  EXPECT_EQ(lines[6], Padded("1   Prescription medicines and drugs, insulin", 48) + MaskAmount(0) + " ");
  EXPECT_NE(std::find(lines.begin(), lines.end(), Text(27).substr(0, 34) + MaskAmount(12.5) + " "), lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 1);
}

// The supplied data file and template: the lines the user enters are open,
// the computed lines and headings closed, no line the calculation uses is
// empty, and the END record follows line 55.
using ScheduleASuppliedFile = ScheduleAFixture;

TEST_F(ScheduleASuppliedFile, FlagsOpenTheEnteredLinesOnly) {
  EXPECT_EQ(FormSheet.LineCount, 55);
  EXPECT_EQ(Text(56).substr(0, 3), "END");
  const std::set<int> items(InnerColumnLines.begin(), InnerColumnLines.end());
  std::set<int> amounts = {3, 4, 5, 13, 14, 15, 16, 21, 22, 25, 33, 35, 38, 39, 42, 44, 45};
  amounts.insert(items.begin(), items.end());
  std::set<int> texts = {23, 24};
  texts.insert(items.begin(), items.end());
  for (int line = 1; line <= 55; ++line) {
    EXPECT_EQ((Flags[line] & AmountChangeable) != 0, amounts.count(line) == 1) << "line " << line;
    EXPECT_EQ((Flags[line] & DescriptionChangeable) != 0, texts.count(line) == 1) << "line " << line;
    EXPECT_EQ(Flags[line] & BlankAfter, 0) << "line " << line;
  }
  for (int line : {2, 12, 20, 23, 24, 32, 41, 43, 52}) EXPECT_NE(Flags[line] & TextOnly, 0) << "line " << line;
  for (int line = 2; line <= 55; ++line) {
    EXPECT_EQ(Text(line).size(), 59u) << "line " << line;
    EXPECT_FALSE(IsBlankDescription(Text(line))) << "line " << line << " would list as an empty line";
    if (Flags[line] & ShortDescription) {
      EXPECT_EQ(Chars(line, 49, 11), std::string(11, ' ')) << "line " << line;
    }
  }
  // The items keep their label where a change leaves the text alone.
  for (int line : items) EXPECT_NE(Chars(line, 1, 4), "    ") << "line " << line;
}

}  // namespace
}  // namespace qb
