// Golden returns: whole returns keyed in as a user would, each kept as data
// in a folder of tests/cases (the keys typed, the expected printer text, the
// notices the screen shows and the expected bytes of each file written). Shared by the test runner and
// the benchmark, which both find the cases by walking that folder.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/number_layout.h"
#include "tests/drive_snapshot.h"
#include "tests/program_harness.h"

namespace qb::testing {

struct GoldenCase {
  std::string Name;
  std::filesystem::path Folder;
  // The keys of each run of the program: the first run, then one more for
  // every "@restart" line of the keys file.
  std::vector<std::string> Runs;
};

// How a test names a case in its reports.
inline void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.Name; }

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The keys file: one chunk of the key script a line, joined without
// separators. Blanks around a chunk are dropped (blanks inside it are
// typed); a "#" at the start of a line or after a blank begins a comment
// that runs to the end of the line. A line "@restart" ends the run: the
// program has ended, and the keys after it start it again on the same
// drives.
inline std::vector<std::string> ParseKeys(const std::string& text) {
  std::vector<std::string> runs(1);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line.erase(i);
        break;
      }
    }
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    if (line == "@restart") {
      runs.emplace_back();
    } else {
      runs.back() += line;
    }
  }
  return runs;
}

inline std::filesystem::path GoldenCasesFolder() {
#ifdef QB_SOURCE_DIR
  return std::filesystem::path(QB_SOURCE_DIR) / "tests" / "cases";
#else
  return std::filesystem::path("tests") / "cases";
#endif
}

// Every folder of tests/cases that holds a keys file, by name.
inline std::vector<GoldenCase> FindGoldenCases() {
  std::vector<GoldenCase> cases;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(GoldenCasesFolder(), ec)) {
    if (!entry.is_directory() || !std::filesystem::exists(entry.path() / "keys")) continue;
    GoldenCase c;
    c.Name = entry.path().filename().string();
    c.Folder = entry.path();
    c.Runs = ParseKeys(ReadWholeFile(entry.path() / "keys"));
    cases.push_back(std::move(c));
  }
  std::sort(cases.begin(), cases.end(), [](const GoldenCase& a, const GoldenCase& b) { return a.Name < b.Name; });
  return cases;
}

// What a case produced: the printer text and every drive entry that the
// runs wrote (changed or added), by drive and upper-case name.
struct GoldenOutput {
  std::string Printer;
  // The notices the screen showed, one a line, in order.
  std::string Notices;
  std::map<std::pair<char, std::string>, std::string> Written;
  std::string Failure;  // empty when every run ended as the keys say
};

// The notices of a run: every line the screen showed in reverse video, but
// the two prompts that stand at every stop and every listing on the
// display.
inline std::string ScreenNotices(const HeadlessConsole& console) {
  static const std::string kPrompts[] = {"Press any key to continue",
                                         "Press Esc to cancel or press any key to stop/start scroll/print"};
  std::string notices;
  for (const std::string& text : console.ReverseVideoTranscript()) {
    if (text.empty() || std::find(std::begin(kPrompts), std::end(kPrompts), text) != std::end(kPrompts)) continue;
    notices += text;
    notices += '\n';
  }
  return notices;
}

// Types each run's keys into the harness and runs the program to its end.
inline GoldenOutput RunGoldenCase(ProgramHarness& h, const GoldenCase& c) {
  GoldenOutput out;
  const DriveSnapshot before = SnapshotDrives(h);
  for (size_t run = 0; run < c.Runs.size() && out.Failure.empty(); ++run) {
    h.Type(c.Runs[run]);
    const std::string which = "run " + std::to_string(run + 1) + " of " + std::to_string(c.Runs.size());
    if (!h.Run()) {
      out.Failure = which + ": the keys ran out before the program ended; the screen:\n" + h.ScreenText();
    } else if (h.Console.KeysLeft() != 0) {
      out.Failure = which + ": the program ended with " + std::to_string(h.Console.KeysLeft()) + " keys left";
    }
  }
  out.Printer = h.Printer.Text();
  out.Notices = ScreenNotices(h.Console);
  const DriveSnapshot after = SnapshotDrives(h);
  for (const auto& [key, entry] : after) {
    auto old = before.find(key);
    if (old == before.end() || !(old->second == entry)) out.Written[key] = entry.Bytes;
  }
  for (const auto& [key, entry] : before)
    if (after.count(key) == 0) out.Written[key] = "";
  return out;
}

// The expected files of a case: files/<DRIVE>/<NAME>.
inline std::map<std::pair<char, std::string>, std::string> ExpectedFiles(const GoldenCase& c) {
  std::map<std::pair<char, std::string>, std::string> files;
  std::error_code ec;
  for (const auto& drive : std::filesystem::directory_iterator(c.Folder / "files", ec)) {
    const std::string letter = drive.path().filename().string();
    if (!drive.is_directory() || letter.size() != 1) continue;
    for (const auto& file : std::filesystem::directory_iterator(drive.path()))
      files[{letter[0], file.path().filename().string()}] = ReadWholeFile(file.path());
  }
  return files;
}

