// Tests of the rate schedules source: what the generator makes of
// data/QB-TXTBL.rates and the faults it refuses, each named by file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/tax_table.h"
#include "store/number_layout.h"
#include "tools/generator.h"

namespace qb::gen {
namespace {

constexpr const char* kPath = "data/QB-TXTBL.rates";

std::string ReadSource() {
  std::ifstream in(std::string(QB_SOURCE_DIR) + "/" + kPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The 1-based number of the line that holds a text.
int LineOf(const std::string& text, const std::string& needle) {
  size_t at = text.find(needle);
  if (at == std::string::npos) return 0;
  int line = 1;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

bool Compile(const std::string& text, std::string* bytes, std::string* error) {
  std::vector<GeneratedFile> files;
  bool ok = CompileTaxSource(kPath, text, &files, error);
  if (ok && files.size() == 1) *bytes = files[0].Bytes;
  return ok;
}

// Four columns with the same schedule: rate 0 up to the first bound, then
// rate 10 in brackets of 1,000 from that bound.
std::string SameScheduleFourTimes(int firstBound, int brackets) {
  std::string one = "       0  " + std::to_string(firstBound) + "  0  0\n";
  for (int k = 0; k < brackets; ++k) {
    int over = firstBound + 1000 * k;
    std::string notOver = k + 1 < brackets ? std::to_string(over + 1000) : "-";
    one += std::to_string(over) + "  " + notOver + "  " + std::to_string(100 * k) + "  10\n";
  }
  std::string text;
  for (int c = 1; c <= 4; ++c) text += "column " + std::to_string(c) + "  test\n" + one;
  return text;
}

TEST(TaxSource, SuppliedSourceGivesTheTableFile) {
  std::vector<GeneratedFile> files;
  std::string error;
  std::string source = ReadSource();
  ASSERT_TRUE(CompileTaxSource(kPath, source, &files, &error)) << error;
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].Name, "QB-TXTBL.T84");
  ASSERT_EQ(files[0].Bytes.size(), static_cast<size_t>(53 * kTaxRecordSize));
  // The end record: LowerBound 999, the rest zero.
  std::string end = files[0].Bytes.substr(52 * kTaxRecordSize);
  EXPECT_EQ(end.substr(0, 8), EncodeNumber(999));
  EXPECT_EQ(end.substr(8), std::string(40, '\0'));

  // The four bounds added to the 48 of the schedules, each in the middle
  // of the widest stretch at a multiple of 1,000.
  std::vector<double> added;
  for (int r = 0; r < 52; ++r) {
    double bound = DecodeNumber(std::string_view(files[0].Bytes).substr(r * kTaxRecordSize, 8));
    for (double b : {97000.0, 123000.0, 136000.0, 149000.0})
      if (bound == b) added.push_back(b);
  }
  EXPECT_EQ(added.size(), 4u);

  // CR LF line ends make no difference.
  std::string crlf;
  for (char ch : source) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::string bytes;
  ASSERT_TRUE(Compile(crlf, &bytes, &error)) << error;
  EXPECT_EQ(bytes, files[0].Bytes);
}

struct Refusal {
  const char* name;
  const char* from;  // text of the supplied source to change
  const char* to;
  const char* lineOf;  // the text of the line the message names
  const char* says;
};

TEST(TaxSource, RefusesFaultySchedulesNamingTheLine) {
  const Refusal refusals[] = {
      {"base tax off by one", "      3,400       4,400         121     12",
       "      3,400       4,400         122     12", "4,400         122", "base tax 122 does not follow from line"},
      {"bracket gap", "      4,400       6,500         241     14\n      6,500       8,500",
       "      4,400       6,500         241     14\n      6,600       8,500", "6,600       8,500",
       "over 6,600 does not continue from not over 6,500"},
      {"bad amount", "      2,300       3,400           0     11", "      2,3OO       3,400           0     11",
       "2,3OO", "bad amount \"2,3OO\" for over"},
      {"bad thousands group", "     10,800      12,900       1,203     18",
       "     10,800      12,900       1,2030    18", "1,2030", "bad amount \"1,2030\" for base tax"},
      {"three decimals", "      2,750       3,800      115.50     12", "      2,750       3,800      115.500    12",
       "115.500", "bad amount \"115.500\""},
      {"rate above 100", "     81,800           -      28,835     50", "     81,800           -      28,835     150",
       "28,835     150", "bad rate \"150\""},
      {"three fields", "      8,500      10,800         835     16", "      8,500      10,800         835",
       "10,800         835\n", "4 fields"},
      {"not over missing on the top bracket", "    162,400           -      62,600     50",
       "    162,400     200,000      62,600     50", "162,400     200,000", "has no upper bound"},
      {"column repeated", "column 3  Schedule Y, married filing a separate return", "column 2  separate",
       "column 2  separate", "tax column 2 already given at line"},
      {"column out of range", "column 4  Schedule Z", "column 5  Schedule Z", "column 5", "tax column 1 to 4"},
      {"first bracket not at 0", "          0       1,700           0      0",
       "        100       1,700           0      0", "        100       1,700", "first bracket starts at 0"},
  };
  std::string source = ReadSource();
  for (const Refusal& r : refusals) {
    std::string text = Replaced(source, r.from, r.to);
    std::string bytes, error;
    EXPECT_FALSE(Compile(text, &bytes, &error)) << r.name;
    int line = LineOf(text, r.lineOf);
    ASSERT_GT(line, 0) << r.name;
    EXPECT_EQ(error.rfind(std::string(kPath) + ":" + std::to_string(line) + ": ", 0), 0u) << r.name << ": " << error;
    EXPECT_NE(error.find(r.says), std::string::npos) << r.name << ": " << error;
  }

  std::string bytes, error;
  EXPECT_FALSE(Compile("   0  2,300  0  0\ncolumn 1 x\n", &bytes, &error));
  EXPECT_EQ(error, std::string(kPath) + ":1: bracket row before the first \"column\" line");
  std::string noColumn4 = source.substr(0, source.find("column 4"));
  EXPECT_FALSE(Compile(noColumn4, &bytes, &error));
  EXPECT_EQ(error, std::string(kPath) + ": no schedule for tax column 4");
}

TEST(TaxSource, RefusesTablesTheLookupCannotUse) {
  std::string bytes, error;
  // Bounds from 40,000 up: slot 2 lies far above 3,000, where the search
  // for incomes from 3,000 starts.
  EXPECT_FALSE(Compile(SameScheduleFourTimes(40000, 51), &bytes, &error));
  EXPECT_NE(error.find("slot 2 starts at"), std::string::npos) << error;
  EXPECT_EQ(error.rfind(std::string(kPath) + ": ", 0), 0u) << error;

  // More bounds than brackets.
  EXPECT_FALSE(Compile(SameScheduleFourTimes(2000, 52), &bytes, &error));
  EXPECT_NE(error.find("53 distinct bounds"), std::string::npos) << error;

  // A bound of 999 would read as the end record.
  std::string text = ReadSource();
  text = Replaced(text, "          0       1,700           0      0\n      1,700       2,750           0     11",
                  "          0         999           0      0\n        999       1,700           0      0\n"
                  "      1,700       2,750           0     11");
  EXPECT_FALSE(Compile(text, &bytes, &error));
  EXPECT_NE(error.find("999"), std::string::npos) << error;
}

}  // namespace
}  // namespace qb::gen
