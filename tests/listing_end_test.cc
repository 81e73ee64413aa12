// The end of a listing through the whole program: the look back at the final
// prompt of a display listing (opened with PgUp, scrolled, left with the
// key that answers the prompt) and the note of where printed output went.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/devices.h"
#include "platform/pdf_printer.h"
#include "platform/printer.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/editor_fixture.h"
#include "tests/program_harness.h"
#include "tests/schedule_w_file.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kToProcessMenu;
using testing::kToScheduleW;
using testing::ProgramHarness;
using testing::WriteScheduleW;

constexpr const char* kEnd = "xyy";

bool Shows(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(ListingEnd, LookBackScrollsThroughTheDisplayListing) {
  ProgramHarness h;
  WriteScheduleW(h, 60);
  RecordingConsole console;
  Devices.Screen = &console;
  console.Type(kToProcessMenu);
  console.Type(kToScheduleW);
  console.Type("pd0w");
  console.Type("{PgUp}{PgUp}{Home}{PgDn}{End}{Esc}");
  console.Type(kEnd);
  ASSERT_TRUE(h.Run());
  // Esc in the look back answered the prompt: no key was left over or needed.
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(RunOptions.LastKey, 27);

  const std::vector<Screen>& waits = console.Waits;
  auto prompt = std::find_if(waits.begin(), waits.end(), [](const Screen& s) {
    return Shows(s, " Press any key to continue ") && Shows(s, "Line 60");
  });
  ASSERT_NE(prompt, waits.end());
  ASSERT_GE(waits.end() - prompt, 6);
  const Screen& atPrompt = prompt[0];
  const Screen& up1 = prompt[1];
  const Screen& up2 = prompt[2];
  const Screen& home = prompt[3];
  const Screen& down = prompt[4];
  const Screen& end = prompt[5];

  // One page up: the 24 rows above the screen, ending just above its row 1.
  EXPECT_FALSE(Shows(up1, "Line 60"));
  EXPECT_NE(up1.RowText(25).find("PgUp PgDn Home End: scroll"), std::string::npos);
  EXPECT_EQ(up1.At(25, 1).Attribute, kReverseAttribute);
  EXPECT_NE(up2.RowText(1), up1.RowText(1));
  // Home: the top, with the header of the work copy.
  EXPECT_TRUE(Shows(home, "WORK COPY"));
  EXPECT_NE(home.RowText(25).find(" Rows 1 to 24 of "), std::string::npos);
  EXPECT_EQ(down.RowText(25).find(" Rows 1 to 24 of "), std::string::npos);
  // End: rows 1 to 24 as the prompt left them.
  for (int row = 1; row <= kScrollRows; ++row) EXPECT_EQ(end.RowText(row), atPrompt.RowText(row)) << row;
}

TEST(ListingEnd, OtherKeysAtTheFinalPromptGoOnAsBefore) {
  ProgramHarness h;
  WriteScheduleW(h, 60);
  h.Type(kToProcessMenu);
  h.Type(kToScheduleW);
  h.Type("pd0w");
  h.Type("{PgDn}");
  h.Type(kEnd);
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.Console.KeysLeft(), 0u);
  EXPECT_FALSE(h.Saw("PgUp PgDn Home End: scroll"));
  EXPECT_FALSE(h.Saw("The listing went to"));
}

struct PrinterCase {
  const char* name;
  // Makes the printer for a HOME; the note names it.
  std::unique_ptr<Printer> (*make)(const std::string& home);
  const char* note;  // with HOME in place of "@"
};

const PrinterCase kPrinterCases[] = {
    {"File",
     [](const std::string& home) -> std::unique_ptr<Printer> {
       return std::make_unique<FilePrinter>(home + "/LPT1.PRN");
     },
     "The listing went to the file @/LPT1.PRN"},
    {"Pdf",
     [](const std::string& home) -> std::unique_ptr<Printer> {
       return std::make_unique<PdfPrinter>(home + "/return.pdf");
     },
     "The listing went to the PDF @/return.pdf"},
    {"Command",
     [](const std::string&) -> std::unique_ptr<Printer> { return std::make_unique<PipePrinter>("cat >/dev/null"); },
     "The listing went to the command cat >/dev/null"},
};

class ListingEndPrinter : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(ListingEndPrinter, SaysOnceWhereTheOutputWent) {
  ProgramHarness h;
  WriteScheduleW(h, 12);
  std::unique_ptr<Printer> printer = GetParam().make(h.Home);
  Devices.Lpt = printer.get();
  h.Type(kToProcessMenu);
  h.Type(kToScheduleW);
  h.Type("pp0wx");
  h.Type(kEnd);
  ASSERT_TRUE(h.Run());
  std::string note = GetParam().note;
  if (size_t at = note.find('@'); at != std::string::npos) note.replace(at, 1, h.Home);
  const std::vector<std::string> rows = h.Console.Transcript();
  std::string all;
  for (const std::string& row : rows) all += row.size() == kScreenCols ? row : row + "\n";
  EXPECT_NE(all.find(std::string(10, ' ') + note), std::string::npos) << all;
  EXPECT_EQ(all.find("The listing went to"), all.rfind("The listing went to"));
}

INSTANTIATE_TEST_SUITE_P(Targets, ListingEndPrinter, ::testing::ValuesIn(kPrinterCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qb
