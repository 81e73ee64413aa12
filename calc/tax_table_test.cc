// Tests of the tax table: the supplied table against the four 1984 rate
// schedules, the lookup's start slot, 50-dollar step and rounding, the load
// of short and long files, and the start-up step with a missing file.
#include "calc/tax_table.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/headless_console.h"
#include "platform/run_error.h"
#include "shell/run_state.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/scripted_disk.h"
#include "tools/generator.h"

namespace qb {
namespace {

// The four schedules as published, typed here apart from the generator's
// source so that a slip in either shows: lower bound, base tax in cents,
// rate in per cent.
struct ScheduleRow {
  int64_t Over;
  int64_t BaseCents;
  int Rate;
};

const std::vector<ScheduleRow> kSchedules[kTaxColumns + 1] = {
    {},
    // Schedule X, single.
    {{0, 0, 0},
     {2300, 0, 11},
     {3400, 12100, 12},
     {4400, 24100, 14},
     {6500, 53500, 15},
     {8500, 83500, 16},
     {10800, 120300, 18},
     {12900, 158100, 20},
     {15000, 200100, 23},
     {18200, 273700, 26},
     {23500, 411500, 30},
     {28800, 570500, 34},
     {34100, 750700, 38},
     {41500, 1031900, 42},
     {55300, 1611500, 48},
     {81800, 2883500, 50}},
    // Schedule Y, joint return and qualifying widow(er).
    {{0, 0, 0},
     {3400, 0, 11},
     {5500, 23100, 12},
     {7600, 48300, 14},
     {11900, 108500, 16},
     {16000, 174100, 18},
     {20200, 249700, 22},
     {24600, 346500, 25},
     {29900, 479000, 28},
     {35200, 627400, 33},
     {45800, 977200, 38},
     {60000, 1516800, 42},
     {85600, 2592000, 45},
     {109400, 3663000, 49},
     {162400, 6260000, 50}},
    // Schedule Y, separate return.
    {{0, 0, 0},
     {1700, 0, 11},
     {2750, 11550, 12},
     {3800, 24150, 14},
     {5950, 54250, 16},
     {8000, 87050, 18},
     {10100, 124850, 22},
     {12300, 173250, 25},
     {14950, 239500, 28},
     {17600, 313700, 33},
     {22900, 488600, 38},
     {30000, 758400, 42},
     {42800, 1296000, 45},
     {54700, 1831500, 49},
     {81200, 3130000, 50}},
    // Schedule Z, head of household.
    {{0, 0, 0},
     {2300, 0, 11},
     {4400, 23100, 12},
     {6500, 48300, 14},
     {8700, 79100, 17},
     {11800, 131800, 18},
     {15000, 189400, 20},
     {18200, 253400, 24},
     {23500, 380600, 28},
     {28800, 529000, 32},
     {34100, 698600, 35},
     {44700, 1069600, 42},
     {60600, 1737400, 45},
     {81800, 2691400, 48},
     {108300, 3963400, 50}},
};

std::string ReadSource() {
  std::ifstream in(std::string(QB_SOURCE_DIR) + "/data/QB-TXTBL.rates", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tax-table file as the build generates it from data/QB-TXTBL.rates.
std::string GeneratedTable() {
  std::vector<gen::GeneratedFile> files;
  std::string error;
  EXPECT_TRUE(gen::CompileTaxSource("data/QB-TXTBL.rates", ReadSource(), &files, &error)) << error;
  return files.size() == 1 ? files[0].Bytes : std::string();
}

// The lower end of the 50-dollar step that holds an income.
double StepOf(double y) {
  double h = std::floor(y / 100) * 100;
  return y - h < 50 ? h : h + 50;
}

const ScheduleRow* OwnRow(int column, double step) {
  const ScheduleRow* own = nullptr;
  for (const ScheduleRow& r : kSchedules[column])
    if (static_cast<double>(r.Over) <= step) own = &r;
  return own;
}

// The tax that a table holding only the schedule's own brackets would give:
// the same step, factor and rounding as the lookup.
double ScheduleTax(int column, double income) {
  double y = StepOf(income);
  const ScheduleRow* own = OwnRow(column, y);
  if (own == nullptr) return 0;
  double t = static_cast<double>(own->BaseCents) / 100 +
             (y - static_cast<double>(own->Over)) * RateFactor(static_cast<int16_t>(own->Rate));
  t = std::trunc(t + 0.5);
  return t < 0 ? 0 : t;
}

// The schedule's tax of the step in exact decimal arithmetic, in dollars.
double ExactScheduleTax(int column, double income) {
  double y = StepOf(income);
  const ScheduleRow* own = OwnRow(column, y);
  if (own == nullptr) return 0;
  int64_t cents = own->BaseCents + (static_cast<int64_t>(y) - own->Over) * own->Rate;
  return static_cast<double>(cents) / 100;
}

// The slot a search from slot 1 finds for an income.
int SlotFromOne(double income) {
  double y = StepOf(income);
  int i = 1;
  while (i <= kTaxBracketSlots && TaxTable.LowerBound[i] <= y) ++i;
  return i - 1;
}

std::string Record(double bound, std::array<double, 4> base, std::array<int16_t, 4> rate) {
  std::string r = EncodeNumber(bound);
  for (double b : base) r += EncodeNumber(b);
  for (int16_t p : rate) r += EncodeWord(p);
  return r;
}

class TaxTableTest : public ::testing::Test {
 protected:
  void LoadSupplied() {
    std::string bytes = GeneratedTable();
    ASSERT_EQ(bytes.size(), static_cast<size_t>(53 * kTaxRecordSize));
    LoadTaxTableFromBytes(bytes);
  }

  // A table whose slot j starts at bounds[j - 1] and whose column 1 has the
  // slot number as its base tax and rate 0, so that the tax tells the slot.
  static void ProbeTable(const std::vector<double>& bounds) {
    ResetTaxTable();
    for (size_t k = 0; k < bounds.size(); ++k) {
      TaxTable.LowerBound[k + 1] = bounds[k];
      TaxTable.BaseTax[1][k + 1] = static_cast<double>(k + 1);
    }
  }

 private:
  const RunScope run_;
};

TEST_F(TaxTableTest, RateFactorIsSinglePrecision) {
  EXPECT_EQ(RateFactor(11), 0.10999999940395355);
  EXPECT_EQ(RateFactor(15), 0.14999999105930328);
  EXPECT_EQ(RateFactor(20), 0.19999998807907104);
  EXPECT_EQ(RateFactor(50), 0.5);
  EXPECT_EQ(RateFactor(0), 0.0);
}

TEST_F(TaxTableTest, SuppliedFileMergesTheFourSchedules) {
  LoadSupplied();
  EXPECT_EQ(TaxTable.LowerBound[53], 999);
  EXPECT_EQ(TaxTable.LowerBound[1], 0);

  std::set<double> scheduleBounds;
  for (int c = 1; c <= kTaxColumns; ++c)
    for (const ScheduleRow& r : kSchedules[c]) scheduleBounds.insert(static_cast<double>(r.Over));
  ASSERT_EQ(scheduleBounds.size(), 48u);

  std::set<double> tableBounds;
  for (int j = 1; j <= kTaxBracketSlots; ++j) {
    if (j > 1) {
      EXPECT_LT(TaxTable.LowerBound[j - 1], TaxTable.LowerBound[j]) << "slot " << j;
    }
    tableBounds.insert(TaxTable.LowerBound[j]);
    // Each column carries its own schedule's rate for the stretch, and at
    // the schedule's own bounds its base tax as published.
    for (int c = 1; c <= kTaxColumns; ++c) {
      const ScheduleRow* own = OwnRow(c, TaxTable.LowerBound[j]);
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(TaxTable.RatePercent[c][j], own->Rate) << "slot " << j << " column " << c;
      if (static_cast<double>(own->Over) == TaxTable.LowerBound[j]) {
        EXPECT_EQ(TaxTable.BaseTax[c][j], static_cast<double>(own->BaseCents) / 100) << "slot " << j << " column " << c;
      }
    }
  }
  for (double b : scheduleBounds) EXPECT_TRUE(tableBounds.count(b)) << "bound " << b << " missing";
  EXPECT_EQ(tableBounds.size(), 52u);

  // The content rule that lets the search start at floor(income / 1000).
  for (int j = 2; j <= 29; ++j) EXPECT_LE(TaxTable.LowerBound[j], 1000.0 * (j + 1)) << "slot " << j;
}

TEST_F(TaxTableTest, EmbeddedFileIsTheGeneratedOne) {
  std::string generated = GeneratedTable();
  bool found = false;
  for (size_t i = 0; i < kSuppliedFileCount; ++i) {
    const SuppliedFile& f = kSuppliedFiles[i];
    if (f.Name == nullptr || std::string(f.Name) != kTaxTableFileName) continue;
    found = true;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.Data), f.Size), generated);
  }
  EXPECT_TRUE(found);
}

// Every column's tax from the merged table equals the tax of its own
// schedule, at every bound, a dollar and a cent on each side of it, and at
// every 50-dollar step up to 250,000.
TEST_F(TaxTableTest, SuppliedTableGivesEachSchedulesTax) {
  LoadSupplied();
  std::vector<double> incomes;
  for (int j = 1; j <= kTaxBracketSlots; ++j) {
    double b = TaxTable.LowerBound[j];
    for (double d : {-1.0, -0.01, 0.0, 0.01, 1.0, 49.99, 50.0}) incomes.push_back(b + d);
  }
  for (int step = -4; step <= 250000 / 50; ++step) {
    double y = 50.0 * step;
    for (double d : {0.0, 0.01, 25.0, 49.99}) incomes.push_back(y + d);
  }

  int failures = 0;
  std::string shown;
  for (double y : incomes) {
    std::array<double, kTaxColumns + 1> tax = ComputeTaxFromTable(y);
    for (int c = 1; c <= kTaxColumns; ++c) {
      double want = ScheduleTax(c, y);
      bool near = std::fabs(tax[c] - ExactScheduleTax(c, y)) <= 0.5 + 1e-9;
      if (tax[c] != want || !near) {
        if (++failures <= 10) {
          char line[160];
          std::snprintf(line, sizeof line, "income %.2f column %d: table %.0f, schedule %.0f, exact %.2f\n", y, c,
                        tax[c], want, ExactScheduleTax(c, y));
          shown += line;
        }
      }
    }
  }
  EXPECT_EQ(failures, 0) << shown;
}

struct TaxCase {
  double income;
  int column;
  double tax;
};

TEST_F(TaxTableTest, SuppliedTableCases) {
  LoadSupplied();
  const TaxCase cases[] = {
      {6500, 1, 535},       // at a bound: the base tax, no rate part
      {6550, 1, 542},       // 535 + 50 x 15% acts as 7.4999995: + 7, not + 8
      {6599.99, 1, 542},    // same step
      {2750, 3, 116},       // 115.50 at the bound: half a dollar rounds up
      {2750, 1, 49},        // 450 x 11% acts as 49.4999997 in single's own bracket
      {12900, 1, 1581},     // bound of Schedule X
      {12349.99, 2, 1149},  // step 12,300: 1,085 + 400 x 16%
      {100000, 2, 32400},   // 25,920 + 14,400 x 45%
      {250000, 1, 112935},  // top bracket, rate 50 exact
      // Taxable incomes a millionth below the cent they are shown as, as
      // the single-precision factors leave them: taxed as shown.
      {41549.9999358, 2, 8369},   // 6,274 + 6,350 x 33%
      {69999.9999553, 2, 19368},  // 15,168 + 10,000 x 42%
      {0, 1, 0},
      {-0.01, 1, 0},
  };
  for (const TaxCase& c : cases)
    EXPECT_EQ(ComputeTaxFromTable(c.income)[c.column], c.tax) << c.income << " column " << c.column;
  for (double y : {-0.01, -50.0, -100000.0}) {
    std::array<double, kTaxColumns + 1> tax = ComputeTaxFromTable(y);
    for (int c = 1; c <= kTaxColumns; ++c) EXPECT_EQ(tax[c], 0) << y;
  }
}

// Around the incomes where the start slot changes, the search finds the
// slot a search from slot 1 finds.
TEST_F(TaxTableTest, StartSlotFindsTheSameBracketAsSlotOne) {
  LoadSupplied();
  std::vector<double> incomes = {2999.99, 3000, 30000, 30000.01};
  for (int k = 3; k <= 31; ++k)
    for (double d : {-0.01, 0.0, 49.99, 50.0}) incomes.push_back(1000.0 * k + d);
  for (double y : incomes) {
    int i = SlotFromOne(y);
    ASSERT_GE(i, 1);
    std::array<double, kTaxColumns + 1> tax = ComputeTaxFromTable(y);
    for (int c = 1; c <= kTaxColumns; ++c) {
      double t = std::trunc(TaxTable.BaseTax[c][i] +
                            (StepOf(y) - TaxTable.LowerBound[i]) * RateFactor(TaxTable.RatePercent[c][i]) + 0.5);
      EXPECT_EQ(tax[c], t) << y << " column " << c;
    }
  }
}

// A table that breaks the density rule shows where the search starts: the
// slot just below floor(income / 1000) from 3,000 to 30,000, slot 29 above.
TEST_F(TaxTableTest, SearchStartsAtTheSlotOfTheThousands) {
  std::vector<double> bounds = {0};
  for (int j = 2; j <= kTaxBracketSlots; ++j) bounds.push_back(1000.0 * (j + 1) + 500);
  ProbeTable(bounds);
  const struct {
    double income;
    double slot;
  } cases[] = {
      {2999.99, 1},    // start 1: slot 2 starts at 3,500
      {3000, 2},       // start 3, which starts above: one back
      {3999.99, 2},    // start 3
      {4000, 3},       // start 4
      {29999.99, 28},  // start 29
      {30000, 29},     // start 30
      {30000.01, 29},  // start 30
      {45000, 43},     // start 30, then up to the last bound not above 45,000
      {1e6, 52},       // above every bound: slot 52
  };
  for (const auto& c : cases) EXPECT_EQ(ComputeTaxFromTable(c.income)[1], c.slot) << c.income;
}

// Brackets from 0 at 100 per cent: the tax is the step the income is
// taxed on. Then the rounding of the rate part and the floor of 0.
TEST_F(TaxTableTest, StepAndRounding) {
  ResetTaxTable();
  // Every slot from 0, so that any start slot ends at slot 52.
  for (int j = 1; j <= kTaxBracketSlots; ++j) TaxTable.RatePercent[1][j] = 100;  // acts as exactly 1
  const TaxCase steps[] = {
      {12349.99, 1, 12300},
      {12350, 1, 12350},
      {12399.99, 1, 12350},
      {12400, 1, 12400},
      {49.99, 1, 0},
      {50, 1, 50},
      {0, 1, 0},
      {-0.01, 1, 0},
      // The income as shown, to the cent: 12,349.995 is shown as 12,350.00
      // and taxed at that step, 12,349.994 as 12,349.99.
      {12349.995, 1, 12350},
      {12349.994, 1, 12300},
      {12399.9999358, 1, 12400},
      {-0.004, 1, 0},
  };
  for (const TaxCase& c : steps) EXPECT_EQ(ComputeTaxFromTable(c.income)[1], c.tax) << c.income;

  ResetTaxTable();
  TaxTable.LowerBound[2] = 1000;
  for (int j = 3; j <= kTaxBracketSlots; ++j) TaxTable.LowerBound[j] = 1e9;
  TaxTable.BaseTax[1][2] = 100;
  TaxTable.RatePercent[1][2] = 15;
  TaxTable.BaseTax[2][2] = 100.5;  // half a dollar rounds up
  TaxTable.BaseTax[3][2] = -40;    // a negative tax is 0
  TaxTable.RatePercent[3][2] = 50;
  TaxTable.BaseTax[4][2] = -40;
  TaxTable.RatePercent[4][2] = 100;
  std::array<double, kTaxColumns + 1> at1050 = ComputeTaxFromTable(1050);
  EXPECT_EQ(at1050[1], 107);  // 7.4999995 rounds down
  EXPECT_EQ(at1050[2], 101);
  EXPECT_EQ(at1050[3], 0);   // -40 + 25
  EXPECT_EQ(at1050[4], 10);  // -40 + 50
  std::array<double, kTaxColumns + 1> at1100 = ComputeTaxFromTable(1100);
  EXPECT_EQ(at1100[1], 115);  // 100 x 15% acts as 14.999999: rounds to 15
  EXPECT_EQ(at1100[3], 10);
}

TEST_F(TaxTableTest, LoadStopsAtTheEndRecord) {
  std::string bytes;
  for (int r = 1; r <= 52; ++r) bytes += Record(100.0 * r, {1, 2, 3, 4}, {11, 12, 13, 14});
  bytes += Record(999, {0, 0, 0, 0}, {0, 0, 0, 0});
  bytes += Record(5000, {77, 77, 77, 77}, {7, 7, 7, 7});  // record 54: never read
  LoadTaxTableFromBytes(bytes);
  EXPECT_EQ(TaxTable.LowerBound[52], 5200);
  EXPECT_EQ(TaxTable.BaseTax[4][52], 4);
  EXPECT_EQ(TaxTable.RatePercent[2][52], 12);
  EXPECT_EQ(TaxTable.LowerBound[53], 999);
  EXPECT_EQ(TaxTable.LowerBound[54], 0);
  EXPECT_EQ(TaxTable.BaseTax[1][54], 0);
  EXPECT_EQ(TaxTable.RatePercent[1][54], 0);
}

TEST_F(TaxTableTest, LoadOfShortLongAndDamagedFiles) {
  // No end record: 55 records are read, the rest not.
  std::string longFile;
  for (int r = 1; r <= 60; ++r) longFile += Record(100.0 * r, {1, 1, 1, 1}, {1, 1, 1, 1});
  LoadTaxTableFromBytes(longFile);
  EXPECT_EQ(TaxTable.LowerBound[55], 5500);

  // An earlier load leaves nothing behind; an end record at 10 leaves the
  // slots after it at 0.
  std::string shortFile;
  for (int r = 1; r <= 9; ++r) shortFile += Record(100.0 * r, {5, 5, 5, 5}, {20, 20, 20, 20});
  shortFile += Record(999, {0, 0, 0, 0}, {0, 0, 0, 0});
  LoadTaxTableFromBytes(shortFile);
  EXPECT_EQ(TaxTable.LowerBound[9], 900);
  EXPECT_EQ(TaxTable.LowerBound[10], 999);
  EXPECT_EQ(TaxTable.LowerBound[11], 0);
  EXPECT_EQ(TaxTable.LowerBound[55], 0);
  EXPECT_EQ(TaxTable.BaseTax[1][11], 0);

  // A file cut inside record 3: the rest of that record reads as zeros.
  std::string cut = Record(0, {0, 0, 0, 0}, {0, 0, 0, 0}) + Record(100, {1, 2, 3, 4}, {5, 6, 7, 8});
  cut += Record(200, {9, 9, 9, 9}, {10, 10, 10, 10}).substr(0, 12);
  LoadTaxTableFromBytes(cut);
  EXPECT_EQ(TaxTable.LowerBound[2], 100);
  EXPECT_EQ(TaxTable.RatePercent[4][2], 8);
  EXPECT_EQ(TaxTable.LowerBound[3], 200);
  EXPECT_EQ(TaxTable.BaseTax[1][3], 0);
  EXPECT_EQ(TaxTable.RatePercent[1][3], 0);

  // Empty and garbage files load without fault and give some tax.
  LoadTaxTableFromBytes("");
  EXPECT_EQ(ComputeTaxFromTable(12345)[1], 0);
  LoadTaxTableFromBytes(std::string(55 * kTaxRecordSize + 7, '\xff'));
  for (double y : {-1e6, 0.0, 5000.0, 50000.0, 1e6}) {
    std::array<double, kTaxColumns + 1> tax = ComputeTaxFromTable(y);
    for (int c = 1; c <= kTaxColumns; ++c) EXPECT_FALSE(std::isnan(tax[c]));
  }
}

// A record of a table's bytes with one field replaced.
std::string Patched(std::string bytes, int record, size_t offset, const std::string& field) {
  bytes.replace(static_cast<size_t>(record - 1) * kTaxRecordSize + offset, field.size(), field);
  return bytes;
}

// Files that are not a sound table are refused, whatever their damage;
// the supplied table, also with a record after its end record, is taken.
TEST_F(TaxTableTest, LoadTellsASoundTableFromADamagedOne) {
  const std::string good = GeneratedTable();
  const std::string record5 = good.substr(4 * kTaxRecordSize, kTaxRecordSize);
  const std::string record6 = good.substr(5 * kTaxRecordSize, kTaxRecordSize);
  std::string garbage;
  uint32_t seed = 12345;
  for (int i = 0; i < 53 * kTaxRecordSize; ++i) {
    seed = seed * 1103515245u + 12345u;
    garbage += static_cast<char>(seed >> 24);
  }
  std::string noEnd = good.substr(0, 52 * kTaxRecordSize);
  for (int r = 53; r <= 55; ++r) noEnd += Record(200000.0 * r, {1e6, 1e6, 1e6, 1e6}, {50, 50, 50, 50});
  std::string swapped = good;
  swapped.replace(4 * kTaxRecordSize, kTaxRecordSize, record6);
  swapped.replace(5 * kTaxRecordSize, kTaxRecordSize, record5);
  std::string shortTable;
  for (int r = 1; r <= 9; ++r) shortTable += Record(100.0 * r, {5, 5, 5, 5}, {20, 20, 20, 20});
  shortTable += Record(999, {0, 0, 0, 0}, {0, 0, 0, 0});

  const struct {
    const char* What;
    std::string Bytes;
    bool Sound;
  } cases[] = {
      {"supplied", good, true},
      {"a record after the end record", good + Record(5, {1, 1, 1, 1}, {1, 1, 1, 1}), true},
      {"empty", "", false},
      {"truncated to 30 records", good.substr(0, 30 * kTaxRecordSize), false},
      {"cut inside the end record", good.substr(0, 53 * kTaxRecordSize - 10), false},
      {"garbage", garbage, false},
      {"oversized", good + std::string(3 * kTaxRecordSize, '\x41'), false},
      {"no end record", noEnd, false},
      {"end record at 10", shortTable, false},
      {"descending bounds", swapped, false},
      {"equal bounds", Patched(good, 6, 0, EncodeNumber(3400)), false},
      {"negative first bound", Patched(good, 1, 0, EncodeNumber(-100)), false},
      {"rate 150", Patched(good, 20, 40 + 2 * 2, EncodeWord(150)), false},
      {"rate -1", Patched(good, 20, 40, EncodeWord(-1)), false},
      {"negative base tax", Patched(good, 30, 8 + 8 * 3, EncodeNumber(-1)), false},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadTaxTableFromBytes(c.Bytes), c.Sound) << c.What;
}

// Values the number layout cannot hold, and the content rule, on a table
// in memory: bound j at 1000 x j, slot 29 at 30,000 (the most it may be).
TEST_F(TaxTableTest, SoundTableHasFiniteValuesAndKeepsTheContentRule) {
  TaxTableRecord base;
  for (int j = 2; j <= kTaxBracketSlots; ++j) base.LowerBound[j] = 1000.0 * (j <= 28 ? j : j + 1);
  base.LowerBound[29] = 30000;
  base.LowerBound[53] = kTaxTableEndBound;
  EXPECT_TRUE(TaxTableIsSound(base));

  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* What;
    void (*Damage)(TaxTableRecord&, double, double);
  } cases[] = {
      {"NaN bound", [](TaxTableRecord& t, double n, double) { t.LowerBound[52] = n; }},
      {"NaN first bound", [](TaxTableRecord& t, double n, double) { t.LowerBound[1] = n; }},
      {"infinite bound", [](TaxTableRecord& t, double, double i) { t.LowerBound[52] = i; }},
      {"NaN base tax", [](TaxTableRecord& t, double n, double) { t.BaseTax[2][10] = n; }},
      {"infinite base tax", [](TaxTableRecord& t, double, double i) { t.BaseTax[4][52] = i; }},
      {"slot 29 above 30,000", [](TaxTableRecord& t, double, double) { t.LowerBound[29] = 30000.01; }},
      {"slot 2 above 3,000", [](TaxTableRecord& t, double, double) { t.LowerBound[2] = 3000.01; }},
  };
  for (const auto& c : cases) {
    TaxTableRecord t = base;
    c.Damage(t, nan, inf);
    EXPECT_FALSE(TaxTableIsSound(t)) << c.What;
  }
}

