// The tax table loaded at start-up from QB-TXTBL.T84 and the one lookup that
// turns a taxable income into the tax of each of the four tax columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qb {

// Slots the lookup reads; the end record follows as record 53.
constexpr int kTaxBracketSlots = 52;
// Records a load reads at most, also when the file has no end record.
constexpr int kTaxTableRecords = 55;
constexpr int kTaxColumns = 4;
constexpr int kTaxRecordSize = 48;
// The LowerBound of the record that ends the table.
constexpr double kTaxTableEndBound = 999;
inline constexpr const char* kTaxTableFileName = "QB-TXTBL.T84";

// Slots 1 to kTaxTableRecords, columns 1 to 4; index 0 is not used. Slots
// the file does not fill hold 0 in every field.
struct TaxTableRecord {
  std::array<double, kTaxTableRecords + 1> LowerBound{};
  std::array<std::array<double, kTaxTableRecords + 1>, kTaxColumns + 1> BaseTax{};
  std::array<std::array<int16_t, kTaxTableRecords + 1>, kTaxColumns + 1> RatePercent{};
};
extern TaxTableRecord& TaxTable;

// Puts the table back to all zeros, as before the load.
void ResetTaxTable();

// The tax-table step of start-up: shows "Reading Tax Table - Please Wait",
// sets the files-in-use markers, and loads the table from the default
// drive. Returns false after the "No file" report when the file is missing,
// and after the report that it is damaged when the table is not sound (the
// table is then all zeros), so that start-up asks for the drive again. A
// failing read raises RunError.
bool LoadTaxTable();

// Fills the table from the bytes of a tax-table file: 48-byte records, at
// most 55, up to and including the record whose LowerBound is 999. Bytes
// past the end of a short file read as zeros. Returns whether the file is a
// sound table: its end record whole within it, no longer than 55 records,
// and TaxTableIsSound.
bool LoadTaxTableFromBytes(const std::string& bytes);

// Whether a table gives the taxes the lookup means: an end record (bound
// 999) after slot 52 and within the 55 slots; before it, bounds finite, not
// negative and strictly ascending, base taxes finite and not negative, rates
// 0 to 100; and for each slot j from 2 to 29 a bound of at most
// 1000 x (j + 1), so that the search may start at floor(income / 1000).
bool TaxTableIsSound(const TaxTableRecord& table);

// The marginal rate as the lookup applies it: the percentage times 0.01 in
// single precision, widened to double (15 acts as 0.14999999105930328).
inline double RateFactor(int16_t percent) {
  return static_cast<double>(static_cast<float>(static_cast<float>(percent) * 0.01f));
}

// The tax of an income in columns 1 to 4 (index 0 is not used): whole
// dollars, never below 0; all 0 below the first bound. The income is taken
// as shown, rounded to cents (ShownCents), before its $50 step is found.
std::array<double, kTaxColumns + 1> ComputeTaxFromTable(double income);

// The tax column of a filing status's number: single 1, joint return and
// widow(er) 2, separate return 3, head of household 4; no status (0) or
// any other number to column 1.
int TaxColumnOfStatus(int status);

}  // namespace qb
