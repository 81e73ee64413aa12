// The whole return as one document through the program: export --return
// then import --return into a fresh home gives every file of the return
// byte for byte; a refusal of any form writes none; list --return lists
// every form in the order compute takes them; compute --lines gives every
// line of every form as the files hold them; and a return prepared from
// one document with init, import, compute and list to a PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/amount.h"
#include "platform/printer.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/list_command.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/line_fields.h"
#include "tests/compute_fixture.h"
#include "tests/drive_snapshot.h"
#include "tests/golden_case.h"
#include "tests/program_harness.h"
#include "tests/spawned_program.h"
#include "tests/strict_json.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;
using testing::Ran;

// The program run on a home, with nothing of the test's environment.
Ran OnHome(const std::string& home, std::vector<std::string> args) {
  args.insert(args.begin(), {"--home", home});
  return testing::RunQuillbox(args, {});
}

const testing::GoldenCase& Case(const std::string& name) {
  static const std::vector<testing::GoldenCase> cases = testing::FindGoldenCases();
  for (const testing::GoldenCase& c : cases)
    if (c.Name == name) return c;
  static const testing::GoldenCase none;
  ADD_FAILURE() << "no case " << name;
  return none;
}

// A golden case's files, as its runs wrote them, put on drive A: a return
// of several forms beside the supplied blank ones.
std::vector<std::string> PutCaseOnDriveA(ProgramHarness& h, const std::string& name) {
  std::vector<std::string> files;
  for (const auto& [key, bytes] : testing::ExpectedFiles(Case(name))) {
    h.WriteDriveFile('A', key.second, bytes);
    files.push_back(key.second);
  }
  return files;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The stem of a data file's name (M, the stem, a dot, the extension).
std::string StemOfFile(const std::string& name) { return name.substr(1, name.find('.') - 1); }

testing::JsonValue ParsedJson(const std::string& text) {
  testing::JsonValue value;
  std::string error;
  EXPECT_TRUE(testing::StrictJson::Parse(text, &value, &error)) << error << "\n" << text.substr(0, 400);
  return value;
}

std::vector<std::string> KeysOf(const testing::JsonValue& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.Members) keys.push_back(key);
  return keys;
}

// The returns of two golden cases, each form under its stem in the order
// compute takes them: the forms read before Form 1040, Form 1040, the
// forms that read its figures.
const std::map<std::string, std::vector<std::string>> kOrderOfCase = {
    {"married_business_joint",
     {"TXCOMN", "TXSCHC", "TXSCHE", "TXSCHSE", "TXSCHW", "TX4562", "TX1040", "TXSCHD", "TX2441"}},
    {"farmer_income_averaging", {"TXCOMN", "TXSCHF", "TX1040", "TXSCHG", "TXWS20B", "TXWS21B"}},
};

