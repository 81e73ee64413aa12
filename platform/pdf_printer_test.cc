// The PDF printer: pages of printer text, read back through poppler's
// pdftotext, appended listing after listing, and a damaged file kept.
#include "platform/pdf_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_error.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(PdfPages, FormFeedsAndFullPagesStartPages) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<size_t> lines;  // lines of each page
  };
  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += "x\n";
  const Case cases[] = {
      {"one page", "a\nb\n", {2}},
      {"form feed and its line end", "a\n\f\nb\n", {1, 1}},
      {"trailing form feed", "a\nb\n\f\n", {2}},
      {"text without line end", "a\nb", {2}},
      {"66 lines fill a page", seventy, {66, 4}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pages = PdfPages(c.text);
    ASSERT_EQ(pages.size(), c.lines.size());
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].size(), c.lines[i]);
  }
  EXPECT_EQ(PdfPages("a\f\nb\n")[1][0], "b");
}

TEST(PdfPages, TargetsEndingInPdf) {
  EXPECT_TRUE(IsPdfTarget("out.pdf"));
  EXPECT_TRUE(IsPdfTarget("/tmp/RETURN.PDF"));
  EXPECT_FALSE(IsPdfTarget("LPT1.PRN"));
  EXPECT_FALSE(IsPdfTarget("pdf"));
  EXPECT_FALSE(IsPdfTarget("|lp -d pdf"));
}

class PdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("pdf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "listing.pdf").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Print(const std::string& text) {
    PdfPrinter printer(path_);
    printer.Open();
    printer.Write(text);
    printer.Close();
  }

  // The text of each page as pdftotext gives it (pages end with a form feed).
  std::vector<std::string> PageTexts() {
    const std::string command = "pdftotext -layout '" + path_ + "' - 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while (pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (pipe != nullptr) pclose(pipe);
    std::vector<std::string> pages;
    std::string page;
    for (char c : out) {
      if (c == '\f') {
        pages.push_back(page);
        page.clear();
      } else {
        page += c;
      }
    }
    return pages;
  }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(PdfPrinterTest, ListingBecomesPagesAndTheNextIsAppended) {
  // Code page 437 box characters and an accented letter come out as their
  // Unicode glyphs.
  Print("   Schedule A \xC4\xC4 page one\n   Caf\x82 total      1,234.56\n\f\n   page two\n\f\n");
  std::vector<std::string> pages = PageTexts();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Schedule A \u2500\u2500 page one"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Caf\u00e9 total      1,234.56"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("page two"), std::string::npos);

  Print("   second listing\n\f\n");
  pages = PageTexts();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[0].find("page one"), std::string::npos);
  EXPECT_NE(pages[1].find("page two"), std::string::npos);
  EXPECT_NE(pages[2].find("second listing"), std::string::npos);
}

TEST_F(PdfPrinterTest, WideLineIsKeptWhole) {
  const std::string wide = std::string(60, 'a') + std::string(60, 'b') + "END";
  Print(wide + "\n");
  const std::vector<std::string> pages = PageTexts();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("bbbbEND"), std::string::npos) << pages[0];
}

TEST_F(PdfPrinterTest, DamagedOldFileIsKeptAndReported) {
  std::ofstream(path_, std::ios::binary) << "not a pdf at all";
  try {
    Print("text\n");
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDeviceIoError);
  }
  EXPECT_EQ(Bytes(path_), "not a pdf at all");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PdfPrinterTest, MissingFolderIsThePrinterError) {
  PdfPrinter printer((dir_ / "no such folder" / "listing.pdf").string());
  try {
    printer.Open();
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDeviceUnavailable);
  }
}

}  // namespace
}  // namespace qb
