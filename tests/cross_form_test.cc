// Results carried between forms through the Common File, through the whole
// program, and kept when the Common File is written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "console/amount.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kToProcessMenu;
using testing::ProgramHarness;
using testing::SplitLines;

TEST(CrossFormProgram, ItemizedDeductionsOfScheduleAReachForm1040AndTheCommonFile) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  // Form 1040: single, yourself, wages 30,000; listed on the display, which
  // posts the adjusted gross income and the filing status; written back.
  h.Type("my1{Enter}{Enter}");
  h.Type(
      "c"
      "3{Enter}y"
      "x"
      "9{S-Enter}y"
      "x"
      "23{S-Enter}30000{S-Enter}x"
      "{Esc}");
  h.Type(
      "p"
      "{Enter}{Enter}w"
      "n"
      "{Enter}"
      "x");
  h.Type("w{Enter}{Enter}yy");
  // Schedule A: state income tax and mortgage interest; listed.
  h.Type(
      "my"
      "a"
      "{Enter}{Enter}");
  h.Type(
      "c"
      "13{S-Enter}2500{S-Enter}x"
      "21{S-Enter}4000{S-Enter}x"
      "{Esc}");
  h.Type(
      "p"
      "{Enter}{Enter}w"
      "x");
  // Form 1040 again, on the printer.
  h.Type(
      "my"
      "1{Enter}{Enter}");
  h.Type(
      "p"
      "p0w"
      "n"
      "{Enter}"
      "x");
  // The Common File written, a figure changed by hand, and read back.
  h.Type(
      "my"
      "m");
  h.Type("w{Enter}{Enter}yy");
  h.Type("c14{S-Enter}1{S-Enter}x{Esc}");
  h.Type("r{Enter}{Enter}");
  h.Type("xy");
  ASSERT_TRUE(h.Run());

  // The first listing of Form 1040 came before Schedule A's: nothing to
  // take yet.
  EXPECT_TRUE(h.Saw(" N 59" + Desc("34a Itemized deductions (Schedule A)") + "       0.00"));
  // 6,500 of taxes and interest less the single filer's 2,300.
  const std::vector<std::string> printed = SplitLines(h.Printer.Text());
  auto has = [&](const std::string& line) { return std::find(printed.begin(), printed.end(), line) != printed.end(); };
  EXPECT_TRUE(has(" N 59" + Desc("34a Itemized deductions (Schedule A)") + MaskAmount(4200) + " "));
  // Taxable income: 30,000 less the deductions and one exemption.
  EXPECT_TRUE(has(" N 64" + Desc("37  Taxable income. Subtract line 36 from line 35") + MaskAmount(24800) + " "));

  EXPECT_EQ(CommonAmount(kCommonItemizedDeductions), 4200);
  EXPECT_EQ(CommonAmount(kCommonAdjustedGrossIncome), 30000);
  EXPECT_EQ(CommonAmount(kCommonTaxableIncome), 24800);
  const std::string common = h.ReadDriveFile('A', "MTXCOMN.M84");
  ASSERT_EQ(common.size(), 51u * 67u);
  EXPECT_EQ(DecodeNumber(common.substr(13 * 67 + 59, 8)), 4200);
  // The processing stamps of Schedule A and Form 1040 are kept with it.
  EXPECT_EQ(common.substr(30 * 67, 13), "MTXSCHA .M84 ");
  EXPECT_EQ(common.substr(40 * 67, 13), "MTX1040 .M84 ");
}

}  // namespace
}  // namespace qb
