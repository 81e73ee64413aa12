// Test fixture of a form as supplied: the Form 1040 fixture (Common File,
// tax table, headless console, captured printer) with another form's
// supplied data file and template in the form sheet, and listing helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/listing.h"
#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"
#include "core/fixed_text.h"

namespace qb {

class SuppliedFormFixture : public Form1040Fixture {
 protected:
  SuppliedFormFixture() = default;
  // A fixture of one form: its supplied files are read at the start of
  // each test and by FreshForm().
  SuppliedFormFixture(FormIndex slot, std::string stem) : slot_(slot), stem_(std::move(stem)) {}

  void SetUp() override {
    Form1040Fixture::SetUp();
    if (slot_ != 0) FreshForm(slot_);
  }

  // Everything as at the start of a test, for the next case of a table.
  void FreshForm() { FreshForm(slot_); }

  // Everything as at the start of a test, with the form of the slot
  // current and its supplied files read (the extension in use kept).
  void FreshForm(FormIndex slot) {
    Fresh();
    const FormCatalogueEntry& entry = CatalogueEntry(slot);
    const std::string stem = entry.FileStem.substr(0, entry.FileStem.find(' '));
    const std::string extension = FilesInUse.FormFileExtension;
    UseSuppliedForm(slot, stem);
    FilesInUse.FormFileExtension = extension;
  }

  // The same for the slot's own stem, the extension in use kept.
  void UseSuppliedForm(FormIndex slot) {
    std::string stem = CatalogueEntry(slot).FileStem;
    stem.erase(stem.find_last_not_of(' ') + 1);
    const std::string extension = FilesInUse.FormFileExtension;
    UseSuppliedForm(slot, stem);
    FilesInUse.FormFileExtension = extension;
  }

  // Makes the slot the current form, its sheet read from the supplied data
  // file M<stem>.M84 and its flags from D<stem>.T84, as a Read leaves them.
  void UseSuppliedForm(FormIndex slot, const std::string& stem) {
    const std::string form = SuppliedFileBytes("M" + stem + ".M84");
    const std::string flags = SuppliedFileBytes("D" + stem + ".T84");
    ASSERT_FALSE(form.empty()) << stem;
    ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize)) << stem;
    for (FormLine& line : FormSheet.Lines) line = FormLine{};
    LoadSheetRecords(slot, form, FormSheet);
    LoadTemplateRecords(flags);
    Shell.CurrentForm = slot;
    FilesInUse.FormFileStem = FixedWidth(stem, 7);
    FilesInUse.FormFileExtension = "M84";
  }

  // Lists the current form as the Process command does, to the printer with
  // margin 0 in the layout given, and returns the printed lines.
  std::vector<std::string> ListOnPrinter(bool irs) {
    Printer.ClearText();
    Headless().Type(std::string("p0") + (irs ? "i" : "w") + "x");
    ListForm();
    return SplitLines(Printer.Text());
  }
  // The same on the display: the screen rows seen during the listing.
  std::vector<std::string> ListOnDisplay(bool irs) {
    Headless().Type(std::string("d0") + (irs ? "i" : "w") + "x");
    ListForm();
    return Headless().Transcript();
  }

  // The printed pages: the lines between form feeds.
  static std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : lines) {
      if (line == "\f") {
        pages.emplace_back();
      } else {
        pages.back().push_back(line);
      }
    }
    if (pages.back().empty()) pages.pop_back();
    return pages;
  }
  static int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
    int n = 0;
    for (const std::string& line : lines)
      if (line.compare(0, start.size(), start) == 0) ++n;
    return n;
  }
  static std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
      if (line.compare(0, start.size(), start) == 0) return line;
    return "";
  }
  // The index of the first printed line that starts with the text, or -1.
  static int IndexStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].compare(0, start.size(), start) == 0) return static_cast<int>(i);
    return -1;
  }

 private:
  FormIndex slot_ = 0;
  std::string stem_;
};

}  // namespace qb
