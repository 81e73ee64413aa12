// The rate schedules source: parses the four schedules of data/QB-TXTBL.rates
// and merges them into the 52 bracket records and the end record of the
// tax-table file.
#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/tax_table.h"
#include "platform/run_error.h"
#include "store/number_layout.h"
#include "tools/generator.h"

namespace qb::gen {

namespace {

// Amounts are kept in whole cents while parsing and checking, so that the
// schedules' own figures are compared exactly.
using Cents = int64_t;
constexpr Cents kNoUpperBound = -1;
// Large enough for any income of the program, small enough that products
// with a rate stay far inside 64 bits.
constexpr Cents kMaxCents = 100'000'000'000;  // 1,000,000,000.00

struct Bracket {
  Cents Over = 0;
  Cents NotOver = kNoUpperBound;
  Cents BaseTax = 0;
  int Rate = 0;
  int Line = 0;
};

struct Schedule {
  int Line = 0;  // of its "column" line; 0 while not given
  std::vector<Bracket> Rows;
};

std::string Where(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

std::string ShowCents(Cents c) {
  std::string whole = std::to_string(c / 100);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  Cents cents = c % 100;
  if (cents == 0) return grouped;
  return grouped + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

// "12,345.67", "2,300", "115.50": digits with optional thousands commas
// (groups of three) and up to two decimals.
bool ParseAmount(const std::string& field, Cents* out) {
  size_t dot = field.find('.');
  std::string whole = field.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : field.substr(dot + 1);
  if (whole.empty() || (dot != std::string::npos && (frac.empty() || frac.size() > 2))) return false;
  std::string digits;
  size_t comma = whole.find(',');
  if (comma != std::string::npos) {
    // Every comma must be followed by exactly three digits, the first group
    // being 1 to 3 digits long.
    if (comma == 0 || comma > 3) return false;
    for (size_t i = comma; i < whole.size(); i += 4)
      if (whole[i] != ',' || i + 4 > whole.size()) return false;
  }
  for (char ch : whole) {
    if (ch == ',') continue;
    if (ch < '0' || ch > '9') return false;
    digits += ch;
  }
  for (char ch : frac)
    if (ch < '0' || ch > '9') return false;
  if (digits.size() > 10) return false;
  Cents value = std::stoll(digits) * 100;
  if (frac.size() == 1) value += (frac[0] - '0') * 10;
  if (frac.size() == 2) value += (frac[0] - '0') * 10 + (frac[1] - '0');
  if (value > kMaxCents) return false;
  *out = value;
  return true;
}

bool ParseRate(const std::string& field, int* out) {
  if (field.empty() || field.size() > 3) return false;
  for (char ch : field)
    if (ch < '0' || ch > '9') return false;
  int rate = std::stoi(field);
  if (rate > 100) return false;
  *out = rate;
  return true;
}

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  std::string f;
  while (in >> f) fields.push_back(f);
  return fields;
}

// Reads the schedules of the four columns; checks each row as it comes.
bool ParseSchedules(const std::string& path, const std::string& text, Schedule (&schedules)[kTaxColumns + 1],
                    std::string* error) {
  int current = 0;
  int lineNo = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::vector<std::string> f = Fields(line);
    if (f.empty()) continue;

    if (f[0] == "column") {
      if (f.size() < 2 || f[1].size() != 1 || f[1][0] < '1' || f[1][0] > '0' + kTaxColumns) {
        *error = Where(path, lineNo) + "\"column\" needs a tax column 1 to 4";
        return false;
      }
      current = f[1][0] - '0';
      if (schedules[current].Line != 0) {
        *error = Where(path, lineNo) + "tax column " + f[1] + " already given at line " +
                 std::to_string(schedules[current].Line);
        return false;
      }
      schedules[current].Line = lineNo;
      continue;
    }

    if (current == 0) {
      *error = Where(path, lineNo) + "bracket row before the first \"column\" line";
      return false;
    }
    if (f.size() != 4) {
      *error = Where(path, lineNo) + "a bracket row has 4 fields (over, not over, base tax, rate), not " +
               std::to_string(f.size());
      return false;
    }
    Bracket row;
    row.Line = lineNo;
    if (!ParseAmount(f[0], &row.Over)) {
      *error = Where(path, lineNo) + "bad amount \"" + f[0] + "\" for over";
      return false;
    }
    if (f[1] != "-" && !ParseAmount(f[1], &row.NotOver)) {
      *error = Where(path, lineNo) + "bad amount \"" + f[1] + "\" for not over";
      return false;
    }
    if (!ParseAmount(f[2], &row.BaseTax)) {
      *error = Where(path, lineNo) + "bad amount \"" + f[2] + "\" for base tax";
      return false;
    }
    if (!ParseRate(f[3], &row.Rate)) {
      *error = Where(path, lineNo) + "bad rate \"" + f[3] + "\": whole per cent, 0 to 100";
      return false;
    }

    std::vector<Bracket>& rows = schedules[current].Rows;
    if (rows.empty()) {
      if (row.Over != 0 || row.BaseTax != 0) {
        *error = Where(path, lineNo) + "the first bracket starts at 0 with base tax 0";
        return false;
      }
    } else {
      const Bracket& prev = rows.back();
      if (prev.NotOver == kNoUpperBound) {
        *error = Where(path, lineNo) + "bracket after the top bracket of line " + std::to_string(prev.Line);
        return false;
      }
      if (row.Over != prev.NotOver) {
        *error = Where(path, lineNo) + "over " + ShowCents(row.Over) + " does not continue from not over " +
                 ShowCents(prev.NotOver) + " of line " + std::to_string(prev.Line);
        return false;
      }
      Cents product = (row.Over - prev.Over) * prev.Rate;
      if (product % 100 != 0 || row.BaseTax != prev.BaseTax + product / 100) {
        *error = Where(path, lineNo) + "base tax " + ShowCents(row.BaseTax) + " does not follow from line " +
                 std::to_string(prev.Line) + " (" + ShowCents(prev.BaseTax) + " + " + ShowCents(row.Over - prev.Over) +
                 " at " + std::to_string(prev.Rate) + "%)";
        return false;
      }
    }
    if (row.NotOver != kNoUpperBound && row.NotOver <= row.Over) {
      *error = Where(path, lineNo) + "not over " + ShowCents(row.NotOver) + " is not above over " + ShowCents(row.Over);
      return false;
    }
    rows.push_back(row);
  }

  for (int c = 1; c <= kTaxColumns; ++c) {
    const Schedule& s = schedules[c];
    if (s.Rows.empty()) {
      *error = path + ": no schedule for tax column " + std::to_string(c);
      return false;
    }
    if (s.Rows.back().NotOver != kNoUpperBound) {
      *error = Where(path, s.Rows.back().Line) + "the top bracket of tax column " + std::to_string(c) +
               " has no upper bound: \"-\" for not over";
      return false;
    }
  }
  return true;
}

// Adds bounds inside the widest stretches until there are 52: each at the
// multiple of 1,000 dollars nearest the middle of the widest stretch
// between two bounds (the first such stretch when several are as wide).
bool FillBounds(std::vector<Cents>* bounds, const std::string& path, std::string* error) {
  constexpr Cents kStep = 100'000;  // 1,000 dollars
  while (static_cast<int>(bounds->size()) < kTaxBracketSlots) {
    if (bounds->size() < 2) {
      *error = path + ": too few bounds to fill the table's " + std::to_string(kTaxBracketSlots) + " brackets";
      return false;
    }
    size_t widest = 0;
    for (size_t k = 1; k + 1 < bounds->size(); ++k)
      if ((*bounds)[k + 1] - (*bounds)[k] > (*bounds)[widest + 1] - (*bounds)[widest]) widest = k;
    Cents low = (*bounds)[widest], high = (*bounds)[widest + 1];
    Cents split = ((low + high) / 2 + kStep / 2) / kStep * kStep;
    if (split <= low || split >= high) {
      *error =
          path + ": no room for another bound of whole thousands between " + ShowCents(low) + " and " + ShowCents(high);
      return false;
    }
    bounds->insert(bounds->begin() + static_cast<std::ptrdiff_t>(widest + 1), split);
  }
  return true;
}

}  // namespace

bool CompileTaxSource(const std::string& path, const std::string& text, std::vector<GeneratedFile>* out,
                      std::string* error) {
  Schedule schedules[kTaxColumns + 1];
  if (!ParseSchedules(path, text, schedules, error)) return false;

  // The merged list: every schedule's lower bounds, once each, ascending.
  std::set<Cents> merged;
  for (int c = 1; c <= kTaxColumns; ++c)
    for (const Bracket& b : schedules[c].Rows) merged.insert(b.Over);
  std::vector<Cents> bounds(merged.begin(), merged.end());
  if (static_cast<int>(bounds.size()) > kTaxBracketSlots) {
    *error = path + ": the schedules have " + std::to_string(bounds.size()) + " distinct bounds, more than the " +
             std::to_string(kTaxBracketSlots) + " brackets of the table";
    return false;
  }
  if (!FillBounds(&bounds, path, error)) return false;

  // The lookup starts its search at slot floor(income / 1000) for incomes
  // from 3,000 to 30,000, so each slot from 2 to 29 must start no higher
  // than 1,000 dollars times (slot + 1).
  for (int j = 2; j <= 29; ++j) {
    Cents limit = static_cast<Cents>(1000) * (j + 1) * 100;
    if (bounds[j - 1] > limit) {
      *error = path + ": slot " + std::to_string(j) + " starts at " + ShowCents(bounds[j - 1]) + ", above " +
               ShowCents(limit) + ": the lookup would start past it";
      return false;
    }
  }
  for (Cents b : bounds)
    if (b == static_cast<Cents>(kTaxTableEndBound) * 100) {
      *error = path + ": a bound of 999 would end the table early";
      return false;
    }

  std::string bytes;
  try {
    for (int j = 1; j <= kTaxBracketSlots; ++j) {
      Cents bound = bounds[j - 1];
      std::string bases, rates;
      for (int c = 1; c <= kTaxColumns; ++c) {
        const std::vector<Bracket>& rows = schedules[c].Rows;
        // The column's own bracket for this stretch: the last one starting
        // at or below the bound.
        const Bracket* own = &rows.front();
        for (const Bracket& b : rows)
          if (b.Over <= bound) own = &b;
        double base = static_cast<double>(own->BaseTax) / 100;
        if (own->Over != bound) {
          // A bound inside the schedule's bracket: the base tax is the
          // schedule's tax at the bound as the lookup computes it, with the
          // single-precision rate factor and not rounded, so that splitting
          // the bracket there changes no tax at any income.
          base += static_cast<double>(bound - own->Over) / 100 * RateFactor(static_cast<int16_t>(own->Rate));
        }
        bases += EncodeNumber(base);
        rates += EncodeWord(static_cast<int16_t>(own->Rate));
      }
      bytes += EncodeNumber(static_cast<double>(bound) / 100) + bases + rates;
    }
    std::string end = EncodeNumber(kTaxTableEndBound);
    end.resize(kTaxRecordSize, '\0');
    bytes += end;
  } catch (const RunError& e) {
    *error = path + ": an amount does not fit the number layout (" + e.what() + ")";
    return false;
  }
  out->push_back({kTaxTableFileName, bytes});
  return true;
}

}  // namespace qb::gen
