// The calculations of Schedules E and F and Form 4562 on sheets of their
// own: each golden return's entered form, computed on a copy of its sheet
// with a Common File of its own, gives byte for byte the file its listing
// wrote and posts what the listing posted, and the run's form sheet and
// Common File are left as they were; and the texts a listing changes (the
// box marks of Schedule F, the headings of Form 4562) come out of the
// calculation alone the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/description_fields.h"
#include "calc/form_work.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "forms/form4562.h"
#include "forms/form4562_lines.h"
#include "forms/schedule_e.h"
#include "forms/schedule_f.h"
#include "forms/supplied_form_fixture.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "tests/compute_fixture.h"
#include "tests/golden_case.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::GoldenCase;
using testing::ProgramHarness;

bool SameAmounts(const SheetRecord& a, const SheetRecord& b) {
  for (size_t n = 0; n < a.Lines.size(); ++n)
    if (std::memcmp(&a.Lines[n].Amount, &b.Lines[n].Amount, sizeof(double)) != 0) return false;
  return true;
}

bool SameSheet(const SheetRecord& a, const SheetRecord& b) {
  if (a.LineCount != b.LineCount || a.Capacity != b.Capacity || !SameAmounts(a, b)) return false;
  for (size_t n = 0; n < a.Lines.size(); ++n)
    if (a.Lines[n].Description != b.Lines[n].Description) return false;
  return true;
}

// The form computed as its listing computes it, on the sheets given: the
// calculation, then the amounts of the lines without a description cleared.
void ComputeOnOwnSheets(FormIndex slot, SheetRecord& sheet, SheetRecord& common, std::vector<std::string>& notices) {
  CatalogueEntry(slot).Calculate(FormWork{sheet, common, &notices});
  for (int n = 2; n <= std::min(sheet.LineCount, sheet.Capacity); ++n)
    if (HoldsNoAmount(sheet, n)) sheet.Lines[n].Amount = 0;
}

TEST(SchedulesEFForm4562OwnSheets, GoldenFormsComputedOnSheetsOfTheirOwnGiveTheListedFilesAndLeaveTheRunsSheetsAlone) {
  struct Form {
    FormIndex Slot;
    const char* File;
  };
  const Form forms[] = {
      {kScheduleESlot, "MTXSCHE.M84"}, {kScheduleFSlot, "MTXSCHF.M84"}, {kForm4562Slot, "MTX4562.M84"}};
  int computed = 0;
  for (const GoldenCase& c : testing::FindGoldenCases()) {
    const auto expected = testing::ExpectedFiles(c);
    const std::string listedCommon = expected.at({'B', "MTXCOMN.M84"});
    ProgramHarness h;
    testing::EnterCase(h, c.Name);
    // The run's sheets as the entry left them, with a mark of their own.
    FormSheet.Lines[kFormSheetLines].Amount = 123.45;
    CommonFile.Lines[kCommonFileLines].Amount = 678.9;
    const SheetRecord runSheet = FormSheet;
    const SheetRecord runCommon = CommonFile;

    for (const auto [slot, name] : forms) {
      const auto listed = expected.find({'B', name});
      if (listed == expected.end()) continue;
      ++computed;
      const std::string entered = h.ReadDriveFile('A', name);
      SheetRecord sheet = SheetOfBytes(slot, entered);
      // The Common File as the listings left it, less what this form posts.
      SheetRecord common = SheetOfBytes(kCommonFileSlot, listedCommon);
      const SheetRecord listedCommonSheet = common;
      for (int amount : CatalogueEntry(slot).PostsCommon) common.Lines[amount].Amount = 0;
      std::vector<std::string> notices;
      ComputeOnOwnSheets(slot, sheet, common, notices);

      EXPECT_EQ(testing::FirstDifferentByte(listed->second, BuildSheetRecords(slot, sheet, entered)), "")
          << c.Name << ": " << name;
      EXPECT_TRUE(SameSheet(common, listedCommonSheet)) << c.Name << ": " << name << " posts what its listing posted";
      EXPECT_TRUE(notices.empty()) << c.Name << ": " << name;
    }
    EXPECT_TRUE(SameSheet(FormSheet, runSheet)) << c.Name;
    EXPECT_TRUE(SameSheet(CommonFile, runCommon)) << c.Name;
  }
  // Schedule F of the farmer, Schedule E and Form 4562 of the business.
  EXPECT_EQ(computed, 3);
}

class SchedulesEFForm4562AsListed : public SuppliedFormFixture {};

TEST_F(SchedulesEFForm4562AsListed, TheCalculationAloneChangesTheSheetAsTheListingDoes) {
  struct Case {
    const char* Name;
    FormIndex Slot;
    std::function<void()> Enter;
  };
  const Case cases[] = {
      {"Schedule E with rents, an expense and a partnership loss", kScheduleESlot,
       [] {
         PutPropertyColumn(schedule_e::kRentsLine3a, 0, 6000);
         PutPropertyColumn(schedule_e::kAdvertisingLine4, 0, 250.5);
         Text(schedule_e::kFirstPartnershipLine26A) = WithSecondColumn(Padded("    ACME PARTNERS", 35), 1200);
         Line(schedule_e::kFirstPartnershipLine26A) = 300;
       }},
      // The marks as an earlier answer left them: the cash box unchecked
      // but marked, the accrual box checked without its mark.
      {"Schedule F with the marks of the boxes out of date", kScheduleFSlot,
       [] {
         Common(kCommonScheduleFMethod) = kAccrualMethod;
         Line(schedule_f::kCashMethodBox) = 0;
         Text(schedule_f::kCashMethodBox).replace(1, 3, "CHK");
         Line(schedule_f::kAccrualMethodBox) = 1;
         Line(schedule_f::kLaborHiredLine15a) = 900;
       }},
      {"Form 4562 with headings longer than their suffixes allow", kForm4562Slot,
       [] {
         for (int line : {form4562::kExpenseHeading, form4562::kDepreciationHeading, form4562::kAmortizationHeading})
           Text(line) = Padded("HEADING " + std::to_string(line), 54) + "12345";
         Text(form4562::kFirstExpenseRow) = Padded("OFFICE COMPUTER", 59);
         Line(form4562::kFirstExpenseRow) = 6000;
       }},
  };
  for (const Case& c : cases) {
    FreshForm(c.Slot);
    c.Enter();
    SheetRecord sheet = FormSheet;
    SheetRecord common = CommonFile;
    const SheetRecord entered = FormSheet;
    const SheetRecord enteredCommon = CommonFile;
    std::vector<std::string> notices;
    ComputeOnOwnSheets(c.Slot, sheet, common, notices);
    EXPECT_TRUE(SameSheet(FormSheet, entered)) << c.Name;
    EXPECT_TRUE(SameSheet(CommonFile, enteredCommon)) << c.Name;

    // The listing stamps the Common File; its amounts are what counts.
    ListOnPrinter(false);
    EXPECT_EQ(BuildSheetRecords(c.Slot, sheet, ""), BuildSheetRecords(c.Slot, FormSheet, "")) << c.Name;
    EXPECT_TRUE(SameAmounts(common, CommonFile)) << c.Name;
  }
}

}  // namespace
}  // namespace qb
