// The pager: pages shown at each key, the key that ends it handed back, and
// the screen under it put back cell for cell.
#include "console/pager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/devices.h"
#include "tests/editor_fixture.h"

namespace qb {
namespace {

using PagerTest = ConsoleToolkitFixture;

TEST_F(PagerTest, PagesAndPutsTheScreenBack) {
  Prompt(3, "Underneath");
  Scr().PutAt(25, 1, " hint ", kReverseAttribute);
  Scr().SetAttribute(kBrightAttribute);
  Scr().SetCursor(7, 12);
  const Screen before = Scr();

  PagerView view;
  for (int i = 1; i <= 60; ++i) view.Rows.push_back(TextRow("row " + std::to_string(i)));
  view.FirstScreenRow = 2;
  view.PageRows = 23;
  view.FirstShown = 23;
  view.Title = [](size_t first, size_t last, size_t total) {
    return std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(total);
  };
  Headless().Type("{PgDn}{PgDn}{PgUp}{Home}{PgUp}{End}q");
  const Key key = ShowPager(view);
  EXPECT_EQ(key, CharKey('q'));

  // Opened on row 24, then on, on again (held at the last page), back, the
  // first page twice, the last page.
  const char* const titles[] = {"24-46/60", "38-60/60", "38-60/60", "15-37/60", "1-23/60", "1-23/60", "38-60/60"};
  const auto& waits = Headless().Waits;
  ASSERT_EQ(waits.size(), std::size(titles));
  for (size_t i = 0; i < waits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(waits[i].RowTrimmed(1), titles[i]);
    EXPECT_EQ(waits[i].At(1, 1).Attribute, kReverseAttribute);
  }
  EXPECT_EQ(waits[4].RowTrimmed(2), "row 1");
  EXPECT_EQ(waits[4].RowTrimmed(24), "row 23");
  EXPECT_EQ(waits[6].RowTrimmed(24), "row 60");

  const Screen& after = Scr();
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) EXPECT_EQ(after.At(row, col), before.At(row, col)) << row << col;
  EXPECT_EQ(after.Row(), 7);
  EXPECT_EQ(after.Column(), 12);
  EXPECT_EQ(after.Attribute(), kBrightAttribute);
}

TEST_F(PagerTest, FewerRowsThanAPageFillTheRestWithBlanks) {
  Prompt(10, "Underneath");
  PagerView view;
  view.Rows.push_back(TextRow("only"));
  view.FirstShown = 5;
  Headless().Type("{PgDn}{Enter}");
  EXPECT_EQ(ShowPager(view), CharKey(keys::kEnter));
  EXPECT_EQ(Headless().Waits[0].RowTrimmed(1), "only");
  EXPECT_EQ(Headless().Waits[0].RowTrimmed(10), "");
  EXPECT_EQ(Scr().RowTrimmed(10), "Underneath");
}

}  // namespace
}  // namespace qb
