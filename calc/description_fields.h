// Fixed-column fields inside a form line's description: text fields that
// the entry screens fill, and packed amount fields (8 bytes in the number
// layout of the data files) that hold a line's further amounts. Shared by
// every form whose rows keep more than the line's own amount or text.
#pragma once

#include <string>
#include <string_view>

namespace qb {

// A packed amount field is 8 characters of the description.
constexpr int kPackedFieldSize = 8;
// No amount of a form comes near this; a packed field that decodes beyond
// it cannot have been written by the program.
constexpr double kPackedFieldLimit = 1e12;

// Characters first to first + width - 1 (counted from 1) of a description,
// blank padded where the description is shorter.
std::string DescriptionField(const std::string& description, int first, int width);
// Writes the text left-justified into those characters, blank padded or cut
// to the width; a shorter description is first padded with blanks.
void PutDescriptionField(std::string& description, int first, int width, std::string_view text);

// The value of 8 bytes of a packed field. Reads as 0: eight blanks, fewer
// than 8 bytes, and a damaged field: one that holds only text characters
// (a text typed or cut where a number belongs) and no amount of at most six
// decimals, or decodes to a magnitude of kPackedFieldLimit or more. Never
// raises.
double ReadPackedField(std::string_view bytes);
// The packed field that starts at character first (from 1) of a
// description: 0 when the description does not reach its last character.
double PackedFieldOf(const std::string& description, int first);
// Packs the value into the 8 characters from first on; a shorter
// description is first padded with blanks. Raises RunError (Overflow) for a
// value the layout cannot hold.
void PutPackedField(std::string& description, int first, double value);

}  // namespace qb
