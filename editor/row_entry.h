// Pieces of the entry screens of rows whose description is a fixed-column
// record: a prompt on a row of its own followed by the field's editor, and
// the display of a line with three property columns. Shared by the forms
// with such rows; each form's screen decides the order and the Esc rule.
#pragma once

#include <string>
#include <string_view>

#include "calc/property_columns.h"
#include "console/line_editor.h"

namespace qb {

// Ends the row the cursor stands in (unless at its start) and prints the
// prompt; the field then opens one column after it.
void PromptOnOwnRow(std::string_view prompt);

// The prompt, then EditText on characters first to first + width - 1 of the
// form sheet line's description, offered with their current text. Stores
// nothing.
EditResult AskDescriptionField(int line, std::string_view prompt, int first, int width);
// Writes a text answer into those characters, left-justified and blank
// padded to the width (as FieldText gives it).
void StoreDescriptionField(int line, int first, int width, std::string_view text);
// The answer as a field from character first on takes it: at character 1 a
// text that begins with "END" gets a blank before it, because a record that
// begins with "END" ends the form's data file and would drop the lines
// after it.
std::string FieldText(int first, std::string_view text);

// The prompt, then EditNumber on the value, width 9 and 2 decimals.
EditResult AskRowAmount(std::string_view prompt, double value);

// The line's first 26 characters and its three property values in
// "###,###.##-"; then the line's amount when withAmount, else the line end.
void ShowPropertyLine(int line, const PropertyAmounts& values, bool withAmount);

}  // namespace qb