// Writes what the program produced as the case's expected output.
inline void UpdateGoldenCase(const GoldenCase& c, const GoldenOutput& out) {
  WriteWholeFile(c.Folder / "printer.txt", out.Printer);
  WriteWholeFile(c.Folder / "notices.txt", out.Notices);
  std::error_code ec;
  std::filesystem::remove_all(c.Folder / "files", ec);
  for (const auto& [key, bytes] : out.Written)
    WriteWholeFile(c.Folder / "files" / std::string(1, key.first) / key.second, bytes);
}

// A line of text for a report: control characters shown as \f, \xNN.
inline std::string Visible(const std::string& text) {
  std::string shown;
  for (unsigned char ch : text) {
    if (ch == '\f') {
      shown += "\\f";
    } else if (ch < 32 || ch >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", ch);
      shown += hex;
    } else {
      shown += static_cast<char>(ch);
    }
  }
  return shown;
}

// The first line where two texts differ, reported with its number; empty
// when they are the same.
inline std::string FirstDifferentLine(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int n = 1;; ++n) {
    const bool eMore = static_cast<bool>(std::getline(e, el));
    const bool aMore = static_cast<bool>(std::getline(a, al));
    if (!eMore && !aMore) return "the texts differ only in their last line end";
    if (!eMore) return "line " + std::to_string(n) + ": expected the end of the text, got\n  \"" + Visible(al) + "\"";
    if (!aMore) return "line " + std::to_string(n) + ": expected\n  \"" + Visible(el) + "\"\nbut the text ended";
    if (el != al) {
      size_t col = 0;
      while (col < el.size() && col < al.size() && el[col] == al[col]) ++col;
      return "line " + std::to_string(n) + ", column " + std::to_string(col + 1) + ":\n  expected \"" + Visible(el) +
             "\"\n  actual   \"" + Visible(al) + "\"";
    }
  }
}

// The first byte where two files differ, with its record of 67 bytes.
inline std::string FirstDifferentByte(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const size_t record = at / 67;
  auto slice = [&](const std::string& bytes) {
    return record * 67 < bytes.size() ? Visible(bytes.substr(record * 67, 67)) : std::string("(none)");
  };
  return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
         "; first difference at byte " + std::to_string(at) + ", record " + std::to_string(record + 1) + " (byte " +
         std::to_string(at % 67) + "):\n  expected \"" + slice(expected) + "\"\n  actual   \"" + slice(actual) + "\"";
}

// A figure worked out by hand in a case's README: a table row
//   | B:MTX1040.M84 | 64 | 25,522.00 | ... |
// names a file written, a record (a line of the form) and its amount; the
// record may end in /2 (the packed second amount, characters 52 to 59) or
// /A, /B, /C (the three property columns of characters 36 to 59).
struct HandFigure {
  char Drive = 'A';
  std::string File;
  int Record = 0;
  char Column = 0;  // 0 the amount, '2', 'A', 'B' or 'C'
  double Amount = 0;
  std::string Row;
};

inline std::vector<HandFigure> ReadHandFigures(const std::string& readme) {
  std::vector<HandFigure> figures;
  std::istringstream in(readme);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line[0] != '|') continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    std::string cell;
    while (std::getline(row, cell, '|')) {
      const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (cells.size() < 3 || cells[0].size() < 4 || cells[0][1] != ':') continue;
    HandFigure f;
    f.Drive = cells[0][0];
    f.File = cells[0].substr(2);
    std::string record = cells[1];
    const size_t slash = record.find('/');
    if (slash != std::string::npos) {
      f.Column = record[slash + 1];
      record.erase(slash);
    }
    if (record.empty() || !std::all_of(record.begin(), record.end(), ::isdigit)) continue;
    f.Record = std::stoi(record);
    std::string amount;
    for (char ch : cells[2])
      if (ch != ',') amount += ch;
    bool negative = false;
    if (!amount.empty() && amount.back() == '-') {
      negative = true;
      amount.pop_back();
    }
    f.Amount = std::stod(amount) * (negative ? -1 : 1);
    f.Row = line;
    figures.push_back(f);
  }
  return figures;
}

// The amount a file holds for a hand figure, to the cent.
inline double FigureInFile(const HandFigure& f, const std::string& bytes) {
  const size_t at = static_cast<size_t>(f.Record - 1) * 67;
  if (at + 67 > bytes.size()) throw std::runtime_error("no record " + std::to_string(f.Record));
  size_t offset = 59;
  switch (f.Column) {
    case '2':
    case 'C':
      offset = 51;
      break;
    case 'A':
      offset = 35;
      break;
    case 'B':
      offset = 43;
      break;
    default:
      break;
  }
  const std::string field = bytes.substr(at + offset, 8);
  if (field == std::string(8, ' ')) return 0;
  return std::round(DecodeNumber(field) * 100) / 100;
}

// The first run of a case's keys without its listings: the figures entered
// and every form written, as they stand before any listing.
inline std::string EntryKeys(const GoldenCase& c) {
  std::istringstream in(ReadWholeFile(c.Folder / "keys"));
  std::string kept, line;
  while (std::getline(in, line)) {
    if (line.rfind("@restart", 0) == 0) break;
    const size_t first = line.find_first_not_of(" \t");
    const bool listing = first != std::string::npos && line.size() > first + 2 && line[first] == 'p' &&
                         (line[first + 1] == 'd' || line[first + 1] == 'p') &&
                         std::isdigit(static_cast<unsigned char>(line[first + 2]));
    if (!listing) kept += line + "\n";
  }
  return ParseKeys(kept).front();
}

}  // namespace qb::testing
