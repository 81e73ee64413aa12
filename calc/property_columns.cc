// Unpacking and packing the three property columns of a line.
#include "calc/property_columns.h"

#include "calc/description_fields.h"
#include "store/form_store.h"

namespace qb {

namespace {

bool InSheet(int line) { return line >= 1 && line <= kFormSheetLines; }
bool IsColumn(int column) { return column >= 0 && column < kPropertyColumnCount; }

}  // namespace

PropertyAmounts PropertyColumnsOf(int line) {
  PropertyAmounts values{};
  for (int c = 0; c < kPropertyColumnCount; ++c) values[c] = PropertyColumnOf(line, c);
  return values;
}

// Adds to whatever the totals already hold, without truncating to cents, so the caller must start
// them at 0.
PropertyAmounts UnpackPropertyColumns(int line, PropertyAmounts& totals) {
  const PropertyAmounts values = PropertyColumnsOf(line);
  for (int c = 0; c < kPropertyColumnCount; ++c) totals[c] += values[c];
  return values;
}

// Columns are written in order: if a later total overflows the number layout, the earlier ones are
// already in the line.
void PackPropertyColumns(int line, const PropertyAmounts& totals) {
  for (int c = 0; c < kPropertyColumnCount; ++c) PutPropertyColumn(line, c, totals[c]);
}

double PropertyColumnOf(int line, int column) {
  // Both checks must come before the lookups, since line and column index arrays directly.
  if (!InSheet(line) || !IsColumn(column)) return 0;
  return PackedFieldOf(FormSheet.Lines[line].Description, kPropertyColumnStart[column]);
}

// A line or column out of range is ignored silently; the caller gets no sign that nothing was
// written.
void PutPropertyColumn(int line, int column, double value) {
  if (!InSheet(line) || !IsColumn(column)) return;
  PutPackedField(FormSheet.Lines[line].Description, kPropertyColumnStart[column], value);
}

}  // namespace qb
