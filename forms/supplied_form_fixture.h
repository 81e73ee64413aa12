// Test fixture of a form other than Form 1040: the form's supplied data file
// and template in the form sheet and the flags, with the supplied Common File
// and tax table, the form as the current form, a headless console and a
// captured printer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/listing.h"
#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"

namespace qb {

class SuppliedFormFixture : public Form1040Fixture {
 protected:
  SuppliedFormFixture(FormIndex slot, std::string stem) : slot_(slot), stem_(std::move(stem)) {}

  void SetUp() override {
    Form1040Fixture::SetUp();
    LoadForm();
  }

  // Everything as at the start of a test, for the next case of a table.
  void FreshForm() {
    Fresh();
    LoadForm();
  }

  // Lists the form on the printer with margin 0 in the layout given, as
  // the Process command does, and returns the printed lines.
  std::vector<std::string> ListOnPrinter(bool irs) {
    Printer.ClearText();
    Headless().Type(std::string("p0") + (irs ? "i" : "w") + "x");
    ListForm();
    return SplitLines(Printer.Text());
  }

  // The printed line that starts with the text, or "" when there is none.
  static std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
      if (line.compare(0, start.size(), start) == 0) return line;
    return "";
  }

 private:
  void LoadForm() {
    Shell.CurrentForm = slot_;
    const std::string form = SuppliedFileBytes("M" + stem_ + ".M84");
    const std::string flags = SuppliedFileBytes("D" + stem_ + ".T84");
    ASSERT_FALSE(form.empty());
    ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
    FormSheet = SheetRecord{};
    LoadSheetRecords(slot_, form, FormSheet);
    for (int n = 1; n <= kTemplateRecords; ++n) Flags[n] = DecodeWord(flags.substr((n - 1) * 2, 2));
    FilesInUse.FormFileStem = FixedWidth(stem_, 7);
  }

  FormIndex slot_;
  std::string stem_;
};

}  // namespace qb
