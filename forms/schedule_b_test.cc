// Tests of Schedule B on the supplied form: its totals and the distribution
// check, the yes/no questions in the listing, the supplied file.
#include "forms/schedule_b.h"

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

constexpr const char* kCapitalGainNotice = "CHECK 1040 line 14, Sch B line 6, Sch D line 15";

// The supplied Schedule B data file and template as the current form, with
// the supplied Common File beside it.
class ScheduleBFixture : public Form1040Fixture {
 protected:
  void SetUp() override {
    Form1040Fixture::SetUp();
    UseScheduleB();
  }
  void UseScheduleB() {
    const std::string form = SuppliedFileBytes("MTXSCHB.M84");
    const std::string flags = SuppliedFileBytes("DTXSCHB.T84");
    ASSERT_FALSE(form.empty());
    ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
    Shell.CurrentForm = kScheduleBSlot;
    FormSheet = SheetRecord{};
    LoadSheetRecords(kScheduleBSlot, form, FormSheet);
    LoadTemplateRecords(flags);
    FilesInUse.FormFileStem = "TXSCHB ";
  }
  void FreshScheduleB() {
    Fresh();
    UseScheduleB();
  }
};

using ScheduleBCalc = ScheduleBFixture;

TEST_F(ScheduleBCalc, InterestAndDividendTotalsArePosted) {
  Line(3) = 250;
  for (int line = 7; line <= 19; ++line) Line(line) = line;  // 7 + 8 + ... + 19 = 169
  for (int line = 23; line <= 36; ++line) Line(line) = 100;
  Line(38) = 150;
  Line(39) = 25.5;
  Line(40) = 4.5;
  ComputeScheduleB(WorkInMemory());
  EXPECT_EQ(Line(20), 419);
  EXPECT_EQ(Line(37), 1400);
  EXPECT_EQ(Line(41), 180);
  EXPECT_EQ(Line(42), 1220);
  EXPECT_EQ(Common(kCommonInterestIncome), 419);
  EXPECT_EQ(Common(kCommonDividendIncome), 1220);
  EXPECT_EQ(Common(kCommonScheduleBDistributions), 150);
  EXPECT_FALSE(SawOnScreen(kCapitalGainNotice));
}

TEST_F(ScheduleBCalc, EdgesOfTheTotals) {
  struct Case {
    double Apart, Dividends, Distributions, Interest, DividendIncome;
  };
  const Case cases[] = {
      // Only the interest shown apart from the payers.
      {250, 0, 0, 250, 0},
      // Distributions larger than the dividends: no negative dividends.
      {0, 500, 600, 0, 0},
      {0, 500, 500, 0, 0},
      {0, 500.01, 500, 0, 500.01 - 500},
  };
  for (const Case& c : cases) {
    FreshScheduleB();
    Line(3) = c.Apart;
    Line(23) = c.Dividends;
    Line(38) = c.Distributions;
    ComputeScheduleB(WorkInMemory());
    EXPECT_EQ(Line(20), c.Interest) << c.Apart;
    EXPECT_EQ(Common(kCommonInterestIncome), c.Interest) << c.Apart;
    EXPECT_EQ(Line(42), c.DividendIncome) << c.Dividends << " " << c.Distributions;
    EXPECT_EQ(Common(kCommonDividendIncome), c.DividendIncome) << c.Dividends << " " << c.Distributions;
  }
}

TEST_F(ScheduleBCalc, AmountsOfEmptyPayerLinesAreNotCounted) {
  Line(7) = 10;
  Text(8) = std::string(59, ' ');
  Line(8) = 500;
  Line(23) = 40;
  Text(24) = std::string(35, ' ') + std::string(24, 'x');
  Line(24) = 60;
  ComputeScheduleB(WorkInMemory());
  EXPECT_EQ(Line(20), 10);
  EXPECT_EQ(Line(37), 40);
}