TEST(ReturnDocumentCommands, ExportThenImportIntoAFreshHomeGivesTheSameFilesByteForByte) {
  for (const testing::GoldenCase& golden : testing::FindGoldenCases()) {
    SCOPED_TRACE(golden.Name);
    ProgramHarness h;
    const std::vector<std::string> files = PutCaseOnDriveA(h, golden.Name);
    const Ran exported = OnHome(h.Home, {"export", "--return", "--exact"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_EQ(exported.Err, "");

    // The return's forms: the Common File, Form 1040 and every file of the
    // case, none of the blank forms beside them; each as export prints it.
    const testing::JsonValue document = ParsedJson(exported.Out);
    std::vector<std::string> stems = KeysOf(document["forms"]);
    EXPECT_EQ(stems.front(), "TXCOMN");
    if (kOrderOfCase.count(golden.Name)) {
      EXPECT_EQ(stems, kOrderOfCase.at(golden.Name));
    }
    std::set<std::string> expected = {"TXCOMN", "TX1040"};
    for (const std::string& file : files) expected.insert(StemOfFile(file));
    EXPECT_EQ(std::set<std::string>(stems.begin(), stems.end()), expected);
    const Ran single =
        testing::RunQuillbox({"export", h.DrivePath('A') + "/MTX1040.M84", "--format", "json", "--exact"}, {});
    EXPECT_NE(exported.Out.find("\"TX1040\":" + single.Out.substr(0, single.Out.size() - 1)), std::string::npos);

    const std::string path = h.Home + "/return.json";
    WriteText(path, exported.Out);
    const std::string fresh = h.Home + "/fresh";
    const Ran imported = OnHome(fresh, {"import", "--return", path, "--replace"});
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_EQ(imported.Err, "");
    for (const std::string& stem : stems) {
      const std::string name = "M" + stem + ".M84";
      EXPECT_EQ(testing::FirstDifferentByte(h.ReadDriveFile('A', name), testing::ReadWholeFile(fresh + "/A/" + name)),
                "")
          << name;
    }
  }
}

TEST(ReturnDocumentCommands, ARefusalInAnyFormWritesNone) {
  const std::string good =
      "{\"forms\":{\"TXCOMN\":{\"lines\":[{\"index\":3,\"description\":\"RIVERTON OH\"}]},"
      "\"TX1040\":{\"lines\":[{\"index\":23,\"amount\":32000}]},";
  const std::string schedB = "\"TXSCHB\":{\"lines\":[{\"index\":7,\"description\":\"FIRST BANK\",\"amount\":600}]}}}";
  struct Case {
    const char* Name;
    std::string Text;
    bool Replace;
    bool ReadOnlyForm1040;
    std::string Says;  // after "quillbox: ", FILE for the document's path
  };
  const Case cases[] = {
      {"a line that cannot be stored in the last form",
       good + "\"TXSCHB\":{\"lines\":[{\"index\":7,\"description\":\"" + std::string(56, 'w') + "\"}]}}}", true, false,
       "FILE: TXSCHB line 7: the description is too long for its record (at most 55 characters after the label)"},
      {"an amount its empty line would not count",
       good + "\"TXSCHB\":{\"lines\":[{\"index\":7,\"label\":\"\",\"amount\":600}]}}}", true, false,
       "FILE: TXSCHB line 7: an amount without the payer's name is not counted: give the name"},
      {"a form that does not exist", good + "\"TXSCHZ\":{\"lines\":[]}}}", true, false,
       "FILE: TXSCHZ: there is no form TXSCHZ"},
      {"files that are there, without --replace", good + schedB, false, false,
       "MTXCOMN .M84, MTX1040 .M84 and MTXSCHB .M84 on drive A exist; give --replace to replace them"},
      {"a data file that cannot be written", good + schedB, true, true, "MTX1040.M84 is write-protected"},
      {"no form at all", "{\"forms\":{}}", true, false, "FILE: the text: it gives no form"},
      {"an export of one form", "{\"stem\":\"TX1040\",\"lines\":[]}", true, false,
       "FILE: the text: it has no forms, so it is not a whole return"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramHarness h;
    const std::string path = h.Home + "/return.json";
    WriteText(path, c.Text);
    std::vector<std::string> args = {"import", "--return", path};
    if (c.Replace) args.push_back("--replace");
    if (c.ReadOnlyForm1040) fs::permissions(h.DrivePath('A') + "/MTX1040.M84", fs::perms::owner_read);
    const testing::DriveSnapshot before = testing::SnapshotDrives(h);
    const Ran ran = OnHome(h.Home, args);
    EXPECT_EQ(ran.Status, 1);
    std::string says = c.Says;
    if (says.rfind("FILE", 0) == 0) says.replace(0, 4, path);
    EXPECT_EQ(ran.Err, "quillbox: " + says + "\n");
    EXPECT_EQ(testing::ChangedEntries(before, testing::SnapshotDrives(h)), "");
  }

  // The same document whole is written whole; a single form's import is
  // told that it holds a whole return.
  ProgramHarness h;
  const std::string path = h.Home + "/return.json";
  WriteText(path, good + schedB);
  const Ran single = OnHome(h.Home, {"import", path, "--replace"});
  EXPECT_EQ(single.Status, 1);
  EXPECT_EQ(single.Err, "quillbox: " + path +
                            ": the text: it is a whole return, not an export of one form: import it with --return\n");
  const testing::DriveSnapshot before = testing::SnapshotDrives(h);
  const Ran whole = OnHome(h.Home, {"import", "--return", path, "--replace"});
  EXPECT_EQ(whole.Status, 0) << whole.Err;
  EXPECT_EQ(testing::ChangedEntries(before, testing::SnapshotDrives(h)),
            "A:MTX1040.M84\nA:MTXCOMN.M84\nA:MTXSCHB.M84\n");
}

// The list command's printer text with the options, on a fixed clock.
std::string Listed(ProgramHarness& h, const std::vector<std::string>& args, int* status) {
  CommandLine line;
  std::string error;
  std::vector<std::string> all = {"list", "--home", h.Home};
  all.insert(all.end(), args.begin(), args.end());
  EXPECT_TRUE(ParseCommandLine(all, {}, &line, &error)) << error;
  UnattendedConsole console;
  console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
  CapturePrinter printer;
  std::ostringstream err;
  *status = ListForms(line, console, h.Disk, printer, err);
  EXPECT_EQ(err.str(), "");
  return printer.Text();
}

TEST(ReturnDocumentCommands, ListReturnListsEveryFormInTheOrderComputeTakesThem) {
  for (const auto& [name, order] : kOrderOfCase) {
    SCOPED_TRACE(name);
    ProgramHarness h;
    PutCaseOnDriveA(h, name);
    int status = -1;
    const std::string whole = Listed(h, {"--return"}, &status);
    EXPECT_EQ(status, 0);
    const std::string named = Listed(h, order, &status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(whole, named);
  }
}

TEST(ReturnDocumentCommands, ComputeLinesGiveEveryLineOfEveryFormAsTheFilesHoldThem) {
  const std::vector<std::string>& order = kOrderOfCase.at("married_business_joint");
  ProgramHarness h;
  testing::EnterCase(h, "married_business_joint");
  const testing::Computed report = testing::Compute(h, {"--format", "json", "--lines"});
  ASSERT_EQ(report.Status, 0) << report.Err;
  const testing::JsonValue json = ParsedJson(report.Out);
  EXPECT_EQ(KeysOf(json["lines"]), order);

  // Written back, the files hold what the lines said, line by line.
  ASSERT_EQ(testing::Compute(h, {"--write"}).Status, 0);
  for (const auto& [stem, lines] : json["lines"].Members) {
    SCOPED_TRACE(stem);
    const FormIndex form = FormOfStem(stem);
    const SheetRecord sheet = SheetOfBytes(form, h.ReadDriveFile('A', "M" + stem + ".M84"));
    std::vector<int> indexes;
    for (int n = 1; n <= sheet.LineCount; ++n)
      if (!IsTextRecord(form, n)) indexes.push_back(n);
    ASSERT_EQ(lines.Items.size(), indexes.size());
    for (size_t i = 0; i < indexes.size(); ++i) {
      const testing::JsonValue& line = lines.Items[i];
      ASSERT_EQ(line.Members.size(), 3u);
      EXPECT_EQ(line["index"].Value, indexes[i]);
      EXPECT_EQ(line["label"].Chars, FieldsOfLine(form, indexes[i], sheet.Lines[indexes[i]]).Label);
      EXPECT_EQ(line["amount"].Text, CentsText(ShownCents(sheet.Lines[indexes[i]].Amount)));
    }
  }
}

// The text of a PDF's pages, as pdftotext gives it.
std::string PdfText(const std::string& path) {
  FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>&1").c_str(), "r");
  std::string text;
  char buffer[4096];
  for (size_t n; pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (pipe != nullptr) pclose(pipe);
  return text;
}

// The return of the README prepared without the screen: init on an empty
// folder, the whole return imported from one document, computed and
// written back, and listed to a PDF.
TEST(ReturnDocumentCommands, AReturnFromOneDocumentIsComputedAndPrintedToAPdf) {
  const testing::GoldenCase& wageEarner = Case("single_wage_earner");
  ProgramHarness h(false);
  const std::string& home = h.Home;
  const Ran init = OnHome(home, {"init"});
  ASSERT_EQ(init.Status, 0) << init.Err;
  EXPECT_NE(init.Out.find("wrote MTX1040.M84 on drive A\n"), std::string::npos) << init.Out;
  const Ran imported = OnHome(home, {"import", "--return", (wageEarner.Folder / "return.json").string(), "--replace"});
  ASSERT_EQ(imported.Status, 0) << imported.Err;
  // Computed on the clock of the case's runs, it gives the files that
  // keying the return in gives.
  const testing::Computed computed = testing::Compute(h, {"--write"});
  ASSERT_EQ(computed.Status, 0) << computed.Err;
  for (const auto& [key, bytes] : testing::ExpectedFiles(wageEarner))
    EXPECT_EQ(testing::FirstDifferentByte(bytes, h.ReadDriveFile('A', key.second)), "") << key.second;

  const Ran listed = OnHome(home, {"list", "--return", "--printer", home + "/return.pdf"});
  ASSERT_EQ(listed.Status, 0) << listed.Err;
  const std::string text = PdfText(home + "/return.pdf");
  size_t at = 0;
  for (const char* title : {"Common File", "Schedule B", "Form 1040", "Schedule A"}) {
    const size_t found = text.find(title, at);
    EXPECT_NE(found, std::string::npos) << title << "\n" << text.substr(0, 2000);
    if (found != std::string::npos) at = found;
  }
  EXPECT_NE(text.find("285.00"), std::string::npos);
  EXPECT_NE(text.find("ALICE B WAGNER"), std::string::npos);
}

}  // namespace
}  // namespace qb
