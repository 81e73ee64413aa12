// The compute command: the golden returns computed from their entered
// files give the files their listings gave; a return listed in a wrong
// order is put right; random returns agree with listing the forms through
// the menus in compute's order; the report, the errors and the writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "calc/tax_table.h"
#include "console/amount.h"
#include "calc/worksheet_boxes.h"
#include "core/fixed_text.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "forms/form2441.h"
#include "forms/form_table.h"
#include "forms/schedule_b_lines.h"
#include "forms/schedule_d.h"
#include "forms/worksheet_17b_lines.h"
#include "forms/worksheet_20b_lines.h"
#include "forms/worksheet_21b_lines.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "shell/export_command.h"
#include "shell/import_command.h"
#include "shell/program.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/compute_fixture.h"
#include "tests/drive_snapshot.h"
#include "tests/golden_case.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::ChangedOnA;
using testing::Compute;
using testing::Computed;
using testing::DriveSnapshot;
using testing::EnterCase;
using testing::GoldenCase;
using testing::MoveReturnToDriveA;
using testing::PlantSingleFilerWages;
using testing::ProgramHarness;

bool UpdateRequested() {
  const char* value = std::getenv("QB_GOLDEN_UPDATE");
  return value != nullptr && std::string(value) == "1";
}

// The README rows "| computed B:FILE | line | amount |": the figures compute
// must give where the case's own listings give wrong ones.
std::vector<testing::HandFigure> ComputedFigures(const GoldenCase& c) {
  std::istringstream in(testing::ReadWholeFile(c.Folder / "README.md"));
  std::string rows, line;
  const std::string mark = "| computed ";
  while (std::getline(in, line))
    if (line.rfind(mark, 0) == 0) rows += "| " + line.substr(mark.size()) + "\n";
  return testing::ReadHandFigures(rows);
}

// Computes the return on drive A, written back, and checks what compute
// writes against the case: the files its listings wrote, or, for a case
// listed in a wrong order, the right figures in rows of its own.
void ExpectComputedAsTheCase(ProgramHarness& h, const GoldenCase& c) {
  const DriveSnapshot entered = testing::SnapshotDrives(h);
  const Computed computed = Compute(h, {"--write"});
  ASSERT_EQ(computed.Status, 0) << computed.Err << computed.Out;
  const std::map<std::string, std::string> written = ChangedOnA(h, entered);

  const std::vector<testing::HandFigure> right = ComputedFigures(c);
  for (const testing::HandFigure& f : right) {
    auto it = written.find(f.File);
    if (it == written.end()) {
      ADD_FAILURE() << c.Name << ": " << f.Row << "\n  names a file that compute did not write";
      continue;
    }
    EXPECT_NEAR(testing::FigureInFile(f, it->second), f.Amount, 0.001) << c.Name << ": " << f.Row;
  }
  if (!right.empty()) return;

  std::map<std::string, std::string> expected;
  for (const auto& [key, bytes] : testing::ExpectedFiles(c)) expected[key.second] = bytes;
  for (const auto& [name, bytes] : expected) {
    auto it = written.find(name);
    if (it == written.end()) {
      ADD_FAILURE() << c.Name << ": " << name << " was not written";
      continue;
    }
    const std::string diff = testing::FirstDifferentByte(bytes, it->second);
    if (!diff.empty()) ADD_FAILURE() << c.Name << ": " << name << ", " << diff;
  }
  for (const auto& [name, bytes] : written)
    EXPECT_EQ(expected.count(name), 1u) << c.Name << ": " << name << " was written but is not expected";

  // A second compute finds nothing to change.
  const DriveSnapshot once = testing::SnapshotDrives(h);
  ASSERT_EQ(Compute(h, {"--write"}).Status, 0);
  EXPECT_TRUE(ChangedOnA(h, once).empty());
}

class ComputeGoldenReturn : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ComputeGoldenReturn, EnteredFilesComputeToTheListedFiles) {
  const GoldenCase& c = GetParam();
  ProgramHarness h;
  const DriveSnapshot start = testing::SnapshotDrives(h);
  h.Type(testing::EntryKeys(c));
  ASSERT_TRUE(h.Run()) << h.ScreenText();
  MoveReturnToDriveA(h, start);
  ExpectComputedAsTheCase(h, c);
}

// Imports the file onto drive A over the file there.
void ImportOntoDriveA(ProgramHarness& h, const std::filesystem::path& file) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"import", file.string(), "--replace", "--home", h.Home}, {}, &line, &error)) << error;
  std::ostringstream err;
  ASSERT_EQ(ImportDataFile(line, h.Disk, err), 0) << file << ": " << err.str();
}

