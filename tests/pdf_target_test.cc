// A PDF printer target met by the whole program: one that cannot take
// pages is named in words by the error trap and the list command and left
// as it was; one made by another program, whose fonts are not embedded,
// gets its pages and the program ends as it should.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/pdf_printer.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/list_command.h"
#include "tests/program_harness.h"
#include "tests/spawned_program.h"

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

// A one-page PDF as another program writes it: its text set in Courier,
// one of the fonts a reader must bring itself, so the file embeds none.
std::string PdfWithoutEmbeddedFonts(const std::string& words) {
  const std::string content = "BT /F1 12 Tf 72 720 Td (" + words + ") Tj ET";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
      ">>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// The text of a PDF's pages, as pdftotext gives it.
std::string PdfText(const std::string& path) {
  FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>&1").c_str(), "r");
  std::string text;
  char buffer[4096];
  size_t n;
  while (pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  if (pipe != nullptr) pclose(pipe);
  return text;
}

TEST(PdfTarget, APdfOfAnotherProgramGetsThePagesAndTheProgramEndsNormally) {
  ProgramHarness h;
  const std::string target = h.Home + "/theirs.pdf";
  std::ofstream(target, std::ios::binary) << PdfWithoutEmbeddedFonts("Written by another program");
  ASSERT_EQ(PdfText(target).find("Written by another program"), 0u) << "the fixture is no PDF";
  // Two listings, so that the second draws the other program's page again.
  for (int listing = 1; listing <= 2; ++listing) {
    SCOPED_TRACE(listing);
    const testing::Ran ran =
        testing::RunQuillbox({"--home", h.Home, "list", "B", "--printer", target}, {}, testing::Output::File);
    EXPECT_EQ(ran.Status, 0) << ran.Err;
    EXPECT_EQ(ran.Err, "");
  }
  const std::string text = PdfText(target);
  EXPECT_EQ(text.find("Written by another program"), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << text;
  EXPECT_NE(text.find("Schedule B"), std::string::npos) << text;
}

}  // namespace
}  // namespace qb
