// Test fixture of the listing, the line change and the Common File: a
// headless console and a captured printer, the run-wide records as at
// program start, and helpers that fill the form sheet and the Common File
// the way a Read leaves them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/shared_rules.h"
#include "calc/tax_questions.h"
#include "core/state.h"
#include "editor/line_change.h"
#include "editor/listing.h"
#include "forms/form_table.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "shell/program.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "tests/test_text.h"

namespace qb {

class ListingFixture : public ::testing::Test {
 protected:
  // A 59-character description.
  static std::string Desc(std::string_view text) { return testing::Desc(text); }

  // The current form read from a data file with extension M84: its title
  // line, lines 2 to lineCount empty (59 blanks) until set.
  void ReadForm(FormIndex form, int lineCount, std::string_view title = "") {
    Shell.CurrentForm = form;
    Shell.ShownForm = form;
    FormSheet.LineCount = lineCount;
    std::string t(title);
    t.resize(67, ' ');
    FormSheet.Lines[1].Description = t;
    for (int i = 2; i <= lineCount && i <= kFormSheetLines; ++i) FormSheet.Lines[i].Description = Desc("");
    FilesInUse.FormFileStem = FormCatalogue[form].FileStem;
    FilesInUse.FormFileExtension = "M84";
  }

  void SetLine(int line, std::string_view text, double amount, int16_t flags) {
    FormSheet.Lines[line].Description = Desc(text);
    FormSheet.Lines[line].Amount = amount;
    Flags[line] = flags;
  }

  // The Common File read from TXCOMN.M84: 50 lines of 59 characters.
  void ReadCommonFile() {
    CommonFile.LineCount = 50;
    for (int i = 1; i <= 51; ++i) CommonFile.Lines[i].Description = Desc("");
    CommonFile.Lines[51].Description = Desc("END");
    FilesInUse.CommonFileStem = "TXCOMN ";
    FilesInUse.CommonFileExtension = "M84";
  }

  // The printed text split at the line ends; the text after the last line
  // end is the last element.
  std::vector<std::string> PrintedLines() const { return testing::Lines(printer_.Text()); }

  // The screen's transcript: rows scrolled off and the rows on the screen.
  std::vector<std::string> Transcript() const { return console_.Transcript(); }
  bool SawOnScreen(std::string_view text) const {
    for (const std::string& row : console_.Transcript())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }

  HeadlessConsole console_;
  CapturePrinter printer_;

 private:
  const RunScope run_{DeviceSet{&console_, nullptr, &printer_}};
};

}  // namespace qb
