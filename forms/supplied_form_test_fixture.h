// Test fixture of a form other than Form 1040: the fixture of Form 1040
// (supplied Common File and tax table, headless console, captured printer)
// with the form's own supplied data file and template read in its place.
#pragma once

#include <string>

#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"

namespace qb {

class SuppliedFormFixture : public Form1040Fixture {
 protected:
  // Makes the form current with its supplied data file and template, as a
  // Read of them leaves the sheet and the flags.
  void UseSuppliedForm(FormIndex slot) {
    std::string stem = CatalogueEntry(slot).FileStem;
    stem.erase(stem.find_last_not_of(' ') + 1);
    const std::string form = SuppliedFileBytes("M" + stem + ".M84");
    const std::string flags = SuppliedFileBytes("D" + stem + ".T84");
    ASSERT_FALSE(form.empty());
    ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
    FormSheet = SheetRecord{};
    LoadSheetRecords(slot, form, FormSheet);
    for (int n = 1; n <= kTemplateRecords; ++n) Flags[n] = DecodeWord(flags.substr((n - 1) * 2, 2));
    Shell.CurrentForm = slot;
    FilesInUse.FormFileStem = CatalogueEntry(slot).FileStem;
  }

  // Lists the current form on the printer with margin 0 in the layout
  // given, as the Process command does, and returns the printed lines.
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
  // The text without its trailing blanks, as the screen's rows are read.
  static std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The index of the first printed line that starts with the text, or -1.
  static int IndexStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].compare(0, start.size(), start) == 0) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace qb
