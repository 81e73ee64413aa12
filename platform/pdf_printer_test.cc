// The PDF printer: pages of printer text, read back through poppler's
// pdftotext, appended listing after listing, set within the page's margins,
// and targets that cannot take pages refused in words with nothing lost.
#include "platform/pdf_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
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
           ("pdf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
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

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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

TEST_F(PdfPrinterTest, DamagedOldFileIsKeptAndReportedInWords) {
  std::ofstream(path_, std::ios::binary) << "not a pdf at all";
  try {
    Print("text\n");
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDeviceIoError);
    EXPECT_EQ(e.Reason, path_ + " is not a PDF file that pages can be added to");
  }
  EXPECT_EQ(Bytes(path_), "not a pdf at all");
  EXPECT_EQ(Entries(), std::vector<std::string>{"listing.pdf"});
}

// Links planted beside the target under the names an earlier version wrote
// through (the target's name, ".new" and the process id) and under hidden
// names of the target lead outside; none of them is written through, and
// the target becomes a PDF file of its own.
TEST_F(PdfPrinterTest, PlantedLinksAreNeverWrittenThrough) {
  const fs::path outside = dir_.string() + "-outside";
  std::ofstream(outside) << "not the program's";
  const std::vector<std::string> planted = {"listing.pdf.new" + std::to_string(getpid()), ".listing.pdf",
                                            ".listing.pdf.new"};
  for (const std::string& name : planted) fs::create_symlink(outside, dir_ / name);
  Print("first listing\n");
  Print("second listing\n");
  EXPECT_TRUE(Bytes(outside.string()) == "not the program's") << "written through a link";
  EXPECT_FALSE(fs::is_symlink(path_));
  const std::vector<std::string> pages = PageTexts();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[1].find("second listing"), std::string::npos);
  EXPECT_EQ(Entries().size(), planted.size() + 1);
  fs::remove(outside);
}

// A target that is there but cannot take the pages is refused when the
// printer opens, before any listing, with the reason in words; the target
// keeps its bytes and nothing is left beside it. A named pipe is never
// opened (its reader would wait for ever).
TEST_F(PdfPrinterTest, TargetsThatCannotTakePagesAreRefusedAtOnce) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"read-only PDF",
       [](const std::string& path) {
         PdfPrinter first(path);
         first.Open();
         first.Write("old page\n");
         first.Close();
         chmod(path.c_str(), 0444);
       },
       " is read-only"},
      {"named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
       " is not a regular file"},
      {"folder", [](const std::string& path) { fs::create_directory(path); }, " is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(path_);
    const std::string before = fs::is_regular_file(path_) ? Bytes(path_) : "";
    // An earlier version waited for ever on the pipe: the alarm turns that
    // into a failure.
    alarm(20);
    PdfPrinter printer(path_);
    try {
      printer.Open();
      printer.Write("new page\n");
      printer.Close();
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Reason, path_ + c.reason);
    }
    alarm(0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"listing.pdf"});
    if (fs::is_regular_file(path_)) {
      EXPECT_TRUE(Bytes(path_) == before) << "the target changed";
    }
  }
}

// Every page keeps half an inch (36 points) free at its top and bottom, as
// pdftotext measures the words' boxes: a real listing (whose first row is
// the date header) and a page of 66 full lines with letters that reach
// above and below the line. No listing page is split, so no page holds a
// page foot alone.
TEST_F(PdfPrinterTest, PagesKeepHalfAnInchAboveAndBelow) {
  const std::string golden = Bytes(std::string(QB_SOURCE_DIR) + "/tests/cases/single_wage_earner/printer.txt");
  ASSERT_FALSE(golden.empty());
  std::string full;
  for (int i = 0; i < kPdfPageLines; ++i) full += "\xC9\xCD" + std::string(76, 'j') + "\xCD\xBB\n";
  const std::string text = golden + full + "\f\n";
  const size_t listingPages = PdfPages(text).size();
  Print(text);

  const std::string command = "pdftotext -bbox '" + path_ + "' - 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string html;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) html.append(buffer, n);
  pclose(pipe);

  // The number in an attribute of the tag that starts at `at`.
  auto attribute = [&html](size_t at, const std::string& name) {
    const size_t value = html.find(name + "=\"", at) + name.size() + 2;
    return std::stod(html.substr(value, html.find('"', value) - value));
  };
  std::vector<std::string> pageTexts;
  size_t words = 0;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    if (html.compare(at, 6, "<page ") == 0) {
      EXPECT_EQ(attribute(at, "width"), 612);
      EXPECT_EQ(attribute(at, "height"), 792);
      pageTexts.emplace_back();
    } else if (html.compare(at, 6, "<word ") == 0) {
      const size_t textStart = html.find('>', at) + 1;
      const std::string word = html.substr(textStart, html.find('<', textStart) - textStart);
      ++words;
      SCOPED_TRACE("page " + std::to_string(pageTexts.size()) + ", word " + word);
      EXPECT_GE(attribute(at, "xMin"), 36);
      EXPECT_GE(attribute(at, "yMin"), 36);
      EXPECT_LE(attribute(at, "xMax"), 612 - 36);
      EXPECT_LE(attribute(at, "yMax"), 792 - 36);
      if (!pageTexts.empty()) pageTexts.back() += word + " ";
    }
  }
  EXPECT_GT(words, 1000u);
  ASSERT_EQ(pageTexts.size(), listingPages);
  for (const std::string& page : pageTexts) {
    // A page foot is the notice and the version mark; a page has more.
    const std::string foot = "For Paperwork Reduction Act Notice, see Form 1040 Instructions QBX84.8 ";
    EXPECT_NE(page, foot);
    EXPECT_GT(page.size(), foot.size()) << page;
  }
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
