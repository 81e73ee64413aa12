// A PDF printer target that cannot take pages, met by the whole program:
// the error trap and the list command say in words what is wrong with
// which file, and the file is left as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/devices.h"
#include "platform/pdf_printer.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/list_command.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::kToProcessMenu;
using testing::ProgramHarness;

// The Common File listed on the printer (the printer opens after the
// margin), the key after the error, and the end of the program.
constexpr const char* kListToPrinter = "pp0";
constexpr const char* kAfterErrorAndEnd = "xxyy";

TEST(PdfTarget, RefusedTargetIsNamedUnderTheErrorTrap) {
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c : {Case{"read-only", " is read-only"}, Case{"named pipe", " is not a regular file"}}) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    const std::string target = h.Home + "/return.pdf";
    if (std::string(c.name) == "read-only") {
      std::ofstream(target) << "%PDF-1.5 kept";
      chmod(target.c_str(), 0444);
    } else {
      ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
    }
    PdfPrinter pdf(target);
    Devices.Lpt = &pdf;
    h.Type(kToProcessMenu);
    h.Type(kListToPrinter);
    h.Type(kAfterErrorAndEnd);
    ASSERT_TRUE(h.Run()) << h.ScreenText();
    EXPECT_TRUE(h.Saw(std::string(30, ' ') + "ERROR  68  AT  940"));
    EXPECT_TRUE(h.Saw(target + c.reason)) << h.ScreenText();
    if (std::string(c.name) == "read-only") {
      std::ifstream in(target);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.5 kept");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(h.Home), fs::directory_iterator()), 4) << "A, B, C and the target";
  }
}

TEST(PdfTarget, ListNamesADamagedTargetInOneLine) {
  ProgramHarness h;
  const std::string target = h.Home + "/return.pdf";
  std::ofstream(target) << "not a PDF";
  CommandLine line;
  line.Mode = Command::List;
  line.Operands = {"1"};
  UnattendedConsole console;
  PdfPrinter pdf(target);
  std::ostringstream err;
  EXPECT_EQ(ListForms(line, console, h.Disk, pdf, err), 1);
  EXPECT_EQ(err.str(), "quillbox: " + target + " is not a PDF file that pages can be added to\n");
}

}  // namespace
}  // namespace qb
