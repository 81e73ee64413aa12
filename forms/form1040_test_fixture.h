// Test fixture of Form 1040: the supplied Form 1040 data file and template,
// the supplied Common File and tax table in memory, Form 1040 as the current
// form with the catalogue as built, a headless console and a captured
// printer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cross_form.h"
#include "calc/tax_table.h"
#include "core/fixed_text.h"
#include "core/state.h"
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
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/test_text.h"

namespace qb {

// The lines of a text, split at "\n" (a last empty piece after a final
// "\n" is left out).
using testing::SplitLines;

class Form1040Fixture : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // Everything as at the start of a test: for the next case of a table.
  void Fresh() {
    ResetRunState();
    console_ = std::make_unique<HeadlessConsole>();
    Printer.ClearText();
    Devices.Screen = console_.get();
    Devices.Lpt = &Printer;
    Shell.CurrentForm = kForm1040Slot;

    const std::string table = SuppliedFileBytes("QB-TXTBL.T84");
    const std::string common = SuppliedFileBytes("MTXCOMN.M84");
    const std::string form = SuppliedFileBytes("MTX1040.M84");
    const std::string flags = SuppliedFileBytes("DTX1040.T84");
    ASSERT_FALSE(table.empty());
    ASSERT_FALSE(common.empty());
    ASSERT_FALSE(form.empty());
    ASSERT_EQ(flags.size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
    LoadTaxTableFromBytes(table);
    LoadSheetRecords(kCommonFileSlot, common, CommonFile);
    LoadSheetRecords(kForm1040Slot, form, FormSheet);
    LoadTemplateRecords(flags);
    FilesInUse.FormFileStem = "TX1040 ";
    FilesInUse.FormFileExtension = "M84";
    FilesInUse.CommonFileStem = "TXCOMN ";
    FilesInUse.CommonFileExtension = "M84";
  }

  static double& Line(int n) { return FormSheet.Lines[n].Amount; }
  static std::string& Text(int n) { return FormSheet.Lines[n].Description; }
  static double& Common(int n) { return CommonFile.Lines[n].Amount; }
  static void SetCommonText(int n, const std::string& text) {
    std::string padded = text;
    padded.resize(kDescriptionSize, ' ');
    CommonFile.Lines[n].Description = padded;
  }

  static std::string Padded(std::string_view text, size_t width) { return FixedWidth(text, width); }
  // The joint filers' names, address, numbers and occupations; the
  // taxpayer answered yes to the campaign fund, the spouse no.
  static void SetIdentity() {
    SetCommonText(1, Padded("JOHN Q AND MARY R PUBLIC", 41) + "123-45-6789");
    SetCommonText(2, Padded("12 ELM STREET", 41) + "987-65-4321");
    SetCommonText(3, "SPRINGFIELD IL 62701");
    SetCommonText(4, "CARPENTER");
    SetCommonText(5, "TEACHER");
    Common(kCommonCampaignFund) = 1;
    Common(kCommonSpouseCampaignFund) = 0;
  }

  // Characters first to first + count - 1 (from 1) of a line's description.
  static std::string Chars(int line, size_t first, size_t count) {
    const std::string& d = Text(line);
    return first - 1 < d.size() ? d.substr(first - 1, count) : std::string();
  }

  // The notices and other rows the screen showed that contain the text, in
  // order.
  std::vector<std::string> ScreenRowsWith(std::string_view text) const {
    std::vector<std::string> rows;
    for (const std::string& row : Headless().Transcript())
      if (row.find(text) != std::string::npos) rows.push_back(row);
    return rows;
  }
  bool SawOnScreen(std::string_view text) const { return !ScreenRowsWith(text).empty(); }

  // The output settings of a listing, as the questions leave them.
  static void UseLayout(bool irs, bool printer, int margin) {
    OutputSettings.ToPrinter = printer;
    OutputSettings.Device = printer ? "LPT1:" : "SCRN:";
    OutputSettings.Margin = std::string(static_cast<size_t>(margin), ' ');
    OutputSettings.WorkFormat = !irs;
    OutputSettings.IrsFormat = irs;
    OutputSettings.UsePrintedForm = false;
  }

  HeadlessConsole& Headless() const { return *console_; }

  CapturePrinter Printer;

 private:
  std::unique_ptr<HeadlessConsole> console_;
  // Ends before the console and the printer go.
  const RunScope run_;
};

}  // namespace qb
