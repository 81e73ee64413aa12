// Tests of the whole-return engine on a return in memory: computed by the
// forms' calculations on sheets of its own, a return comes out as its
// listings make it, byte for byte, and the run's sheets stay as they were.
#include "engine/whole_return.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/tax_table.h"
#include "calc/worksheet_boxes.h"
#include "core/fixed_text.h"
#include "forms/form1040.h"
#include "forms/form2441.h"
#include "forms/form2441_lines.h"
#include "forms/schedule_a.h"
#include "forms/schedule_b.h"
#include "forms/worksheet_17b.h"
#include "forms/worksheet_17b_lines.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_20b_lines.h"
#include "forms/worksheet_21b.h"
#include "forms/worksheet_21b_lines.h"
#include "platform/printer.h"
#include "platform/unattended_console.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/supplied_files.h"
#include "tests/golden_case.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

// A form as supplied with the changes made to its sheet.
ReturnFile Planted(FormIndex form, const std::function<void(SheetRecord&)>& change) {
  const std::string stem = WithoutTrailingBlanks(CatalogueEntry(form).FileStem);
  const std::string supplied = SuppliedFileBytes("M" + stem + ".M84");
  SheetRecord sheet = SheetOfBytes(form, supplied);
  change(sheet);
  return {form, BuildSheetRecords(form, sheet, supplied), SuppliedFileBytes("D" + stem + ".T84")};
}

// A joint return whose forms touch every line the listings write into:
// the filing-status and worksheet boxes, the dividends with their
// exclusion, the unemployment compensation repaid, the tax-exempt
// interest, the penalty and the signature dates; with a fraction in the
// count of children, which the listing shows as it is and the
// exemptions take as a whole number.
ReturnInMemory JointReturn(double wages) {
  ReturnInMemory whole;
  whole.Common = Planted(kCommonFileSlot, [](SheetRecord& c) {
    c.Lines[1].Description = FixedWidth(FixedWidth("JOHN Q AND MARY R PUBLIC", 41) + "123-45-6789", 59);
  });
  whole.Forms.push_back(Planted(kForm1040Slot, [wages](SheetRecord& f) {
    using namespace form1040;
    f.Lines[kJointReturnBoxLine2].Amount = 1;
    f.Lines[kYourselfBoxLine6a].Amount = 1;
    f.Lines[kSpouseBoxLine6b].Amount = 1;
    f.Lines[kChildrenCountLine6c].Amount = 1.5;
    f.Lines[kWagesLine7].Amount = wages;
    f.Lines[kTaxWithheldLine57].Amount = 2500;
    f.Lines[kPenaltyLine68].Amount = 25;
  }));
  whole.Forms.push_back(Planted(
      kScheduleASlot, [](SheetRecord& a) { a.Lines[schedule_a::kInstitutionMortgageInterestLine11a].Amount = 6000; }));
  whole.Forms.push_back(Planted(kScheduleBSlot, [](SheetRecord& b) {
    b.Lines[schedule_b::kFirstInterestPayerLine2].Description = FixedWidth("FIRST SAVINGS BANK", 59);
    b.Lines[schedule_b::kFirstInterestPayerLine2].Amount = 2000;
    b.Lines[schedule_b::kFirstDividendPayerLine4].Description = FixedWidth("GENERAL UTILITY CO", 59);
    b.Lines[schedule_b::kFirstDividendPayerLine4].Amount = 650;
  }));
  whole.Forms.push_back(Planted(kForm2441Slot, [](SheetRecord& f) {
    f.Lines[form2441::kQualifyingPersonsLine1].Amount = 1;
    f.Lines[form2441::kExpensesLine2].Amount = 2000;
    f.Lines[form2441::kYourEarnedIncomeLine3a].Amount = 20000;
    f.Lines[form2441::kSpouseEarnedIncomeLine3b].Amount = 9000;
  }));
  whole.Forms.push_back(Planted(kWorksheet17bSlot, [](SheetRecord& w) {
    w.Lines[worksheet_17b::kTotalReceivedLine4].Amount = 3000;
    w.Lines[worksheet_17b::kTaxFreeReturnOfCostLine5].Amount = 1000;
  }));
  whole.Forms.push_back(Planted(kWorksheet20bSlot, [](SheetRecord& w) {
    w.Lines[kWorksheetSecondBaseBox].Amount = 1;
    w.Lines[worksheet_20b::kCompensationReceivedLine1].Amount = 4000;
    w.Lines[worksheet_20b::kCompensationRepaidLine2].Amount = 100;
  }));
  whole.Forms.push_back(Planted(kWorksheet21bSlot, [](SheetRecord& w) {
    w.Lines[kWorksheetSecondBaseBox].Amount = 1;
    w.Lines[worksheet_21b::kNetBenefitsLine1].Amount = 6000;
    w.Lines[worksheet_21b::kTaxExemptInterestLine4].Amount = 500;
  }));
  return whole;
}

