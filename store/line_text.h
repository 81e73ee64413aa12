// A form's lines as the CSV and JSON texts of the export give them, read
// back: each row's fields as the text gives them, then the fields of the
// line they stand for, over the line as the form holds it already.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "store/line_fields.h"

namespace qb {

// Where in the text something is wrong (a row, a line object, a line) and
// what, in words.
struct TextRefusal {
  std::string Where;
  std::string Why;
};

// A field of a row: not given at all (no column of that name in the CSV, no
// key in the JSON object), given blank (an empty CSV field, a JSON null) or
// given with its text.
struct TextField {
  bool Given = false;
  std::optional<std::string> Text;
};

// One line as the text gives it.
struct TextLine {
  std::string Where;
  std::optional<std::string> Stem, Index;
  TextField Label, Description, Amount;
  // Every other field by name, none when blank.
  std::vector<std::pair<std::string, std::optional<std::string>>> Columns;
};

struct LinesText {
  // The JSON object's stem; in CSV every row gives its own.
  std::optional<std::string> Stem;
  std::vector<TextLine> Rows;
};

// CSV by RFC 4180 with CR LF or LF line ends: a header row of field names
// with stem and index among them, then one row per line, each ended by a
// line end (a text that ends inside a row was cut or is still being
// written). False with the refusal when the text is not such a CSV.
bool ReadCsvLines(const std::string& text, LinesText* out, TextRefusal* refusal);
// One JSON object with a stem and a list of lines, each an object of
// texts, numbers and nulls; no object may give a key twice. False with the
// refusal when the text is not such an object.
bool ReadJsonLines(const std::string& text, LinesText* out, TextRefusal* refusal);

// The line index the row gives; false with the refusal when it is not a
// line of a sheet of the capacity (1 to capacity - 1).
bool IndexOfTextLine(const TextLine& row, int capacity, int* index, TextRefusal* refusal);
// The fields of line index of the form as the row gives them, over fields,
// which hold the line as the form has it: a field the row does not give
// stays as it is. False with the refusal when a field cannot be read: a
// text that is not in code page 437 or holds a control character, an
// amount that is not a finite number, a field the form does not have.
bool FieldsOfTextLine(FormIndex form, int index, const TextLine& row, LineFields* fields, TextRefusal* refusal);

}  // namespace qb