// The return prepared without the screen: the entered figures of each form,
// exported exactly as CSV (the case's import folder), imported over the
// supplied blank files of drive A and computed, give the files the keyed-in
// return gave. QB_GOLDEN_UPDATE=1 writes the import folder from the keys
// again.
TEST_P(ComputeGoldenReturn, ImportedFilesComputeToTheListedFiles) {
  const GoldenCase& c = GetParam();
  const std::filesystem::path folder = c.Folder / "import";
  if (UpdateRequested()) {
    ProgramHarness entry;
    const DriveSnapshot start = testing::SnapshotDrives(entry);
    entry.Type(testing::EntryKeys(c));
    ASSERT_TRUE(entry.Run()) << entry.ScreenText();
    std::filesystem::remove_all(folder);
    for (const auto& [key, file] : testing::SnapshotDrives(entry)) {
      if (key.first != 'B' || (start.count(key) != 0 && start.at(key) == file)) continue;
      std::ostringstream out, err;
      ASSERT_EQ(ExportDataFile(entry.DrivePath('B') + "/" + key.second, "csv", true, out, err), 0) << err.str();
      testing::WriteWholeFile(folder / (key.second.substr(0, key.second.find('.')) + ".csv"), out.str());
    }
  }
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << c.Name << " has no import folder";
  ProgramHarness h;
  int imported = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    ImportOntoDriveA(h, file.path());
    ++imported;
  }
  EXPECT_GE(imported, 2) << "the Common File, Form 1040 and the forms of the return";
  ExpectComputedAsTheCase(h, c);
}

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string name;
  for (char ch : info.param.Name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputeGoldenReturn, ::testing::ValuesIn(testing::FindGoldenCases()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ComputeGoldenReturn);

}  // namespace
}  // namespace qb

