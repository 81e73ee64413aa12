// Unpacking and packing the three property columns of a line.
#include "calc/property_columns.h"

#include "calc/description_fields.h"
#include "store/form_store.h"

namespace qb {

PropertyAmounts PropertyLineValues = {};
PropertyAmounts PropertyTotals = {};

namespace {

bool InSheet(int line) { return line >= 1 && line <= kFormSheetLines; }
bool IsColumn(int column) { return column >= 0 && column < kPropertyColumnCount; }

}  // namespace

void ClearPropertyTotals() { PropertyTotals = {}; }

const PropertyAmounts& UnpackPropertyColumns(int line) {
  for (int c = 0; c < kPropertyColumnCount; ++c) {
    PropertyLineValues[c] = PropertyColumnOf(line, c);
    PropertyTotals[c] += PropertyLineValues[c];
  }
  return PropertyLineValues;
}

void PackPropertyColumns(int line) {
  for (int c = 0; c < kPropertyColumnCount; ++c) PutPropertyColumn(line, c, PropertyTotals[c]);
}

double PropertyColumnOf(int line, int column) {
  if (!InSheet(line) || !IsColumn(column)) return 0;
  return PackedFieldOf(FormSheet.Lines[line].Description, kPropertyColumnStart[column]);
}

void PutPropertyColumn(int line, int column, double value) {
  if (!InSheet(line) || !IsColumn(column)) return;
  PutPackedField(FormSheet.Lines[line].Description, kPropertyColumnStart[column], value);
}

}  // namespace qb
