// The tax table: loading QB-TXTBL.T84 at start-up and the bracket lookup
// that Form 1040 and Schedule G use for their tax.
#include "calc/tax_table.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "calc/filing_status.h"
#include "console/amount.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "core/state.h"
#include "store/form_store.h"
#include "store/number_layout.h"

namespace qb {

namespace {

// Byte offsets inside a 48-byte record.
constexpr size_t kBoundOffset = 0;
constexpr size_t kBaseTaxOffset = 8;  // then 8 bytes per column
constexpr size_t kRateOffset = 40;    // then 2 bytes per column

}  // namespace

void ResetTaxTable() { TaxTable = TaxTableRecord{}; }

bool TaxTableIsSound(const TaxTableRecord& table) {
  int end = 0;
  for (int r = 1; r <= kTaxTableRecords && end == 0; ++r)
    if (table.LowerBound[r] == kTaxTableEndBound) end = r;
  // An end record before slot 53 would leave slots of the lookup at 0.
  if (end <= kTaxBracketSlots) return false;
  for (int r = 1; r < end; ++r) {
    double bound = table.LowerBound[r];
    if (!std::isfinite(bound) || bound < 0) return false;
    if (r > 1 && !(bound > table.LowerBound[r - 1])) return false;
    for (int c = 1; c <= kTaxColumns; ++c) {
      double base = table.BaseTax[c][r];
      if (!std::isfinite(base) || base < 0) return false;
      if (table.RatePercent[c][r] < 0 || table.RatePercent[c][r] > 100) return false;
    }
  }
  // The search starts at slot floor(income / 1000) from 3,000 to 30,000.
  for (int j = 2; j <= 29; ++j)
    if (table.LowerBound[j] > 1000.0 * (j + 1)) return false;
  return true;
}

bool LoadTaxTableFromBytes(const std::string& bytes) {
  ResetTaxTable();
  size_t end = 0;  // bytes up to the end of the end record
  for (int r = 1; r <= kTaxTableRecords; ++r) {
    // A record that lies wholly or partly past the end of the file reads as
    // zeros, as an unwritten record of a record file does.
    size_t start = static_cast<size_t>(r - 1) * kTaxRecordSize;
    std::string record = start < bytes.size() ? bytes.substr(start, kTaxRecordSize) : std::string();
    record.resize(kTaxRecordSize, '\0');
    std::string_view rec(record);
    TaxTable.LowerBound[r] = DecodeNumber(rec.substr(kBoundOffset, 8));
    for (int c = 1; c <= kTaxColumns; ++c) {
      TaxTable.BaseTax[c][r] = DecodeNumber(rec.substr(kBaseTaxOffset + 8 * (c - 1), 8));
      TaxTable.RatePercent[c][r] = DecodeWord(rec.substr(kRateOffset + 2 * (c - 1), 2));
    }
    if (TaxTable.LowerBound[r] == kTaxTableEndBound) {
      end = static_cast<size_t>(r) * kTaxRecordSize;
      break;
    }
  }
  // The end record must be whole in the file, and a file longer than the
  // records a load reads is not a tax table.
  return end != 0 && end <= bytes.size() && bytes.size() <= static_cast<size_t>(kTaxTableRecords) * kTaxRecordSize &&
         TaxTableIsSound(TaxTable);
}

namespace {

// One line in reverse video that names the damaged file and its drive.
void ReportDamagedTaxTable() {
  ReportInReverse(22, std::string(" ") + kTaxTableFileName + " on drive " + RunOptions.DefaultDrive + " is damaged ");
}

}  // namespace

bool LoadTaxTable() {
  ScreenEndLine();
  ScreenNewLine();
  ScreenPrintAfter(24, "Reading Tax Table - Please Wait");
  ScreenNewLine();

  FilesInUse.FormFileStem = "********";
  FilesInUse.CommonFileStem = "********";
  FilesInUse.FormFileExtension = "***";
  FilesInUse.CommonFileExtension = "***";

  std::string name = std::string(1, RunOptions.DefaultDrive) + ":" + kTaxTableFileName;
  // A failing read travels on as a run error to the caller's trap; a file
  // larger than any file of the program is no tax table.
  std::optional<std::string> bytes;
  bool tooLarge = false;
  try {
    bytes = ReadFileIfExists(name, true);
  } catch (const RunError& error) {
    if (error.Number != errors::kOutOfMemory) throw;
    tooLarge = true;
  }
  if (!bytes && !tooLarge) return false;
  if (tooLarge || !LoadTaxTableFromBytes(*bytes)) {
    // A damaged table would give wrong taxes without a word: refuse it, so
    // that start-up asks for the drive again as for a missing table.
    ResetTaxTable();
    ReportDamagedTaxTable();
    return false;
  }
  return true;
}

std::array<double, kTaxColumns + 1> ComputeTaxFromTable(double income) {
  std::array<double, kTaxColumns + 1> tax{};
  // The income as the return shows it: 41,549.9999358 is printed as
  // 41,550.00 and taxed at the step from 41,550.
  double y = ShownCents(income);

  // Where the search starts; the table's bounds are dense enough below
  // 30,000 that a start at floor(y / 1000) finds the same bracket as a start
  // at slot 1. Written so that a NaN starts at slot 1 instead of reaching an
  // int conversion.
  int start = 1;
  if (y > 30000)
    start = 30;
  else if (y >= 3000)
    start = static_cast<int>(std::floor(y / 1000));

  // The tax is computed on the lower end of the 50-dollar step.
  double hundreds = std::floor(y / 100) * 100;
  y = (y - hundreds < 50) ? hundreds : hundreds + 50;

  int i = start;
  while (i <= kTaxBracketSlots && TaxTable.LowerBound[i] <= y) ++i;
  --i;
  if (i < 1) return tax;

  for (int c = 1; c <= kTaxColumns; ++c) {
    double t = TaxTable.BaseTax[c][i] + (y - TaxTable.LowerBound[i]) * RateFactor(TaxTable.RatePercent[c][i]);
    t = std::trunc(t + 0.5);
    if (t < 0) t = 0;
    tax[c] = t;
  }
  return tax;
}

// A return without a filing status is taxed as single, so that it still
// shows a tax after the missing-status notice.
int TaxColumnOfStatus(int status) { return AmountsOf(FilingStatusOf(status)).TaxColumn; }

}  // namespace qb
