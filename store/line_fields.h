// A data file's lines field by field, as the export for scripts gives them
// and the import takes them back: the printed label, the description, the
// amount and the packed columns under the names their form gives them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/state.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

// Characters 1 to 4 of an ordinary line's description hold its label.
constexpr size_t kLabelSize = 4;

struct LineColumn {
  std::string Name;
  // None for a packed column of eight blanks.
  std::optional<double> Value;
};

struct LineFields {
  int Index = 0;
  // Code page 437 texts, without trailing blanks: the label ("7", "17a";
  // empty on text lines and on every Common File line) and the rest of the
  // description before any packed column.
  std::string Label;
  std::string Description;
  // None on a text line.
  std::optional<double> Amount;
  // The packed columns, then the amount under the name the form gives it.
  std::vector<LineColumn> Columns;
};

// The lines of the form that pack amounts in their descriptions and hold
// the line, or null.
const PackedLines* PackedLinesOf(FormIndex form, int line);
// The names of the form's columns, packed ones and amounts, in the order
// their lines first give them.
std::vector<std::string> ColumnNamesOf(FormIndex form);

// Line index of a form split into its fields.
LineFields FieldsOfLine(FormIndex form, int index, const FormLine& line);
// The stored line of the fields; false with the reason in words when they
// cannot be stored in the line's record: a label or description too long,
// a text that begins with END, an amount on a text line, a column the line
// does not have, an amount under its column's name that is not the
// amount, or an amount beyond the 8-byte number layout.
bool BuildLine(FormIndex form, const LineFields& fields, FormLine* line, std::string* why);

// Why the amount of line index of the form's sheet would not be counted,
// or empty when it is: a line that holds no amount (its description blank
// in its first 35 characters) is shown without its amount, which the
// listing sets to 0, and left out of every sum. In the words of the lines
// of the form's entry that hold the line ("an amount without the payer's
// name is not counted: give the name"), else asking for a description. The
// Common File, which is not listed line by line, and the text records have
// no such rule.
std::string UncountedAmount(FormIndex form, const SheetRecord& sheet, int index);

}  // namespace qb