namespace qb {
namespace {

TEST(ComputeCommand, AReturnStillMovingAtTheRoundLimitIsReportedAndNotWritten) {
  // The farmer's worksheets feed each other through Form 1040: the return
  // settles only in its fourth round.
  ProgramHarness h;
  EnterCase(h, "farmer_income_averaging");
  const DriveSnapshot entered = testing::SnapshotDrives(h);
  const Computed moving = Compute(h, {"--write"}, 3);
  EXPECT_EQ(moving.Status, 1);
  EXPECT_EQ(moving.Err, "quillbox: the return does not settle in 3 rounds; nothing written\n");
  EXPECT_NE(moving.Out.find("Not settled after 3 rounds\nCommon File amounts still moving:\n"), std::string::npos)
      << moving.Out;
  EXPECT_NE(moving.Out.find("  line 11: "), std::string::npos) << moving.Out;
  EXPECT_TRUE(ChangedOnA(h, entered).empty());

  const Computed json = Compute(h, {"--format", "json"}, 3);
  EXPECT_EQ(json.Status, 1);
  EXPECT_NE(json.Out.find("{\"rounds\":3,\"settled\":false,\"moving\":[{\"line\":"), std::string::npos) << json.Out;

  EXPECT_EQ(Compute(h, {}, 4).Status, 0);
}

TEST(ComputeCommand, ReportsChangesKeyFiguresAndNoticesInTextAndJson) {
  ProgramHarness h;
  EnterCase(h, "listed_in_a_wrong_order");
  const Computed text = Compute(h);
  ASSERT_EQ(text.Status, 0) << text.Err;
  EXPECT_EQ(text.Err, "");
  for (const char* part :
       {"Settled after 2 rounds\n", "Schedule A (TXSCHA): lines changed\n", "  line 10 (4): 0.00 -> 1,500.00\n",
        "Form 1040 (TX1040): lines changed\n", "  line 64 (37): 0.00 -> 23,800.00\n",
        "Common File (TXCOMN): lines changed\n", "  line 14: 0.00 -> 5,200.00\n", "Form 1040:\n",
        "  37   Taxable income          23,800.00\n", "  68   Amount you owe          205.00\n"})
    EXPECT_NE(text.Out.find(part), std::string::npos) << part << "\nin\n" << text.Out;
  // Form 1040 is listed before Schedule A: no notice of a missing status.
  EXPECT_EQ(text.Out.find("Warnings:"), std::string::npos) << text.Out;

  const Computed json = Compute(h, {"--format", "json"});
  ASSERT_EQ(json.Status, 0);
  for (const char* part : {"{\"rounds\":2,\"settled\":true,\"forms\":[{\"form\":\"Schedule A\",\"stem\":\"TXSCHA\","
                           "\"changed\":[",
                           "{\"line\":10,\"label\":\"4\",\"old\":0.00,\"new\":1500.00}",
                           "\"form1040\":{\"totalIncome\":{\"label\":\"23\",\"amount\":30000.00},",
                           "\"amountOwed\":{\"label\":\"68\",\"amount\":205.00}},\"warnings\":[]}\n"})
    EXPECT_NE(json.Out.find(part), std::string::npos) << part << "\nin\n" << json.Out;
}

TEST(ComputeCommand, LabelsAreUtf8InTextAndJson) {
  // A label typed with a code page 437 character ("\xAB" is one half)
  // comes out as UTF-8, as every other text the commands print.
  ProgramHarness h;
  EnterCase(h, "listed_in_a_wrong_order");
  std::string bytes = h.ReadDriveFile('A', "MTXSCHA.M84");
  const size_t at = bytes.find("4   Multiply Form 1040 line 33");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 1] = '\xAB';
  h.WriteDriveFile('A', "MTXSCHA.M84", bytes);
  const Computed text = Compute(h);
  ASSERT_EQ(text.Status, 0) << text.Err;
  EXPECT_NE(text.Out.find("  line 10 (4\u00BD): 0.00 -> 1,500.00\n"), std::string::npos) << text.Out;
  const Computed json = Compute(h, {"--format", "json"});
  EXPECT_NE(json.Out.find("{\"line\":10,\"label\":\"4\u00BD\",\"old\":0.00,\"new\":1500.00}"), std::string::npos)
      << json.Out;
}

TEST(ComputeCommand, NamedFormsAloneAreComputedAndANoticeIsReported) {
  ProgramHarness h;
  EnterCase(h, "listed_in_a_wrong_order");
  // Without Schedule A the return has no itemized deductions.
  const Computed alone = Compute(h, {"--forms", "1"});
  ASSERT_EQ(alone.Status, 0) << alone.Err;
  EXPECT_EQ(alone.Out.find("Schedule A"), std::string::npos) << alone.Out;
  EXPECT_NE(alone.Out.find("  37   Taxable income          29,000.00\n"), std::string::npos) << alone.Out;

  // Both boxes of line 34: the listing's notice is reported with its form.
  std::string form1040 = h.ReadDriveFile('A', "MTX1040.M84");
  SheetRecord sheet;
  LoadSheetRecords(kForm1040Slot, form1040, sheet);
  sheet.Lines[form1040::kCharitableContributionsLine34b].Amount = 50;
  h.WriteDriveFile('A', "MTX1040.M84", BuildSheetRecords(kForm1040Slot, sheet, form1040));
  const Computed both = Compute(h, {"--forms", "TXSCHA,1"});
  ASSERT_EQ(both.Status, 0) << both.Err;
  EXPECT_NE(both.Out.find("Warnings:\n  Form 1040: EITHER line 34a or 34b - NOT both\n"), std::string::npos)
      << both.Out;

  // Above the 1984 limit: the check across forms warns before the notices.
  sheet.Lines[form1040::kCharitableContributionsLine34b].Amount = 100;
  h.WriteDriveFile('A', "MTX1040.M84", BuildSheetRecords(kForm1040Slot, sheet, form1040));
  const Computed above = Compute(h, {"--forms", "TXSCHA,1", "--format", "json"});
  ASSERT_EQ(above.Status, 0) << above.Err;
  EXPECT_NE(above.Out.find("\"warnings\":[{\"form\":\"Form 1040\",\"text\":\"Form 1040 line 34b is above the 1984 "
                           "limit of 75.00 (37.50 if filing separately)\"},{\"form\":\"Form 1040\",\"text\":"
                           "\"EITHER line 34a or 34b - NOT both\"}]}"),
            std::string::npos)
      << above.Out;
}

// Changes the data file of the form of the stem on drive A.
void EditOnDriveA(ProgramHarness& h, const std::string& stem, const std::function<void(SheetRecord&)>& edit) {
  const FormIndex form = FormOfStem(stem);
  const std::string name = "M" + stem + ".M84";
  const std::string bytes = h.ReadDriveFile('A', name);
  SheetRecord sheet;
  LoadSheetRecords(form, bytes, sheet);
  edit(sheet);
  h.WriteDriveFile('A', name, BuildSheetRecords(form, sheet, bytes));
}

// The amount of a line of a data file on drive A.
double AmountOnDriveA(ProgramHarness& h, const std::string& stem, int line) {
  SheetRecord sheet;
  LoadSheetRecords(FormOfStem(stem), h.ReadDriveFile('A', "M" + stem + ".M84"), sheet);
  return sheet.Lines[line].Amount;
}

TEST(ComputeCommand, ASuppliedBlankFormIsNoPartOfTheReturn) {
  // Drive A holds every form as supplied; only Form 1040 holds a figure. A
  // blank Schedule G, computed, would post an averaged tax in place of the
  // table tax.
  ProgramHarness h;
  PlantSingleFilerWages(h, 30000);
  const DriveSnapshot before = testing::SnapshotDrives(h);
  const Computed c = Compute(h, {"--write"});
  ASSERT_EQ(c.Status, 0) << c.Err;
  // The table tax on 29,000: 5,705 + 34% of 200.
  EXPECT_NE(c.Out.find("  38   Tax                     5,773.00\n"), std::string::npos) << c.Out;
  const std::map<std::string, std::string> written = ChangedOnA(h, before);
  std::string names;
  for (const auto& [name, bytes] : written) names += name + " ";
  EXPECT_EQ(names, "MTX1040.M84 MTXCOMN.M84 ");
}

TEST(ComputeCommand, MissingDamagedAndUnknownFilesAndForms) {
  struct Case {
    const char* name;
    const char* file;  // removed, or made damaged
    bool damaged;
    std::vector<std::string> options;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"no Form 1040", "MTX1040.M84", false, {}, 1, "quillbox: no file MTX1040 .M84 on drive A\n"},
      {"no Common File", "MTXCOMN.M84", false, {}, 1, "quillbox: no file MTXCOMN .M84 on drive A\n"},
      {"a damaged schedule", "MTXSCHA.M84", true, {}, 1, "quillbox: MTXSCHA .M84 on drive A is damaged ("},
      {"a damaged template", "DTXSCHA.T84", true, {}, 1, "quillbox: DTXSCHA .T84 on drive A is damaged ("},
      {"an unknown form", nullptr, false, {"--forms", "1,Q"}, 2, "quillbox: no form 'Q' to compute"},
      {"a form without a calculation", nullptr, false, {"--forms", "TXCOMN"}, 2, "quillbox: no form 'TXCOMN'"},
      {"another extension", nullptr, false, {"--extension", "M85"}, 1, "quillbox: no file MTXCOMN .M85 on drive A\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    EnterCase(h, "listed_in_a_wrong_order");
    if (c.file != nullptr && c.damaged) h.WriteDriveFile('A', c.file, "");
    if (c.file != nullptr && !c.damaged) std::filesystem::remove(std::filesystem::path(h.DrivePath('A')) / c.file);
    const DriveSnapshot before = testing::SnapshotDrives(h);
    std::vector<std::string> options = c.options;
    options.push_back("--write");
    const Computed r = Compute(h, options);
    EXPECT_EQ(r.Status, c.status);
    EXPECT_EQ(r.Err.rfind(c.message, 0), 0u) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(ChangedOnA(h, before).empty());
  }
}

TEST(ComputeCommand, OrderIsDerivedFromTheStatements) {
  ResetRunState();
  std::vector<FormIndex> all;
  for (const FormEntry* entry : FormTable())
    if (entry->InReturn) all.push_back(entry->Slot);
  const ComputeOrder order = OrderOfComputation(all);
  auto stems = [](const std::vector<FormIndex>& forms) {
    std::string text;
    for (FormIndex f : forms) {
      if (!text.empty()) text += ' ';
      text += WithoutTrailingBlanks(CatalogueEntry(f).FileStem);
    }
    return text;
  };
  EXPECT_EQ(stems(order.Before), "TXSCHB TXSCHC TXSCHE TXSCHF TXSCHSE TXSCHW TX4562 TXWS17B");
  EXPECT_EQ(stems(order.After), "TXSCHA TXSCHD TXSCHG TX2441 TXWS20B TXWS21B");
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// The lines of Form 1040 that each worksheet fills.
struct WorksheetLines {
  const char* Stem;
  int Received, Taxable;
};
constexpr WorksheetLines kWorksheetLines[] = {
    {"TXWS17B", form1040::kOtherPensionsReceivedLine17a, form1040::kOtherPensionsTaxableLine17b},
    {"TXWS20B", form1040::kUnemploymentReceivedLine20a, form1040::kUnemploymentTaxableLine20b},
    {"TXWS21B", form1040::kSocialSecurityReceivedLine21a, form1040::kSocialSecurityTaxableLine21b},
};

// What a random return is planted with: the forms it may hold besides
// Form 1040, whether it also holds figures in the packed columns (column
// (a) of Schedule W, the losses of Schedule D, the properties of Schedule
// E ...), whether its filing status is any of the five instead of single,
// and whether its figures are a household's: whole hundreds of dollars (so
// that the tails of the decimal factors fall just below a step of the tax
// table), with wages as Form 1040's only figure, instead of any amount in
// cents on any line.
struct RandomReturnPlan {
  std::vector<std::string> Choices;
  bool PackedColumns = false;
  bool AnyFilingStatus = false;
  bool HouseholdFigures = false;
};

// The packed columns of a form's line: their starts in the description
// (0 for none).
std::vector<size_t> PackedStarts(const FormEntry& entry, int line) {
  for (const PackedLines& p : entry.PackedAmounts)
    if (line >= p.Lines.First && line <= p.Lines.Last)
      return p.Columns == 1 ? std::vector<size_t>{51} : std::vector<size_t>{35, 43, 51};
  return {};
}

double RandomAmount(std::mt19937& random, bool household) {
  return household ? static_cast<double>(500 * (1 + random() % 16)) : static_cast<double>(1 + random() % 4000000) / 100;
}

// Plants a random return on drive A of each harness: Form 1040 and a random
// choice of other forms, each with random figures on lines the user enters.
// Form 1040 holds no figure of its own on the lines of a worksheet planted
// with it: compute takes the worksheet's figures there whatever they are,
// the screen only those that are not 0. Returns the forms planted.
std::vector<FormIndex> PlantRandomReturn(std::mt19937& random, std::vector<ProgramHarness*> drives,
                                         const RandomReturnPlan& plan) {
  std::vector<std::string> stems = {"TX1040"};
  for (const std::string& stem : plan.Choices)
    if (random() % 3 == 0) stems.push_back(stem);
  std::vector<int> worksheetLines;
  for (const WorksheetLines& w : kWorksheetLines)
    if (std::find(stems.begin(), stems.end(), w.Stem) != stems.end())
      worksheetLines.insert(worksheetLines.end(), {w.Received, w.Taxable});
  std::vector<FormIndex> planted;
  for (const std::string& stem : stems) {
    const FormIndex form = FormOfStem(stem);
    const std::string name = "M" + stem + ".M84";
    const std::string supplied = SuppliedFileBytes(name);
    SheetRecord sheet;
    LoadSheetRecords(form, supplied, sheet);
    LoadTemplateRecords(SuppliedFileBytes("D" + stem + ".T84"));
    std::vector<int> entered;
    for (int n = 2; n <= sheet.LineCount; ++n)
      if ((Flags[n] & AmountChangeable) && !IsTextRecord(form, n) && !IsBlankDescription(sheet.Lines[n].Description) &&
          !(form == kForm1040Slot &&
            std::find(worksheetLines.begin(), worksheetLines.end(), n) != worksheetLines.end()))
        entered.push_back(n);
    if (form == kForm1040Slot && plan.HouseholdFigures) {
      entered.clear();
      sheet.Lines[form1040::kWagesLine7].Amount = 1000.0 * static_cast<double>(5 + random() % 80);
    }
    for (int k = 0; k < 6 && !entered.empty(); ++k) {
      const int n = entered[random() % entered.size()];
      sheet.Lines[n].Amount = RandomAmount(random, plan.HouseholdFigures);
    }
    std::vector<int> packed;
    for (int n = 2; n <= sheet.LineCount && plan.PackedColumns; ++n)
      if ((Flags[n] & (AmountChangeable | DescriptionChangeable)) && !PackedStarts(CatalogueEntry(form), n).empty())
        packed.push_back(n);
    for (int k = 0; k < 6 && !packed.empty(); ++k) {
      const int n = packed[random() % packed.size()];
      std::string& text = sheet.Lines[n].Description;
      // A row without text is left out of the sums.
      if (IsBlankDescription(text)) text = FixedWidth("RANDOM ROW", kDescriptionSize);
      text = FixedWidth(text, kDescriptionSize);
      for (size_t start : PackedStarts(CatalogueEntry(form), n))
        text.replace(start, 8, EncodeNumber(RandomAmount(random, plan.HouseholdFigures)));
    }
    if (form == kForm1040Slot) {
      // Single, or any status; the filer himself is an exemption.
      const int boxes[] = {form1040::kSingleBoxLine1, form1040::kJointReturnBoxLine2, form1040::kSeparateReturnBoxLine3,
                           form1040::kHeadOfHouseholdBoxLine4, form1040::kWidowBoxLine5};
      sheet.Lines[boxes[plan.AnyFilingStatus ? random() % 5 : 0]].Amount = 1;
      sheet.Lines[form1040::kYourselfBoxLine6a].Amount = 1;
    }
    const std::string bytes = BuildSheetRecords(form, sheet, supplied);
    for (ProgramHarness* h : drives) h->WriteDriveFile('A', name, bytes);
    planted.push_back(form);
  }
  return planted;
}

// The keys that read a form from drive A, list it on the printer as the
// compute command lists it (margin 3, work layout), and write it back.
std::string ListAndWriteKeys(FormIndex form) {
  const std::string key(1, CatalogueEntry(form).MenuTitle[0]);
  std::string answers = "x";
  if (form == kForm1040Slot) answers = "n{Enter}x";
  if (form == FormOfStem("TXSCHG")) answers = "nx";
  return "my" + key + "{Enter}{Enter}" + "pp3w" + answers + "wa{Enter}yy";
}

TEST(ComputeCommand, RandomReturnsComputeAsListingRoundByRoundInTheDocumentedOrder) {
  std::mt19937 random(841984);
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    ProgramHarness computed, listed;
    ResetRunState();
    const std::vector<FormIndex> planted =
        PlantRandomReturn(random, {&computed, &listed},
                          {.Choices = {"TXSCHA", "TXSCHB", "TXSCHC", "TXSCHG", "TXSCHSE", "TXSCHW", "TX2441", "TXWS17B",
                                       "TXWS20B", "TXWS21B"}});
    const DriveSnapshot before = testing::SnapshotDrives(computed);

    const Computed c = Compute(computed, {"--write", "--format", "json"});
    ASSERT_EQ(c.Status, 0) << c.Err << c.Out;
    const int rounds = std::stoi(c.Out.substr(c.Out.find(':') + 1));

    const ComputeOrder order = OrderOfComputation(planted);
    std::string keys = testing::kToProcessMenu;
    for (FormIndex form : order.Before) keys += ListAndWriteKeys(form);
    keys += ListAndWriteKeys(kForm1040Slot);
    for (int round = 0; round < rounds; ++round) {
      for (FormIndex form : order.After) keys += ListAndWriteKeys(form);
      keys += ListAndWriteKeys(kForm1040Slot);
    }
    keys += "mymwa{Enter}yyxy";
    listed.Type(keys);
    ASSERT_TRUE(listed.Run()) << listed.ScreenText();

    const std::map<std::string, std::string> byCompute = ChangedOnA(computed, before);
    const std::map<std::string, std::string> byListing = ChangedOnA(listed, before);
    EXPECT_FALSE(byCompute.empty());
    for (const auto& [name, bytes] : byListing) {
      auto it = byCompute.find(name);
      const std::string mine = it == byCompute.end() ? before.at({'A', name}).Bytes : it->second;
      const std::string diff = testing::FirstDifferentByte(bytes, mine);
      EXPECT_TRUE(diff.empty()) << name << ": " << diff;
    }
    for (const auto& [name, bytes] : byCompute) EXPECT_EQ(byListing.count(name), 1u) << name;
  }
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// A sale on a row of Schedule D on drive A with a loss of the amount.
void PlantCapitalLoss(ProgramHarness& h, int row, double loss) {
  EditOnDriveA(h, "TXSCHD", [row, loss](SheetRecord& d) {
    d.Lines[row].Description = WithSecondColumn(FixedWidth("100 SH LOSER", 59), loss);
  });
}

// A single filer's interest from one payer on Schedule B on drive A.
void PlantInterest(ProgramHarness& h, double interest) {
  EditOnDriveA(h, "TXSCHB", [interest](SheetRecord& b) {
    b.Lines[schedule_b::kFirstInterestPayerLine2].Description = FixedWidth("FIRST SAVINGS BANK", 59);
    b.Lines[schedule_b::kFirstInterestPayerLine2].Amount = interest;
  });
}

TEST(ComputeCommand, AWorksheetOfTheReturnLeavesNoFigureOfAnEarlierRoundOrListing) {
  using namespace form1040;
  struct Case {
    const char* Name;
    std::function<void(ProgramHarness&)> Plant;
    int Received, Taxable;  // Form 1040's lines
    double ReceivedAfter, TaxableAfter, AdjustedGrossIncome;
  };
  const Case cases[] = {
      // Before Schedule D's loss reaches Form 1040 the worksheet for 21b
      // computes 1,500.00 (26,000 + half of 4,000 over the base of
      // 25,000, halved); with it, 0.
      {"social security benefits, the worksheet for 21b",
       [](ProgramHarness& h) {
         PlantSingleFilerWages(h, 0);
         EditOnDriveA(h, "TX1040", [](SheetRecord& f) { f.Lines[kYourselfOver65BoxLine6a].Amount = 1; });
         PlantInterest(h, 26000);
         PlantCapitalLoss(h, kScheduleDFirstShortRow, 3000);
         EditOnDriveA(h, "TXWS21B", [](SheetRecord& w) {
           w.Lines[kWorksheetFirstBox].Amount = 1;
           w.Lines[worksheet_21b::kNetBenefitsLine1].Amount = 4000;
         });
       },
       kSocialSecurityReceivedLine21a, kSocialSecurityTaxableLine21b, 4000, 0, 23000},
      // The same with unemployment compensation of 2,000 over the base of
      // 12,000: 1,000.00 before the loss, nothing with it.
      {"unemployment compensation, the worksheet for 20b",
       [](ProgramHarness& h) {
         PlantSingleFilerWages(h, 0);
         PlantInterest(h, 12000);
         PlantCapitalLoss(h, kScheduleDFirstShortRow, 3000);
         EditOnDriveA(h, "TXWS20B", [](SheetRecord& w) {
           w.Lines[kWorksheetFirstBox].Amount = 1;
           w.Lines[worksheet_20b::kCompensationReceivedLine1].Amount = 2000;
         });
       },
       kUnemploymentReceivedLine20a, kUnemploymentTaxableLine20b, 0, 0, 9000},
      // Form 1040 keeps 17a and 17b of an earlier listing of the worksheet,
      // since corrected: its whole 3,000 received is a return of cost.
      {"other pensions, the worksheet for 17b",
       [](ProgramHarness& h) {
         PlantSingleFilerWages(h, 20000);
         EditOnDriveA(h, "TX1040", [](SheetRecord& f) {
           f.Lines[kOtherPensionsReceivedLine17a].Amount = 5000;
           f.Lines[kOtherPensionsTaxableLine17b].Amount = 1200;
         });
         EditOnDriveA(h, "TXWS17B", [](SheetRecord& w) {
           w.Lines[worksheet_17b::kTotalReceivedLine4].Amount = 3000;
           w.Lines[worksheet_17b::kTaxFreeReturnOfCostLine5].Amount = 3000;
         });
       },
       kOtherPensionsReceivedLine17a, kOtherPensionsTaxableLine17b, 3000, 0, 20000},
      // Without the worksheet in the return the figures typed on Form 1040
      // are the return's.
      {"other pensions typed on Form 1040, no worksheet",
       [](ProgramHarness& h) {
         PlantSingleFilerWages(h, 20000);
         EditOnDriveA(h, "TX1040", [](SheetRecord& f) {
           f.Lines[kOtherPensionsReceivedLine17a].Amount = 5000;
           f.Lines[kOtherPensionsTaxableLine17b].Amount = 1200;
         });
       },
       kOtherPensionsReceivedLine17a, kOtherPensionsTaxableLine17b, 5000, 1200, 21200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramHarness h;
    c.Plant(h);
    const Computed computed = Compute(h, {"--write"});
    ASSERT_EQ(computed.Status, 0) << computed.Err << computed.Out;
    EXPECT_EQ(computed.Out.find("Warnings:"), std::string::npos) << computed.Out;
    EXPECT_EQ(AmountOnDriveA(h, "TX1040", c.Received), c.ReceivedAfter);
    EXPECT_EQ(AmountOnDriveA(h, "TX1040", c.Taxable), c.TaxableAfter);
    EXPECT_EQ(AmountOnDriveA(h, "TX1040", kAdjustedGrossIncomeLine32), c.AdjustedGrossIncome);
    // Settled: computed again, nothing moves.
    EXPECT_EQ(Compute(h, {"--format", "json"}).Out.rfind("{\"rounds\":1,\"settled\":true,", 0), 0u);
  }
}

// The cents of an amount as the program prints it: 41,549.9999358 is
// printed 41,550.00, 4155000 cents.
long long PrintedCents(double amount) {
  std::string text = CentsText(amount);
  text.erase(text.find('.'), 1);
  return std::stoll(text);
}

// The tax the table gives at an income of whole cents: the $50 step that
// holds it, in the last slot whose bound is not above the step.
double TableTaxAtCents(long long cents, int column) {
  if (cents < 0) return 0;
  const double step = static_cast<double>(cents / 5000 * 50);
  int slot = 0;
  for (int j = 1; j <= kTaxBracketSlots; ++j)
    if (TaxTable.LowerBound[j] <= step) slot = j;
  if (slot == 0) return 0;
  const double tax =
      std::trunc(TaxTable.BaseTax[column][slot] +
                 (step - TaxTable.LowerBound[slot]) * RateFactor(TaxTable.RatePercent[column][slot]) + 0.5);
  return tax < 0 ? 0 : tax;
}

// Form 2441's percentage at an adjusted gross income of whole cents.
double CarePercentageAtCents(long long cents) {
  double percent = 30;
  for (long long bound = 1000000; bound <= 2800000 && cents > bound; bound += 200000) --percent;
  return percent;
}

TEST(ComputeCommand, RandomReturnsOverAllFormsAreTaxedAtTheCentsTheyShow) {
  std::vector<std::string> choices;
  for (const FormEntry* entry : FormTable())
    if (entry->InReturn && entry->Slot != kForm1040Slot) choices.emplace_back(entry->Stem);
  // Schedule X, Y (joint) and Y (separate), Z, and the joint column for a
  // qualifying widow(er).
  const int columnOfStatus[] = {1, 1, 2, 3, 4, 2};
  std::mt19937 random(198501);
  int taxed = 0, credited = 0;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    ProgramHarness h;
    ResetRunState();
    const std::vector<FormIndex> planted = PlantRandomReturn(
        random, {&h}, {.Choices = choices, .PackedColumns = true, .AnyFilingStatus = true, .HouseholdFigures = true});
    const Computed c = Compute(h, {"--write"});
    ASSERT_EQ(c.Status, 0) << c.Err << c.Out;
    ASSERT_TRUE(LoadTaxTableFromBytes(SuppliedFileBytes(kTaxTableFileName)));

    using namespace form1040;
    const double status = AmountOnDriveA(h, "TXCOMN", kCommonFilingStatus);
    ASSERT_TRUE(status >= 1 && status <= 5) << status;
    const long long taxable = PrintedCents(AmountOnDriveA(h, "TX1040", kTaxableIncomeLine37));
    if (AmountOnDriveA(h, "TX1040", kScheduleGTaxLine38) == 0) {
      const double tax = TableTaxAtCents(taxable, columnOfStatus[static_cast<int>(status)]);
      EXPECT_EQ(AmountOnDriveA(h, "TX1040", kTaxLine38), tax) << "taxable income " << taxable << " cents";
      // From the table up to 50,000.00 as printed, the rate schedules above.
      const bool table = taxable <= 5000000;
      EXPECT_EQ(AmountOnDriveA(h, "TX1040", kTableTaxLine38), table ? tax : 0);
      EXPECT_EQ(AmountOnDriveA(h, "TX1040", kRateScheduleTaxLine38), table ? 0 : tax);
      ++taxed;
    }
    if (std::find(planted.begin(), planted.end(), kForm2441Slot) != planted.end()) {
      const long long income = PrintedCents(AmountOnDriveA(h, "TX1040", kAdjustedGrossIncomeLine32));
      EXPECT_EQ(AmountOnDriveA(h, "TX2441", 11), CarePercentageAtCents(income)) << "income " << income << " cents";
      ++credited;
    }
  }
  // Most returns take the table's tax; some have Form 2441.
  EXPECT_GT(taxed, 20);
  EXPECT_GT(credited, 5);
}

TEST(ComputeCommand, ALimitedCapitalLossSettles) {
  // Single, wages 2,000, a long-term loss of 2,000: the loss limit reads the
  // taxable income without the capital result, so the rounds settle.
  ProgramHarness h;
  PlantSingleFilerWages(h, 2000);
  PlantCapitalLoss(h, kScheduleDFirstLongRow, 2000);

  const Computed c = Compute(h, {"--write"});
  ASSERT_EQ(c.Status, 0) << c.Err << c.Out;
  EXPECT_NE(c.Out.find("Schedule D (TXSCHD): lines changed\n"), std::string::npos) << c.Out;
  const Computed again = Compute(h, {"--format", "json"});
  EXPECT_EQ(again.Status, 0);
  EXPECT_EQ(again.Out.rfind("{\"rounds\":1,\"settled\":true,", 0), 0u) << again.Out;
}

}  // namespace
}  // namespace qb
