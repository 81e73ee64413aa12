// A form's lines as the CSV and JSON texts of the export give them: the
// texts written from a data file's bytes, and read back: each row's fields
// as the text gives them, then the fields of the line they stand for, over
// the line as the form holds it already, and the sheet the rows make over
// the form as supplied.
#pragma once

#include <optional>
#include <ostream>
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

// A whole return as one JSON object: its "forms", an object that holds
// each form's object (as export prints it for one form) under the form's
// stem, and an "id" that names the return.
struct ReturnText {
  // The id's text, when the object gives one as a text or a number.
  std::optional<std::string> Id;
  // The stem of each form as the text spells it, and the form's lines, in
  // the order of the text.
  std::vector<std::pair<std::string, LinesText>> Forms;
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
// One JSON object with "forms", each form's object read as ReadJsonLines
// reads the object of one form, its stem optional; no object may give a
// key twice. The place of a refusal within a form begins with its stem
// ("TXSCHB line object 2"); the rows' own places do not. False with the
// refusal when the text is not such an object.
bool ReadJsonReturn(const std::string& text, ReturnText* out, TextRefusal* refusal);

// The line index the row gives; false with the refusal when it is not a
// line of a sheet of the capacity (1 to capacity - 1).
bool IndexOfTextLine(const TextLine& row, int capacity, int* index, TextRefusal* refusal);
// The fields of line index of the form as the row gives them, over fields,
// which hold the line as the form has it: a field the row does not give
// stays as it is. False with the refusal when a field cannot be read: a
// text that is not in code page 437 or holds a control character, an
// amount that is not a finite number, a field the form does not have.
bool FieldsOfTextLine(FormIndex form, int index, const TextLine& row, LineFields* fields, TextRefusal* refusal);

// The sheet of the form that the rows make: every line and field the rows
// do not give is the form's as supplied with the program, and a line past
// the supplied END line makes the sheet longer. False with the refusal
// when a row cannot be stored (see IndexOfTextLine, FieldsOfTextLine and
// BuildLine), gives a line twice, or gives an amount that its empty line
// would not count.
bool SheetOfTextLines(FormIndex form, const std::vector<TextLine>& rows, SheetRecord* sheet, TextRefusal* refusal);

// A data file's lines as export prints them.
struct ExportLines {
  FormIndex Form = 0;
  // The data file's name as the JSON gives it ("MTX1040.M84").
  std::string File;
  std::vector<LineFields> Lines;
  // Each line's letter ('B', 'D', 'A' or 'N'), from the form's template;
  // empty without one.
  std::string Letters;
};

// The lines of a data file's bytes, with the letters of the template's
// bytes when given (the template is loaded into the line flags).
ExportLines ExportLinesOf(FormIndex form, const std::string& file, const std::string& bytes,
                          const std::string* templateBytes);
// The lines as CSV (RFC 4180, CR LF) or as one JSON object: the amounts
// rounded to cents as the program shows them, or with exact the stored
// amounts in full, a packed column of eight blanks empty (CSV) or null
// (JSON). The JSON object ends without a line end, so that it can stand
// inside another.
void WriteCsvLines(const ExportLines& lines, bool exact, std::ostream& out);
void WriteJsonLines(const ExportLines& lines, bool exact, std::ostream& out);

}  // namespace qb