// A run of its own on an unattended console with a fixed clock, as the
// compute command makes one.
class WholeReturnEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    console_.SetNow(DateTime{1985, 2, 11, 9, 5, 30});
    UnattendedListing.Active = true;
    LoadTaxTableFromBytes(SuppliedFileBytes("QB-TXTBL.T84"));
  }

  testing::ProgramHarness drives_;
  UnattendedConsole console_;
  CapturePrinter printer_;
  const RunScope run_{DeviceSet{&console_, &drives_.Disk, &printer_}};
};

void ExpectSameReturn(const ComputedReturn& byCalculations, const ComputedReturn& byListings) {
  EXPECT_EQ(byCalculations.Rounds, byListings.Rounds);
  EXPECT_TRUE(byCalculations.Settled);
  ASSERT_EQ(byCalculations.Forms.size(), byListings.Forms.size());
  for (size_t i = 0; i < byListings.Forms.size(); ++i) {
    const ComputedForm& mine = byCalculations.Forms[i];
    SCOPED_TRACE(FormTitle(mine.Slot));
    EXPECT_EQ(mine.Slot, byListings.Forms[i].Slot);
    EXPECT_EQ(testing::FirstDifferentByte(byListings.Forms[i].Bytes, mine.Bytes), "");
    EXPECT_EQ(mine.Changed.size(), byListings.Forms[i].Changed.size());
  }
  ASSERT_EQ(byCalculations.Figures.size(), byListings.Figures.size());
  for (size_t i = 0; i < byListings.Figures.size(); ++i)
    EXPECT_EQ(byCalculations.Figures[i].Amount, byListings.Figures[i].Amount) << byListings.Figures[i].Name;
  ASSERT_EQ(byCalculations.Warnings.size(), byListings.Warnings.size());
  for (size_t i = 0; i < byListings.Warnings.size(); ++i)
    EXPECT_EQ(byCalculations.Warnings[i].Text, byListings.Warnings[i].Text);
}

