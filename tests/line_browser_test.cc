// The line browser at the Change command's line prompt, through the whole
// program: opened with PgDn, paged, left with Esc, the prompt's screen put
// back, and the key that leaves the browser given to the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "editor/line_browser.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "editor/line_change.h"
#include "forms/schedule_e.h"
#include "forms/supplied_form_fixture.h"
#include "platform/devices.h"
#include "store/form_store.h"
#include "tests/editor_fixture.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

bool SameScreen(const Screen& a, const Screen& b) {
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      if (!(a.At(row, col) == b.At(row, col))) return false;
  return a.Row() == b.Row() && a.Column() == b.Column();
}

// The index of the first wait whose row 1 shows the text, or -1.
int FirstWaitShowing(const std::vector<Screen>& waits, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < waits.size(); ++i)
    if (waits[i].RowText(1).find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

TEST(LineBrowserProgram, PagesTheFormAndGivesBackThePrompt) {
  ProgramHarness h;
  RecordingConsole console;
  Devices.Screen = &console;
  console.Type(kToProcessMenu);
  console.Type(
      "my1{Enter}{Enter}"
      "c"
      "{PgDn}{PgDn}{PgUp}{End}{Esc}"
      "{PgDn}3"
      "3{Enter}"
      "{Esc}"
      "{Esc}"
      "xyy");
  ASSERT_TRUE(h.Run());
  const std::vector<Screen>& waits = console.Waits;
  const int last = FormSheet.LineCount;

  const int opened = FirstWaitShowing(waits, "lines 1 to 23 of " + std::to_string(last));
  ASSERT_GT(opened, 0);
  const Screen& prompt = waits[static_cast<size_t>(opened) - 1];
  ASSERT_NE(prompt.RowText(1).find("Press ESC key or enter a Line Index Number"), std::string::npos);

  // Page 1, page 2, page 1 again, the last page.
  const Screen& page1 = waits[static_cast<size_t>(opened)];
  EXPECT_EQ(page1.RowTrimmed(10), WithoutTrailingBlanks(BrowserLineText(9)));
  EXPECT_EQ(page1.RowText(10).substr(0, 17), " A  96a  Yourself");
  EXPECT_EQ(page1.At(1, 1).Attribute, kReverseAttribute);
  EXPECT_NE(page1.RowText(25).find("Esc or Enter: back"), std::string::npos);
  EXPECT_NE(waits[static_cast<size_t>(opened) + 1].RowText(1).find("lines 24 to 46 of"), std::string::npos);
  EXPECT_EQ(waits[static_cast<size_t>(opened) + 1].RowTrimmed(2), WithoutTrailingBlanks(BrowserLineText(24)));
  EXPECT_TRUE(SameScreen(waits[static_cast<size_t>(opened) + 2], page1));
  const Screen& lastPage = waits[static_cast<size_t>(opened) + 3];
  EXPECT_NE(lastPage.RowText(1).find("lines " + std::to_string(last - 22) + " to " + std::to_string(last)),
            std::string::npos);
  EXPECT_EQ(lastPage.RowTrimmed(24), WithoutTrailingBlanks(BrowserLineText(last)));

  // Esc: the prompt exactly as it was, and it still waits for its answer.
  EXPECT_TRUE(SameScreen(waits[static_cast<size_t>(opened) + 4], prompt));
  // PgDn again, then "3": the browser closes and the 3 is typed at the prompt.
  EXPECT_TRUE(SameScreen(waits[static_cast<size_t>(opened) + 5], page1));
  EXPECT_EQ(waits[static_cast<size_t>(opened) + 6].RowText(1).substr(44, 1), "3");
  EXPECT_EQ(LineChange.LineIndex, 33);
}

// Lines that pack amounts into their descriptions show the amounts, as the
// listing does, never the packed bytes.
class LineBrowserScheduleE : public SuppliedFormFixture {
 protected:
  LineBrowserScheduleE() : SuppliedFormFixture(kScheduleESlot, "TXSCHE") {}
};

TEST_F(LineBrowserScheduleE, PackedAmountsShowAsAmounts) {
  PutPropertyColumn(schedule_e::kRentsLine3a, 0, 1200);
  PutPropertyColumn(schedule_e::kRentsLine3a, 1, -35.5);
  PutPropertyColumn(schedule_e::kRentsLine3a, 2, 0);
  FormSheet.Lines[schedule_e::kRentsLine3a].Amount = 1164.5;
  const std::string rents = BrowserLineText(schedule_e::kRentsLine3a);
  EXPECT_EQ(rents.substr(5), FixedWidth(FormSheet.Lines[schedule_e::kRentsLine3a].Description, 26) +
                                 MaskAmountNarrow(1200) + MaskAmountNarrow(-35.5) + MaskAmountNarrow(0) +
                                 MaskAmount(1164.5));

  FormLine& partnership = FormSheet.Lines[schedule_e::kFirstPartnershipLine26A];
  partnership.Description = WithSecondColumn(FixedWidth("Partner Co", 59), 250);
  partnership.Amount = 75;
  EXPECT_EQ(BrowserLineText(schedule_e::kFirstPartnershipLine26A).substr(5),
            FixedWidth("Partner Co", 48) + MaskAmount(250) + MaskAmount(75));
}

}  // namespace
}  // namespace qb