TEST_F(TaxTableTest, ColumnOfFilingStatus) {
  const int columns[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {0, 1}, {6, 1}, {-1, 1}};
  for (const auto& c : columns) EXPECT_EQ(TaxColumnOfStatus(c[0]), c[1]) << c[0];
}

class LoadTaxTableTest : public TaxTableTest {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("taxtable-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "A");
    std::filesystem::create_directories(dir_ / "B");
    disk_.SetDrive('A', (dir_ / "A").string());
    disk_.SetDrive('B', (dir_ / "B").string());
    Devices.Screen = &console_;
    Devices.Drives = &disk_;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  HeadlessConsole console_;
  DirectoryDisk disk_;
  std::filesystem::path dir_;
};

TEST_F(LoadTaxTableTest, MissingFileIsReportedAndRefused) {
  FilesInUse.FormFileStem = "TXSCHA ";
  FilesInUse.CommonFileExtension = "M84";
  Scr().SetCursor(12, 1);
  console_.Type("{Enter}");
  EXPECT_FALSE(LoadTaxTable());
  EXPECT_EQ(RunOptions.FileStatus, "NF");
  EXPECT_FALSE(RunOptions.EscPressed);
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(Scr().RowTrimmed(12), "");
  EXPECT_EQ(Scr().RowTrimmed(13), std::string(24, ' ') + "Reading Tax Table - Please Wait");
  EXPECT_EQ(Scr().RowTrimmed(14), std::string(23, ' ') + " No file QB-TXTBL.T84 on drive A");
  EXPECT_EQ(Scr().RowText(14).substr(23, 34), " No file QB-TXTBL.T84 on drive A  ");
  EXPECT_EQ(Scr().At(14, 24).Attribute, kReverseAttribute);
  EXPECT_EQ(Scr().At(14, 56).Attribute, kReverseAttribute);
  EXPECT_EQ(FilesInUse.FormFileStem, "********");
  EXPECT_EQ(FilesInUse.CommonFileStem, "********");
  EXPECT_EQ(FilesInUse.FormFileExtension, "***");
  EXPECT_EQ(FilesInUse.CommonFileExtension, "***");
  for (int j = 1; j <= kTaxTableRecords; ++j) EXPECT_EQ(TaxTable.LowerBound[j], 0);
}

TEST_F(LoadTaxTableTest, EscAtTheReportIsKept) {
  console_.Type("{Esc}");
  EXPECT_FALSE(LoadTaxTable());
  EXPECT_TRUE(RunOptions.EscPressed);
}

TEST_F(LoadTaxTableTest, LoadsFromTheDefaultDrive) {
  // The file on drive A is not looked at when the default drive is B.
  std::string bytes = GeneratedTable();
  {
    std::ofstream out(dir_ / "B" / "QB-TXTBL.T84", std::ios::binary);
    out << bytes;
  }
  RunOptions.DefaultDrive = 'A';
  console_.Type("{Enter}");
  EXPECT_FALSE(LoadTaxTable());

  RunOptions.DefaultDrive = 'B';
  EXPECT_TRUE(LoadTaxTable());
  EXPECT_EQ(RunOptions.FileStatus, "");
  EXPECT_EQ(TaxTable.LowerBound[53], 999);
  EXPECT_EQ(ComputeTaxFromTable(6550)[1], 542);
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

// A damaged table is reported in one line that names it, and refused with
// the table left at 0, so that start-up asks for the drive again.
TEST_F(LoadTaxTableTest, DamagedFileIsReportedAndRefused) {
  {
    std::ofstream out(dir_ / "A" / "QB-TXTBL.T84", std::ios::binary);
    out << GeneratedTable().substr(0, 40 * kTaxRecordSize);
  }
  Scr().SetCursor(12, 1);
  console_.Type("{Enter}");
  EXPECT_FALSE(LoadTaxTable());
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(Scr().RowText(14).substr(22, 37), " QB-TXTBL.T84 on drive A is damaged  ");
  EXPECT_EQ(Scr().At(14, 23).Attribute, kReverseAttribute);
  EXPECT_EQ(Scr().At(14, 58).Attribute, kReverseAttribute);
  for (int j = 1; j <= kTaxTableRecords; ++j) EXPECT_EQ(TaxTable.LowerBound[j], 0);
  EXPECT_EQ(ComputeTaxFromTable(50000)[1], 0);
}

TEST_F(LoadTaxTableTest, ReadFailureIsARunError) {
  // A drive whose file is there but cannot be read.
  testing::ScriptedDisk unreadable;
  unreadable.EveryFileExists = true;
  unreadable.FailRead = errors::kDiskMediaError;
  Devices.Drives = &unreadable;
  try {
    LoadTaxTable();
    ADD_FAILURE() << "no run error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDiskMediaError);
  }
  Devices.Drives = &disk_;
}

}  // namespace
}  // namespace qb
