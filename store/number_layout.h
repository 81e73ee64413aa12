// The 8-byte number layout in which data files, packed second amounts and
// the tax table hold amounts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

// Decodes 8 bytes (byte 7 the exponent; 0 means zero). The 55-bit fraction
// is rounded to the nearest double, ties to even.
double DecodeNumber(std::string_view bytes);
// Encodes a value exactly; a value too small for the layout is written as
// 0; one too large raises run error 6 (Overflow).
std::string EncodeNumber(double value);
// Whether EncodeNumber takes the value: it is finite and not too large.
bool WithinNumberLayout(double value);

// Little-endian signed 16-bit words of templates and the tax table.
int16_t DecodeWord(std::string_view bytes);
std::string EncodeWord(int16_t value);

// Which records of a form's data file are 67-character text records (no
// amount): the title line (record 1) unless TitleIsText is false, and every
// record from FirstTextRecord on when it is 1 or more.
struct RecordLayout {
  bool TitleIsText = true;
  int FirstTextRecord = 0;
};
bool IsTextRecord(const RecordLayout& layout, int line);

}  // namespace qb
