// Prompts and fields of the row entry screens, and the property line display.
#include "editor/row_entry.h"

#include "calc/description_fields.h"
#include "calc/property_columns.h"
#include "core/screen_text.h"
#include "editor/listing.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr int kRowAmountWidth = 9;
constexpr int kRowAmountDecimals = 2;

std::string* DescriptionOf(int line) {
  if (line < 1 || line > kFormSheetLines) return nullptr;
  return &FormSheet.Lines[line].Description;
}

}  // namespace

void PromptOnOwnRow(std::string_view prompt) {
  ScreenEndLine();
  ScreenPrint(prompt);
}

EditResult AskDescriptionField(int line, std::string_view prompt, int first, int width) {
  const std::string* description = DescriptionOf(line);
  PromptOnOwnRow(prompt);
  return EditText(description != nullptr ? DescriptionField(*description, first, width) : std::string(), width);
}

void StoreDescriptionField(int line, int first, int width, std::string_view text) {
  // The text passes through FieldText first, so a blank put before "END" takes up one of the
  // field's width characters.
  if (std::string* description = DescriptionOf(line))
    PutDescriptionField(*description, first, width, FieldText(first, text));
}

std::string FieldText(int first, std::string_view text) {
  std::string field(text);
  // Only a field at character 1 can begin the record: "END ST" becomes " END ST" there but stays
  // as typed in a field at character 10.
  if (first == 1 && IsEndRecord(text)) field.insert(0, 1, ' ');
  return field;
}

EditResult AskRowAmount(std::string_view prompt, double value) {
  PromptOnOwnRow(prompt);
  return EditNumber(value, kRowAmountWidth, kRowAmountDecimals);
}

void ShowPropertyLine(int line, const PropertyAmounts& values, bool withAmount) {
  PrintThreeAmountLine(line, values[0], values[1], values[2], withAmount);
  // Without the amount the row is still open here and has to be ended.
  if (!withAmount) OutputEndLine();
}

}  // namespace qb
