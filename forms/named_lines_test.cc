// Tests that the forms' rules name their lines: every name of a *_lines.h
// header against the label its record prints in the supplied form, and no
// bare record number as the line of a line call in the forms' code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "forms/form1040.h"
#include "forms/schedule_a.h"
#include "forms/schedule_b.h"
#include "forms/worksheet_17b.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_21b.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"

namespace qb {
namespace {

const std::filesystem::path kFormsDir = std::filesystem::path(QB_SOURCE_DIR) / "forms";

struct NamedForm {
  std::string Stem;
  FormIndex Slot = 0;
};

// Each header of named lines and the form it names.
const std::map<std::string, NamedForm> kLineHeaders = {
    {"form1040_lines.h", {"TX1040", kForm1040Slot}},
    {"schedule_a_lines.h", {"TXSCHA", kScheduleASlot}},
    {"schedule_b_lines.h", {"TXSCHB", kScheduleBSlot}},
    {"worksheet_17b_lines.h", {"TXWS17B", kWorksheet17bSlot}},
    {"worksheet_20b_lines.h", {"TXWS20B", kWorksheet20bSlot}},
    {"worksheet_21b_lines.h", {"TXWS21B", kWorksheet21bSlot}},
};

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The printed labels of a supplied form's records: the first four
// characters of each line record, trimmed; blank for text records and for
// records past the end of the form (storage lines).
class FormLabels {
 public:
  explicit FormLabels(const NamedForm& form) {
    SheetRecord sheet;
    LoadSheetRecords(form.Slot, SuppliedFileBytes("M" + form.Stem + ".M84"), sheet);
    const std::string flags = SuppliedFileBytes("D" + form.Stem + ".T84");
    for (int n = 1; n <= sheet.LineCount; ++n) {
      if (IsTextRecord(form.Slot, n)) continue;
      std::string label = sheet.Lines[n].Description.substr(0, 4);
      label.erase(label.find_last_not_of(' ') + 1);
      labels_[n] = label;
      const size_t at = static_cast<size_t>(n - 1) * kTemplateRecordSize;
      if (at + kTemplateRecordSize <= flags.size() && (DecodeWord(flags.substr(at, kTemplateRecordSize)) & TextOnly))
        headings_.insert(n);
    }
  }
  int Records() const { return static_cast<int>(labels_.size()); }
  std::string Of(int record) const {
    auto found = labels_.find(record);
    return found == labels_.end() ? std::string() : found->second;
  }
  // For an unlabelled line that shows an amount, the label of the nearest
  // labelled line above: the printed line it is a part of. Blank for a
  // heading (a text-only line) and for a storage line.
  std::string PartOf(int record) const {
    if (!labels_.contains(record) || headings_.contains(record)) return "";
    for (int n = record - 1; n >= 2; --n)
      if (!Of(n).empty()) return Of(n);
    return "";
  }