TEST_F(WholeReturnEngine, ByCalculationsOnItsOwnSheetsAsByListingsAndTheRunsSheetsUntouched) {
  // The run's sheets hold another form and Common File, which the
  // calculations must neither read nor change.
  LoadSheetRecords(kForm1040Slot,
                   Planted(kForm1040Slot, [](SheetRecord& f) { f.Lines[form1040::kWagesLine7].Amount = 99999; }).Bytes,
                   FormSheet);
  CommonFile.Lines[kCommonAdjustedGrossIncome].Amount = 77777;
  const SheetRecord sheetBefore = FormSheet;
  const SheetRecord commonBefore = CommonFile;

  const ReturnInMemory first = JointReturn(30000);
  const ReturnInMemory second = JointReturn(52000);
  const ComputedReturn firstByCalculations = ComputeWholeReturn(first, kComputeRounds, ComputeBy::Calculations);
  const ComputedReturn secondByCalculations = ComputeWholeReturn(second, kComputeRounds, ComputeBy::Calculations);
  for (int n = 0; n <= kFormSheetLines; ++n) {
    EXPECT_EQ(FormSheet.Lines[n].Amount, sheetBefore.Lines[n].Amount) << "line " << n;
    EXPECT_EQ(FormSheet.Lines[n].Description, sheetBefore.Lines[n].Description) << "line " << n;
    EXPECT_EQ(CommonFile.Lines[n].Amount, commonBefore.Lines[n].Amount) << "common " << n;
    EXPECT_EQ(CommonFile.Lines[n].Description, commonBefore.Lines[n].Description) << "common " << n;
  }

  {
    SCOPED_TRACE("wages of 30,000");
    ExpectSameReturn(firstByCalculations, ComputeWholeReturn(first, kComputeRounds, ComputeBy::Listings));
  }
  {
    SCOPED_TRACE("wages of 52,000");
    ExpectSameReturn(secondByCalculations, ComputeWholeReturn(second, kComputeRounds, ComputeBy::Listings));
  }
  // Each return has figures of its own: the one computed after the other
  // is not the first's.
  EXPECT_NE(firstByCalculations.Figures[0].Amount, secondByCalculations.Figures[0].Amount);
  EXPECT_EQ(ComputeWholeReturn(first, kComputeRounds, ComputeBy::Calculations).Forms[0].Bytes,
            firstByCalculations.Forms[0].Bytes);
}

TEST_F(WholeReturnEngine, WithoutTheBytesIntoAKeptResultEachFormsSheetIsTheOneItsBytesReadTo) {
  // One result kept across returns with more and fewer forms, as a batch
  // keeps it: every sheet, line and figure is the one the bytes give.
  ReturnInMemory fewer = JointReturn(30000);
  fewer.Forms.resize(1);
  const std::vector<ReturnInMemory> returns = {JointReturn(52000), fewer, JointReturn(30000)};
  ComputedReturn kept;
  for (const ReturnInMemory& whole : returns) {
    const ComputedReturn built = ComputeWholeReturn(whole);
    ComputeWholeReturn(whole, kept, kComputeRounds, ComputeBy::Calculations, FormBytes::NotNeeded);
    ASSERT_EQ(kept.Forms.size(), built.Forms.size());
    for (size_t i = 0; i < built.Forms.size(); ++i) {
      const ComputedForm& mine = kept.Forms[i];
      const SheetRecord read = SheetOfBytes(built.Forms[i].Slot, built.Forms[i].Bytes);
      SCOPED_TRACE(FormTitle(mine.Slot));
      ASSERT_EQ(mine.Slot, built.Forms[i].Slot);
      EXPECT_EQ(mine.Sheet.LineCount, read.LineCount);
      for (int n = 1; n <= kFormSheetLines; ++n) {
        EXPECT_EQ(mine.Sheet.Lines[n].Description, read.Lines[n].Description) << "line " << n;
        EXPECT_EQ(std::memcmp(&mine.Sheet.Lines[n].Amount, &read.Lines[n].Amount, sizeof(double)), 0) << "line " << n;
        EXPECT_EQ(mine.AmountOf(n), built.Forms[i].AmountOf(n)) << "line " << n;
      }
      EXPECT_EQ(mine.Changed.size(), built.Forms[i].Changed.size());
    }
    EXPECT_EQ(kept.Rounds, built.Rounds);
    ASSERT_EQ(kept.Figures.size(), built.Figures.size());
    for (size_t i = 0; i < built.Figures.size(); ++i) EXPECT_EQ(kept.Figures[i].Amount, built.Figures[i].Amount);
    ASSERT_EQ(kept.Warnings.size(), built.Warnings.size());
    for (size_t i = 0; i < built.Warnings.size(); ++i) EXPECT_EQ(kept.Warnings[i].Text, built.Warnings[i].Text);
  }
}

// The first record of a data file that is an END record.
int FirstEndRecordOf(const std::string& bytes) {
  for (int n = 1; static_cast<size_t>(n) * kRecordSize <= bytes.size(); ++n)
    if (IsEndRecord(std::string_view(bytes).substr(static_cast<size_t>(n - 1) * kRecordSize, kRecordSize))) return n;
  return 0;
}

