// Unpacking and packing the three property columns of a line.
#include "calc/property_columns.h"

#include "calc/description_fields.h"
#include "store/form_store.h"

namespace qb {

namespace {

bool InSheet(int line) { return line >= 1 && line <= kFormSheetLines; }
bool IsColumn(int column) { return column >= 0 && column < kPropertyColumnCount; }

// Both checks come before any indexing. Column 1, for example, reads characters 44 to 51.
double ColumnOfSheet(const SheetRecord& sheet, int line, int column) {
  if (!InSheet(line) || !IsColumn(column)) return 0;
  return PackedFieldOf(sheet.Lines[line].Description, kPropertyColumnStart[column]);
}

// A write outside the sheet or the columns is dropped silently; a short description is padded up
// to the field.
void PutColumnOfSheet(SheetRecord& sheet, int line, int column, double value) {
  if (!InSheet(line) || !IsColumn(column)) return;
  PutPackedField(sheet.Lines[line].Description, kPropertyColumnStart[column], value);
}

PropertyAmounts ColumnsOfSheet(const SheetRecord& sheet, int line) {
  PropertyAmounts values{};
  for (int c = 0; c < kPropertyColumnCount; ++c) values[c] = ColumnOfSheet(sheet, line, c);
  return values;
}

}  // namespace

PropertyAmounts PropertyColumnsOf(const FormWork& work, int line) { return ColumnsOfSheet(work.Sheet, line); }

// The totals are added to, not reset: the caller starts them at 0 and unpacks each line once, or
// it counts twice.
PropertyAmounts UnpackPropertyColumns(const FormWork& work, int line, PropertyAmounts& totals) {
  const PropertyAmounts values = PropertyColumnsOf(work, line);
  for (int c = 0; c < kPropertyColumnCount; ++c) totals[c] += values[c];
  return values;
}

// The work is const but its sheet is a reference, so this changes the sheet. Columns are written
// in turn: if a value overflows the layout, the earlier ones are already stored.
void PackPropertyColumns(const FormWork& work, int line, const PropertyAmounts& totals) {
  for (int c = 0; c < kPropertyColumnCount; ++c) PutColumnOfSheet(work.Sheet, line, c, totals[c]);
}

PropertyAmounts PropertyColumnsOf(int line) { return ColumnsOfSheet(FormSheet, line); }

double PropertyColumnOf(int line, int column) { return ColumnOfSheet(FormSheet, line, column); }

// This writes to the same sheet that WorkInMemory hands to a calculation.
void PutPropertyColumn(int line, int column, double value) { PutColumnOfSheet(FormSheet, line, column, value); }

}  // namespace qb