TEST_F(ScheduleBCalc, DistributionCheckAgainstScheduleD) {
  struct Case {
    double CapitalGain, DistributionsD, DistributionsB;
    bool Notice;
  };
  const Case cases[] = {
      // No Schedule D result or distributions: nothing to compare.
      {0, 0, 0, false},
      {0, 0, 250, false},
      {0, 100, 100, false},
      {0, 100, 100.01, true},
      {0, 100, 0, true},
      // A Schedule D result without distributions of its own.
      {-300, 0, 0, false},
      {-300, 0, 40, true},
      {1200, 40, 40, false},
  };
  for (const Case& c : cases) {
    FreshScheduleB();
    Common(kCommonCapitalGain) = c.CapitalGain;
    Common(kCommonScheduleDDistributions) = c.DistributionsD;
    Line(23) = 1000;
    Line(38) = c.DistributionsB;
    ComputeScheduleB(WorkInMemory());
    EXPECT_EQ(SawOnScreen(kCapitalGainNotice), c.Notice)
        << c.CapitalGain << " " << c.DistributionsD << " " << c.DistributionsB;
    // The calculation goes on and posts its figures either way.
    EXPECT_EQ(Common(kCommonScheduleBDistributions), c.DistributionsB);
    EXPECT_EQ(Common(kCommonDividendIncome), 1000 - c.DistributionsB);
  }
}

using ScheduleBListingTest = ScheduleBFixture;

TEST_F(ScheduleBListingTest, QuestionsAsYesNoBoxesAndBlankLinesAfterTotals) {
  SetIdentity();
  Line(schedule_b::kForeignAccountLine11) = 1;
  Line(schedule_b::kForeignTrustLine12) = 0;
  Line(7) = 12.34;
  Text(7) = Padded("2   FIRST NATIONAL BANK", 59);
  Headless().Type("p0wx");
  ListForm();
  const std::vector<std::string> lines = SplitLines(Printer.Text());
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_EQ(lines[1], Padded("Schedule B      Interest and Dividend Income", 54) + "      1984 * 08");
  EXPECT_EQ(lines[4], Padded("JOHN Q AND MARY R PUBLIC", 41) + " SSN 123-45-6789");
  EXPECT_TRUE(has(" B  7" + Padded("2   FIRST NATIONAL BANK", 59) + MaskAmount(12.34) + " "));
  EXPECT_TRUE(has(" A 44" + Padded("11  Interest in a foreign financial account?", 59) + "[YES][   ]"));
  EXPECT_TRUE(has(" A 46" + Padded("12  Grantor of or transferor to a foreign trust?", 59) + "[   ][NO ]"));
  // Empty lines after the two totals.
  auto total = std::find(
      lines.begin(), lines.end(),
      " N 20" + Padded("3   Add lines 1 and 2. Total interest (Form 1040 line 8)", 59) + MaskAmount(12.34) + " ");
  ASSERT_NE(total, lines.end());
  EXPECT_EQ(*(total + 1), "");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 1);
  EXPECT_EQ(CommonDescription(32).substr(0, 32), "MTXSCHB .M84 01-15-1985 10:30:00");
}

// The supplied data file and template: the entered lines and the two
// questions open, the rest closed, no payer's line empty, and the END
// record after line 46.
using ScheduleBSuppliedFile = ScheduleBFixture;

TEST_F(ScheduleBSuppliedFile, FlagsOpenTheEnteredLinesOnly) {
  EXPECT_EQ(FormSheet.LineCount, 46);
  EXPECT_EQ(Text(47).substr(0, 3), "END");
  std::set<int> payers;
  for (int line = 7; line <= 19; ++line) payers.insert(line);
  for (int line = 23; line <= 36; ++line) payers.insert(line);
  std::set<int> amounts = {3, 38, 39, 40, schedule_b::kForeignAccountLine11, schedule_b::kForeignTrustLine12};
  amounts.insert(payers.begin(), payers.end());
  for (int line = 1; line <= 46; ++line) {
    EXPECT_EQ((Flags[line] & AmountChangeable) != 0, amounts.count(line) == 1) << "line " << line;
    EXPECT_EQ((Flags[line] & DescriptionChangeable) != 0, payers.count(line) == 1) << "line " << line;
  }
  for (int line : {2, 4, 5, 6, 21, 22, 43, 45}) EXPECT_NE(Flags[line] & TextOnly, 0) << "line " << line;
  for (int line = 2; line <= 46; ++line) {
    EXPECT_EQ(Text(line).size(), 59u) << "line " << line;
    EXPECT_FALSE(IsBlankDescription(Text(line))) << "line " << line << " would list as an empty line";
  }
  // The questions fit the 48 characters of the yes/no change screen.
  for (int line : {schedule_b::kForeignAccountLine11, schedule_b::kForeignTrustLine12})
    EXPECT_EQ(Chars(line, 49, 11), std::string(11, ' ')) << "line " << line;
  for (int line : payers) EXPECT_NE(Chars(line, 1, 4), "    ") << "line " << line;
}

}  // namespace
}  // namespace qb