// Whether two computations of a return gave the same files and figures.
bool SameResult(const ComputedReturn& a, const ComputedReturn& b) {
  if (a.Forms.size() != b.Forms.size() || a.Figures.size() != b.Figures.size() || a.Rounds != b.Rounds) return false;
  for (size_t i = 0; i < a.Forms.size(); ++i)
    if (a.Forms[i].Bytes != b.Forms[i].Bytes) return false;
  for (size_t i = 0; i < a.Figures.size(); ++i)
    if (a.Figures[i].Amount != b.Figures[i].Amount) return false;
  return true;
}

TEST_F(WholeReturnEngine, AReturnComputedAfterOthersOnAThreadIsTheOneAFreshThreadComputes) {
  // A thread reads each form against the first bytes it read of it; forms
  // whose END record moved, whose bytes are shorter or whose text records
  // changed must read as a fresh read gives them.
  auto withScheduleB = [](const std::function<void(ReturnFile&)>& change) {
    ReturnInMemory whole = JointReturn(41000);
    change(whole.Forms[2]);
    return whole;
  };
  auto atLine = [](ReturnFile& b, int line, std::string_view text) {
    b.Bytes.replace(static_cast<size_t>(line - 1) * kRecordSize, text.size(), text);
  };
  const std::vector<ReturnInMemory> returns = {
      JointReturn(30000),
      withScheduleB([&](ReturnFile& b) { atLine(b, schedule_b::kFirstInterestPayerLine2 + 2, "END"); }),
      withScheduleB([&](ReturnFile& b) { atLine(b, FirstEndRecordOf(b.Bytes), "XND"); }),
      withScheduleB([](ReturnFile& b) { b.Bytes.resize(b.Bytes.size() - 3 * kRecordSize - 5); }),
      withScheduleB([&](ReturnFile& b) { atLine(b, 1, "CHANGED HEADING"); }),
      JointReturn(30000),
  };
  ComputedReturn kept;
  for (size_t r = 0; r < returns.size(); ++r) {
    SCOPED_TRACE("return " + std::to_string(r));
    ComputeWholeReturn(returns[r], kept);
    ComputedReturn fresh;
    std::thread([&] { fresh = ComputeWholeReturn(returns[r]); }).join();
    EXPECT_TRUE(SameResult(kept, fresh));
    ASSERT_EQ(kept.Forms.size(), fresh.Forms.size());
    for (size_t i = 0; i < fresh.Forms.size(); ++i) {
      EXPECT_EQ(kept.Forms[i].Sheet.LineCount, fresh.Forms[i].Sheet.LineCount);
      EXPECT_EQ(kept.Forms[i].Changed.size(), fresh.Forms[i].Changed.size());
    }
  }
}

TEST_F(WholeReturnEngine, TwoReturnsComputedAtTheSameTimeInOneProcessEachGetTheirOwnFigures) {
  // Two threads compute two different returns over and over at the same
  // time; a calculation that kept anything in a record of the run would
  // hand one return's figures to the other.
  const ReturnInMemory first = JointReturn(30000);
  const ReturnInMemory second = JointReturn(52000);
  const ComputedReturn firstAlone = ComputeWholeReturn(first);
  const ComputedReturn secondAlone = ComputeWholeReturn(second);
  ASSERT_FALSE(SameResult(firstAlone, secondAlone));

  constexpr int kTimes = 60;
  int firstSame = 0, secondSame = 0;
  auto computeOften = [](const ReturnInMemory& whole, const ComputedReturn& alone, int* same) {
    for (int i = 0; i < kTimes; ++i) *same += SameResult(ComputeWholeReturn(whole), alone);
  };
  std::thread a(computeOften, std::cref(first), std::cref(firstAlone), &firstSame);
  std::thread b(computeOften, std::cref(second), std::cref(secondAlone), &secondSame);
  a.join();
  b.join();
  EXPECT_EQ(firstSame, kTimes);
  EXPECT_EQ(secondSame, kTimes);
}

}  // namespace
}  // namespace qb
