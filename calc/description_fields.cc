// Text fields and packed amount fields inside line descriptions.
#include "calc/description_fields.h"

#include <algorithm>
#include <cmath>

#include "core/fixed_text.h"
#include "store/number_layout.h"

namespace qb {

namespace {

constexpr unsigned char kFirstTextCharacter = 0x20;
constexpr unsigned char kLastTextCharacter = 0x7E;
// A packed field whose bytes are all text characters still holds a number
// when that number has at most six decimals: no typed or summed amount has
// more, and text read as a number almost never lands so near to one.
constexpr double kDecimalScale = 1e6;
constexpr double kDecimalTolerance = 1e-6;

void ReachCharacter(std::string& description, size_t last) {
  if (description.size() < last) description.resize(last, ' ');
}

bool OnlyTextCharacters(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= kFirstTextCharacter && u <= kLastTextCharacter;
  });
}

// Whether the value is an amount other than 0 of at most six decimals, as
// typed or summed (up to the rounding of the sums).
bool IsFewDecimalsAmount(double value) {
  const double scaled = value * kDecimalScale;
  const double whole = std::round(scaled);
  return whole != 0 && std::fabs(scaled - whole) <= kDecimalTolerance;
}

}  // namespace

std::string DescriptionField(const std::string& description, int first, int width) {
  if (first < 1 || width <= 0) return std::string(static_cast<size_t>(std::max(width, 0)), ' ');
  const size_t start = static_cast<size_t>(first - 1);
  return FixedWidth(start < description.size() ? std::string_view(description).substr(start) : "",
                    static_cast<size_t>(width));
}

void PutDescriptionField(std::string& description, int first, int width, std::string_view text) {
  if (first < 1 || width <= 0) return;
  const size_t start = static_cast<size_t>(first - 1);
  ReachCharacter(description, start + static_cast<size_t>(width));
  description.replace(start, static_cast<size_t>(width), FixedWidth(text, static_cast<size_t>(width)));
}

double ReadPackedField(std::string_view bytes) {
  if (bytes.size() != static_cast<size_t>(kPackedFieldSize)) return 0;
  const double value = DecodeNumber(bytes);
  if (!std::isfinite(value) || std::fabs(value) >= kPackedFieldLimit) return 0;
  // Eight blanks, and any other text, are no number. A number's last byte
  // (its exponent) is a text character only for magnitudes below 1/4, and
  // a few such amounts have all eight bytes in the text range (0.175 is
  // "0333333~"). Text read as a number gives a fraction that is no amount of
  // a few decimals, so only such a fraction is taken for text.
  if (OnlyTextCharacters(bytes) && !IsFewDecimalsAmount(value)) return 0;
  return value;
}

double PackedFieldOf(const std::string& description, int first) {
  if (first < 1) return 0;
  const size_t start = static_cast<size_t>(first - 1);
  if (description.size() < start + kPackedFieldSize) return 0;
  return ReadPackedField(std::string_view(description).substr(start, kPackedFieldSize));
}

void PutPackedField(std::string& description, int first, double value) {
  if (first < 1) return;
  const size_t start = static_cast<size_t>(first - 1);
  const std::string bytes = EncodeNumber(value);
  ReachCharacter(description, start + kPackedFieldSize);
  description.replace(start, kPackedFieldSize, bytes);
}

}  // namespace qb