 private:
  std::map<int, std::string> labels_;
  std::set<int> headings_;
};

struct NamedLine {
  std::string Name;
  int Record = 0;
};

// The "constexpr int kName = record;" declarations of a header. Any other
// constexpr declaration is a fault: a header of named lines holds nothing
// else.
std::vector<NamedLine> NamedLinesOf(const std::string& text, std::vector<std::string>* strays) {
  static const std::regex kDeclaration(R"(^\s*constexpr int (k\w+) = ([0-9]+);)");
  std::vector<NamedLine> lines;
  std::istringstream in(text);
  std::string row;
  while (std::getline(in, row)) {
    std::smatch match;
    if (std::regex_search(row, match, kDeclaration)) {
      lines.push_back({match[1], std::stoi(match[2])});
    } else if (row.find("constexpr") != std::string::npos) {
      strays->push_back(row);
    }
  }
  return lines;
}

TEST(NamedLines, EveryHeaderOfNamedLinesIsChecked) {
  for (const auto& entry : std::filesystem::directory_iterator(kFormsDir)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("_lines.h")) {
      EXPECT_TRUE(kLineHeaders.contains(name)) << name;
    }
  }
}

// A name ending in "Line" and a printed label (kWagesLine7) names a record
// with that label, or an unlabelled sub-line of the printed line with it; a
// name without one names a record without a label (a box, a heading, a text
// record or a storage line).
TEST(NamedLines, EveryNameCarriesThePrintedLabelOfItsRecord) {
  static const std::regex kLabelled(R"(Line([0-9]+[a-z]?)$)");
  for (const auto& [header, form] : kLineHeaders) {
    SCOPED_TRACE(header);
    const FormLabels labels(form);
    ASSERT_GT(labels.Records(), 0) << form.Stem;
    std::vector<std::string> strays;
    const std::vector<NamedLine> lines = NamedLinesOf(FileText(kFormsDir / header), &strays);
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(strays, std::vector<std::string>{});
    for (const NamedLine& line : lines) {
      std::smatch match;
      const std::string label = labels.Of(line.Record);
      if (std::regex_search(line.Name, match, kLabelled)) {
        const std::string printed = match[1];
        if (label.empty()) {
          EXPECT_EQ(labels.PartOf(line.Record), printed) << line.Name << " = " << line.Record;
        } else {
          EXPECT_EQ(label, printed) << line.Name << " = " << line.Record;
        }
      } else {
        EXPECT_EQ(label, "") << line.Name << " = " << line.Record << " names a printed line without its label";
      }
    }
  }
}

// The text of a source file without its comments.
std::string WithoutComments(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  std::string row;
  while (std::getline(in, row)) {
    const size_t comment = row.find("//");
    out += row.substr(0, comment) + "\n";
  }
  return out;
}

// The arguments of the call whose opening parenthesis is at open, split at
// the commas outside inner parentheses.
std::vector<std::string> ArgumentsAt(const std::string& text, size_t open) {
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if (c == ')' && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += c;
    }
  }
  return arguments;
}

// The calls that take lines of the form sheet, and how many of their first
// arguments are lines.
const std::map<std::string, size_t> kLineCalls = {
    {"LineAmount", 1}, {"SheetLine", 1},     {"SumLines", 3},    {"IsEmptyLine", 1}, {"AmountOf", 1},
    {"Checked", 1},    {"DescriptionOf", 1}, {"AmountLines", 2}, {"MiddleLines", 2},
};

TEST(NamedLines, NoLineCallInTheFormsTakesABareRecordNumber) {
  static const std::regex kCall(R"(\b([A-Za-z]+)\()");
  static const std::regex kBareNumber(R"(^\s*[0-9]+\s*$)");
  for (const auto& entry : std::filesystem::directory_iterator(kFormsDir)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".cc") || name.ends_with("_test.cc")) continue;
    const std::string text = WithoutComments(FileText(entry.path()));
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kCall); it != std::sregex_iterator(); ++it) {
      const auto call = kLineCalls.find((*it)[1]);
      if (call == kLineCalls.end()) continue;
      const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
      std::vector<std::string> arguments = ArgumentsAt(text, open);
      // A call handed the calculation's work takes its lines after it.
      if (!arguments.empty() && arguments.front() == "work") arguments.erase(arguments.begin());
      for (size_t a = 0; a < std::min(call->second, arguments.size()); ++a) {
        EXPECT_FALSE(std::regex_match(arguments[a], kBareNumber))
            << name << ": " << call->first << "(" << arguments[0] << (arguments.size() > 1 ? ", ..." : "") << ")";
      }
    }
    // A line of the calculation's work: work[kWagesLine7].
    static const std::regex kWorkLine(R"(\bwork\[([^\]]*)\])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kWorkLine); it != std::sregex_iterator(); ++it)
      EXPECT_FALSE(std::regex_match((*it)[1].str(), kBareNumber)) << name << ": work[" << (*it)[1] << "]";
  }
}

}  // namespace
}  // namespace qb
