// What the commands print from a data file: a record's control characters
// come out as the glyphs the screen shows for them in every command, and
// the JSON of export and compute is JSON by the strict grammar for any
// amount the files can hold, 1e38 and the largest one included.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "shell/export_command.h"
#include "store/form_store.h"
#include "tests/program_harness.h"
#include "tests/spawned_program.h"
#include "tests/strict_json.h"

namespace qb {
namespace {

using testing::JsonValue;
using testing::ProgramHarness;
using testing::StrictJson;

// Text that retitles and clears a terminal that takes it as controls, and
// how the screen shows it.
const std::string kControls = std::string("\x1b]0;owned\x07\x1b[2J\r\n\x0c", 17);
const std::string kControlGlyphs = "←]0;owned•←[2J♪◙♀";

// Changes lines of drive A's Form 1040 through its sheet.
template <typename Change>
void ChangeForm1040(ProgramHarness& h, Change change) {
  const std::string bytes = h.ReadDriveFile('A', "MTX1040.M84");
  SheetRecord sheet;
  LoadSheetRecords(kForm1040Slot, bytes, sheet);
  change(sheet);
  h.WriteDriveFile('A', "MTX1040.M84", BuildSheetRecords(kForm1040Slot, sheet, bytes));
}

struct Printed {
  int Status = -1;
  std::string Out;
  std::string Err;
};

Printed Export(ProgramHarness& h, const std::string& format, bool exact) {
  std::ostringstream out, err;
  Printed p;
  p.Status = ExportDataFile(h.DrivePath('A') + "/MTX1040.M84", format, exact, out, err);
  p.Out = out.str();
  p.Err = err.str();
  return p;
}

Printed Compute(ProgramHarness& h, const std::string& format) {
  CommandLine line;
  std::string error;
  EXPECT_TRUE(ParseCommandLine({"compute", "--home", h.Home, "--format", format}, {}, &line, &error)) << error;
  UnattendedConsole console;
  std::ostringstream out, err;
  Printed p;
  p.Status = ComputeReturn(line, console, h.Disk, out, err);
  p.Out = out.str();
  p.Err = err.str();
  return p;
}

// The control characters the output holds beyond its own line ends and
// form feeds.
std::string ControlsIn(const std::string& text) {
  std::string found;
  for (unsigned char c : text)
    if ((c < 32 && c != '\n' && c != '\r' && c != '\f') || c == 127) found += std::to_string(c) + " ";
  return found;
}

// Every string of a JSON value, keys aside.
void CollectStrings(const JsonValue& v, std::vector<std::string>* strings) {
  if (v.Kind == JsonValue::String) strings->push_back(v.Chars);
  for (const JsonValue& item : v.Items) CollectStrings(item, strings);
  for (const auto& member : v.Members) CollectStrings(member.second, strings);
}

TEST(CommandText, ControlCharactersOfARecordComeOutAsTheirGlyphs) {
  ProgramHarness h;
  ChangeForm1040(h, [](SheetRecord& sheet) {
    std::string& names = sheet.Lines[form1040::kChildrenNamesLine6c].Description;
    names = names.substr(0, 4) + kControls;
    // The label of a line that compute reports as changed.
    sheet.Lines[form1040::kTotalIncomeLine23].Description[1] = '\x1b';
    sheet.Lines[form1040::kWagesLine7].Amount = 30000;
  });

  struct Case {
    const char* Name;
    Printed Run;
    const char* Glyphs;
  };
  const testing::Ran listed = testing::RunQuillbox({"--home", h.Home, "list", "1"}, {}, testing::Output::File);
  const Case cases[] = {
      {"list", {listed.Status, listed.Out, listed.Err}, "←]0;owned•←[2J♪◙♀"},
      {"export as CSV", Export(h, "csv", false), "←]0;owned•←[2J♪◙♀"},
      {"export as JSON", Export(h, "json", true), "←]0;owned•←[2J♪◙♀"},
      {"compute as text", Compute(h, "text"), "line 44 (2←): 0.00 -> 30,000.00"},
      {"compute as JSON", Compute(h, "json"), "2←"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(c.Run.Status, 0) << c.Run.Err;
    EXPECT_EQ(ControlsIn(c.Run.Out), "");
    std::string shown = c.Run.Out;
    JsonValue json;
    std::string error;
    if (StrictJson::Parse(c.Run.Out, &json, &error)) {
      // The strings as a script reads them.
      std::vector<std::string> strings;
      CollectStrings(json, &strings);
      shown.clear();
      for (const std::string& s : strings) shown += s + "\n";
      EXPECT_EQ(ControlsIn(shown), "");
    }
    EXPECT_NE(shown.find(c.Glyphs), std::string::npos) << shown;
  }
}

// The largest amount the number layout holds, just below 2^127.
const double kLargest = std::nextafter(std::ldexp(1.0, 127), 0.0);

TEST(CommandText, JsonOfEveryCommandParsesStrictlyOverExtremeAmounts) {
  ProgramHarness h;
  // Each extreme on a line of its own; together they neither overflow a
  // sum nor leave the layout.
  struct Planted {
    int Line;
    double Amount;
  };
  const Planted planted[] = {
      {form1040::kWagesLine7, kLargest},         {form1040::kFullyTaxablePensionsLine16, -1e38},
      {form1040::kStateTaxRefundsLine10, 1e-38}, {form1040::kOtherIncomeLine22, 0.005},
      {form1040::kKeoghPaymentsLine27, -0.004},  {form1040::kMovingExpenseLine24, 123456789012345.67},
  };
  ChangeForm1040(h, [&](SheetRecord& sheet) {
    sheet.Lines[form1040::kSingleBoxLine1].Amount = 1;
    for (const Planted& p : planted) sheet.Lines[p.Line].Amount = p.Amount;
  });

  struct Case {
    const char* Name;
    Printed Run;
  };
  const Case cases[] = {
      {"export rounded to cents", Export(h, "json", false)},
      {"export exact", Export(h, "json", true)},
      {"compute", Compute(h, "json")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(c.Run.Status, 0) << c.Run.Err;
    JsonValue json;
    std::string error;
    ASSERT_TRUE(StrictJson::Parse(c.Run.Out, &json, &error)) << error << "\n" << c.Run.Out;
  }

  // The figures read back: every digit of the largest amount, as stored
  // or rounded to cents.
  for (const Case& c : {cases[0], cases[1]}) {
    JsonValue json;
    std::string error;
    ASSERT_TRUE(StrictJson::Parse(c.Run.Out, &json, &error));
    for (const JsonValue& line : json["lines"].Items) {
      if (line["index"].Value != form1040::kWagesLine7) continue;
      EXPECT_EQ(line["amount"].Value, kLargest) << c.Name << ": " << line["amount"].Text;
    }
  }
  JsonValue computed;
  std::string error;
  ASSERT_TRUE(StrictJson::Parse(cases[2].Run.Out, &computed, &error));
  // Beside the largest amount the small ones vanish.
  EXPECT_DOUBLE_EQ(computed["form1040"]["totalIncome"]["amount"].Value, kLargest - 1e38)
      << computed["form1040"]["totalIncome"]["amount"].Text;
}

}  // namespace
}  // namespace qb
