// The compute command: the golden returns computed from their entered
// files give the files their listings gave; a return listed in a wrong
// order is put right; random returns agree with listing the forms through
// the menus in compute's order; the report, the errors and the writes.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/shared_rules.h"
#include "core/fixed_text.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "forms/form_table.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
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

class ComputeGoldenReturn : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ComputeGoldenReturn, EnteredFilesComputeToTheListedFiles) {
  const GoldenCase& c = GetParam();
  ProgramHarness h;
  const DriveSnapshot start = testing::SnapshotDrives(h);
  h.Type(testing::EntryKeys(c));
  ASSERT_TRUE(h.Run()) << h.ScreenText();
  MoveReturnToDriveA(h, start);
  const DriveSnapshot entered = testing::SnapshotDrives(h);

  const Computed computed = Compute(h, {"--write"});
  ASSERT_EQ(computed.Status, 0) << computed.Err << computed.Out;
  const std::map<std::string, std::string> written = ChangedOnA(h, entered);

  // A case listed in a wrong order states the right figures in rows of its
  // own; the others must come out as their listings left them.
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

// Plants a random return on drive A of each harness: Form 1040 and a random
// choice of other forms, each with random figures on lines the user enters.
// Returns the forms planted.
std::vector<FormIndex> PlantRandomReturn(std::mt19937& random, std::vector<ProgramHarness*> drives) {
  const char* const choices[] = {"TXSCHA", "TXSCHB", "TXSCHC",  "TXSCHG",  "TXSCHSE",
                                 "TXSCHW", "TX2441", "TXWS17B", "TXWS20B", "TXWS21B"};
  std::vector<std::string> stems = {"TX1040"};
  for (const char* stem : choices)
    if (random() % 3 == 0) stems.push_back(stem);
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
      if ((Flags[n] & AmountChangeable) && !IsTextRecord(form, n) && !IsBlankDescription(sheet.Lines[n].Description))
        entered.push_back(n);
    for (int k = 0; k < 6 && !entered.empty(); ++k) {
      const int n = entered[random() % entered.size()];
      sheet.Lines[n].Amount = static_cast<double>(1 + random() % 4000000) / 100;
    }
    if (form == kForm1040Slot) {
      sheet.Lines[form1040::kSingleBoxLine1].Amount = 1;  // single, yourself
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
    const std::vector<FormIndex> planted = PlantRandomReturn(random, {&computed, &listed});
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

TEST(ComputeCommand, ALimitedCapitalLossSettles) {
  // Single, wages 2,000, a long-term loss of 2,000: the loss limit reads the
  // taxable income without the capital result, so the rounds settle.
  ProgramHarness h;
  PlantSingleFilerWages(h, 2000);
  const std::string scheduleD = h.ReadDriveFile('A', "MTXSCHD.M84");
  SheetRecord d;
  LoadSheetRecords(FormOfStem("TXSCHD"), scheduleD, d);
  d.Lines[23].Description = WithSecondColumn(FixedWidth("100 SH LOSER", 59), 2000);
  h.WriteDriveFile('A', "MTXSCHD.M84", BuildSheetRecords(FormOfStem("TXSCHD"), d, scheduleD));

  const Computed c = Compute(h, {"--write"});
  ASSERT_EQ(c.Status, 0) << c.Err << c.Out;
  EXPECT_NE(c.Out.find("Schedule D (TXSCHD): lines changed\n"), std::string::npos) << c.Out;
  const Computed again = Compute(h, {"--format", "json"});
  EXPECT_EQ(again.Status, 0);
  EXPECT_EQ(again.Out.rfind("{\"rounds\":1,\"settled\":true,", 0), 0u) << again.Out;
}

}  // namespace
}  // namespace qb
