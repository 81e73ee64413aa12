// Test fixture of a form with its supplied data file and template: the Form 1040
// fixture with another form's supplied files in the sheet and that form current.
#pragma once

#include <string>

#include "forms/form1040.h"
#include "forms/form1040_test_fixture.h"

namespace qb {

class SuppliedFormFixture : public Form1040Fixture {
 protected:
  // Everything as at the start of a test, with the form of the slot
  // current and its supplied files read.
  void FreshForm(FormIndex slot) {
    Fresh();
    const FormCatalogueEntry& entry = CatalogueEntry(slot);
    const std::string stem = entry.FileStem.substr(0, entry.FileStem.find(' '));
    const std::string form = SuppliedFileBytes("M" + stem + ".M84");
    const std::string flags = SuppliedFileBytes("D" + stem + ".T84");
    ASSERT_FALSE(form.empty()) << stem;
    ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize)) << stem;
    for (FormLine& line : FormSheet.Lines) line = FormLine{};
    LoadSheetRecords(slot, form, FormSheet);
    for (int n = 1; n <= kTemplateRecords; ++n) Flags[n] = DecodeWord(flags.substr((n - 1) * 2, 2));
    Shell.CurrentForm = slot;
    FilesInUse.FormFileStem = entry.FileStem;
  }
};

}  // namespace qb
