// The fields of a data file's line: the label and description split at the
// fourth character, the packed columns read from and written into the
// description in the 8-byte number layout.
#include "store/line_fields.h"

#include <cmath>
#include <charconv>
#include <string_view>

#include "core/fixed_text.h"
#include "platform/run_error.h"
#include "store/number_layout.h"

namespace qb {

namespace {

// Cuts a stored line into separate fields and joins such fields back into a stored line, both by
// the same column arithmetic. FieldsOfLine takes the packed numbers off the end of the description
// first and then the label off its front, and BuildLine checks the fields and lays them out again.
// Both take the layout from PackedLinesOf, PackedStart and HasLabel, so a change to one direction
// needs its counterpart in the other. Which lines are packed, and under what names, comes from the
// form's catalogue entry.
constexpr size_t kPackedSize = 8;
// Where the packed columns start: one second amount in characters 52 to
// 59, three property columns from character 36 on.
constexpr size_t kSecondColumnStart = 51;
constexpr size_t kPropertyColumnsStart = 35;

// Offsets count from 0: three columns begin at 35, 43 and 51, so the third stands where a lone
// second amount stands.
size_t PackedStart(const PackedLines& packed) {
  return packed.Columns == 3 ? kPropertyColumnsStart : kSecondColumnStart;
}

bool HasLabel(FormIndex form, int index) { return form != kCommonFileSlot && !IsTextRecord(form, index); }

// Whether the value is kept exactly by the 8-byte number layout.
bool FitsNumberLayout(double value) {
  if (!std::isfinite(value)) return false;
  try {
    // The round trip is the test: a value that comes back changed is refused, and a RunError from
    // either call counts as not fitting.
    return DecodeNumber(EncodeNumber(value)) == value;
  } catch (const RunError&) {
    return false;
  }
}

// The shortest text that reads back as the value.
std::string NumberText(double value) {
  char text[64];
  // to_chars writes no terminating zero, so the string ends at result.ptr; 64 characters hold the
  // shortest form of any double.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

const PackedLines* PackedLinesOf(FormIndex form, int line) {
  // The first range that holds the line wins, so the order in the catalogue entry matters if
  // ranges overlap.
  for (const PackedLines& packed : CatalogueEntry(form).PackedAmounts)
    if (packed.Lines.Holds(line)) return &packed;
  return nullptr;
}

std::vector<std::string> ColumnNamesOf(FormIndex form) {
  std::vector<std::string> names;
  auto add = [&](const char* name) {
    if (name == nullptr) return;
    for (const std::string& known : names)
      if (known == name) return;
    names.emplace_back(name);
  };
  for (const PackedLines& packed : CatalogueEntry(form).PackedAmounts) {
    for (int c = 0; c < packed.Columns && c < 3; ++c) add(packed.ColumnNames[static_cast<size_t>(c)]);
    add(packed.AmountName);
  }
  return names;
}

LineFields FieldsOfLine(FormIndex form, int index, const FormLine& line) {
  LineFields fields;
  fields.Index = index;
  std::string_view text = line.Description;
  if (IsTextRecord(form, index)) {
    fields.Description = WithoutTrailingBlanks(text);
    return fields;
  }
  fields.Amount = line.Amount;
  if (const PackedLines* packed = PackedLinesOf(form, index)) {
    const size_t start = PackedStart(*packed);
    for (int c = 0; c < packed->Columns && c < 3; ++c) {
      const size_t at = start + static_cast<size_t>(c) * kPackedSize;
      // substr throws when it starts past the end, so a description that stops short gives an
      // empty view instead. An empty or partial column, like eight blanks, leaves the value none.
      const std::string_view bytes = at < text.size() ? text.substr(at, kPackedSize) : std::string_view();
      LineColumn column{packed->ColumnNames[static_cast<size_t>(c)], std::nullopt};
      if (bytes.size() == kPackedSize && bytes != std::string_view("        ")) column.Value = DecodeNumber(bytes);
      fields.Columns.push_back(column);
    }
    if (packed->AmountName != nullptr) fields.Columns.push_back({packed->AmountName, line.Amount});
    // The packed bytes go before the label is cut, so that they cannot end up in the description.
    text = text.substr(0, std::min(text.size(), start));
  }
  if (HasLabel(form, index)) {
    fields.Label = WithoutTrailingBlanks(text.substr(0, std::min(text.size(), kLabelSize)));
    text = text.substr(std::min(text.size(), kLabelSize));
  }
  fields.Description = WithoutTrailingBlanks(text);
  return fields;
}

// The line is written only after the last check, so a refusal leaves it as it was and sets just
// the reason.
bool BuildLine(FormIndex form, const LineFields& fields, FormLine* line, std::string* why) {
  const int index = fields.Index;
  const bool textRecord = IsTextRecord(form, index);
  const bool labelled = HasLabel(form, index);
  if (!fields.Label.empty() && !labelled) {
    *why = textRecord ? "a text line has no label" : "a Common File line has no label";
    return false;
  }
  if (fields.Label.size() > kLabelSize) {
    *why = "the label is longer than " + std::to_string(kLabelSize) + " characters";
    return false;
  }
  if (textRecord && fields.Amount) {
    *why = "a text line has no amount";
    return false;
  }
  const PackedLines* packed = textRecord ? nullptr : PackedLinesOf(form, index);
  const size_t width =
      packed != nullptr ? PackedStart(*packed) : static_cast<size_t>(textRecord ? kRecordSize : kDescriptionSize);
  std::string text = labelled ? FixedWidth(fields.Label, kLabelSize) + fields.Description : fields.Description;
  // The padded label counts towards the width: with three packed columns the width is 35, which
  // leaves 31 characters after the label.
  if (text.size() > width) {
    *why = "the description is too long for its record (at most " +
           std::to_string(width - (labelled ? kLabelSize : 0)) + " characters" + (labelled ? " after the label)" : ")");
    return false;
  }
  if (IsEndRecord(text)) {
    *why = "the text begins with END, which would end the data file there";
    return false;
  }
  const double amount = fields.Amount.value_or(0);
  if (!FitsNumberLayout(amount)) {
    *why = "the amount " + NumberText(amount) + " does not fit the number layout of the data file";
    return false;
  }

  // The packed columns in their places; a column not given is left blank.
  std::string columns;
  if (packed != nullptr) columns.assign(static_cast<size_t>(packed->Columns) * kPackedSize, ' ');
  for (const LineColumn& column : fields.Columns) {
    int found = -1;
    for (int c = 0; packed != nullptr && c < packed->Columns && c < 3; ++c)
      if (column.Name == packed->ColumnNames[static_cast<size_t>(c)]) found = c;
    const bool isAmountName = packed != nullptr && packed->AmountName != nullptr && column.Name == packed->AmountName;
    if (found < 0 && !isAmountName) {
      *why = "the line has no column " + column.Name;
      return false;
    }
    // Skipping keeps the eight blanks, so a blank column stays distinct from a stored 0. The name
    // has been checked by now, even for a blank.
    if (!column.Value) continue;
    if (!FitsNumberLayout(*column.Value)) {
      *why = "the " + column.Name + " amount " + NumberText(*column.Value) +
             " does not fit the number layout of the data file";
      return false;
    }
    // This amount is stored in the line's Amount and not in the description, so under its column
    // name it is just compared.
    if (isAmountName) {
      if (*column.Value != amount) {
        *why = "the " + column.Name + " amount and the amount differ (they are the same column)";
        return false;
      }
      continue;
    }
    columns.replace(static_cast<size_t>(found) * kPackedSize, kPackedSize, EncodeNumber(*column.Value));
  }
  line->Description = packed != nullptr ? FixedWidth(text, width) + columns : text;
  line->Amount = textRecord ? 0 : amount;
  return true;
}

std::string UncountedAmount(FormIndex form, const SheetRecord& sheet, int index) {
  if (form == kCommonFileSlot || IsTextRecord(form, index) || sheet.Lines[static_cast<size_t>(index)].Amount == 0 ||
      !HoldsNoAmount(sheet, index))
    return std::string();
  const char* without = "a label or a description";
  const char* give = "the description";
  for (const NamedAmountLines& named : CatalogueEntry(form).NamedAmounts) {
    if (!named.Lines.Holds(index)) continue;
    // The loop runs on after a match, so the last range that holds the line supplies the words,
    // unlike in PackedLinesOf.
    without = named.Without;
    give = named.Give;
  }
  return std::string("an amount without ") + without + " is not counted: give " + give;
}

}  // namespace qb
