// The 8-byte number layout and the record layouts of data files and
// templates; the program and the generator of the supplied files share them.
#include "store/number_layout.h"

#include <cmath>
#include <cstdint>

#include "platform/run_error.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr int kLocationEncodeNumber = 301;

// The layout's exponent is biased by 128 against a fraction 0.1fff... in
// base two, which is what frexp returns; 1 to 255 are usable, 0 means zero.
constexpr int kExponentBias = 128;
constexpr int kMaxExponent = 255;
// The 56-bit significand 1fff... with the 55-bit fraction below the hidden bit.
constexpr int kSignificandBits = 56;
constexpr uint64_t kHiddenBit = uint64_t{1} << 55;
constexpr uint64_t kFractionMask = kHiddenBit - 1;
// A double keeps 53 of the 56 bits.
constexpr int kDroppedBits = kSignificandBits - 53;

}  // namespace

double DecodeNumber(std::string_view bytes) {
  uint8_t b[8] = {};
  for (size_t i = 0; i < 8 && i < bytes.size(); ++i) b[i] = static_cast<uint8_t>(bytes[i]);
  const int exponent = b[7];
  if (exponent == 0) return 0;
  const bool negative = (b[6] & 0x80) != 0;
  uint64_t fraction = b[6] & 0x7F;
  for (int i = 5; i >= 0; --i) fraction = (fraction << 8) | b[i];
  uint64_t significand = kHiddenBit | fraction;

  // Round the 56 bits to 53: to nearest, ties to even. A carry out of the
  // top makes 2^53, which is still exact in a double.
  const uint64_t dropped = significand & ((uint64_t{1} << kDroppedBits) - 1);
  const uint64_t half = uint64_t{1} << (kDroppedBits - 1);
  significand >>= kDroppedBits;
  if (dropped > half || (dropped == half && (significand & 1) != 0)) ++significand;

  // value = significand * 2^(e - 184) before rounding; after dropping bits,
  // 2^(e - 184 + kDroppedBits). The result lies between 2^-128 and 2^127,
  // well inside the range of normal doubles.
  double value =
      std::ldexp(static_cast<double>(significand), exponent - kExponentBias - kSignificandBits + kDroppedBits);
  return negative ? -value : value;
}

bool WithinNumberLayout(double value) {
  if (!std::isfinite(value)) return false;
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);
  return value == 0 || binaryExponent + kExponentBias <= kMaxExponent;
}

std::string EncodeNumber(double value) {
  if (!WithinNumberLayout(value)) throw RunError(errors::kOverflow, kLocationEncodeNumber);
  std::string bytes(8, '\0');
  if (value == 0) return bytes;
  const bool negative = std::signbit(value);
  int binaryExponent = 0;
  // magnitude = m * 2^binaryExponent with m in [0.5, 1).
  const double m = std::frexp(std::fabs(value), &binaryExponent);
  const int exponent = binaryExponent + kExponentBias;
  if (exponent < 1) return bytes;  // too small for the layout: zero

  // m has at most 53 significant bits below the binary point, so m * 2^56
  // is an integer between 2^55 and 2^56 and the conversion is exact.
  const uint64_t significand = static_cast<uint64_t>(std::ldexp(m, kSignificandBits));
  const uint64_t fraction = significand & kFractionMask;
  for (int i = 0; i < 6; ++i) bytes[i] = static_cast<char>((fraction >> (8 * i)) & 0xFF);
  bytes[6] = static_cast<char>(((fraction >> 48) & 0x7F) | (negative ? 0x80 : 0));
  bytes[7] = static_cast<char>(exponent);
  return bytes;
}

int16_t DecodeWord(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8));
}

std::string EncodeWord(int16_t value) {
  std::string s(2, '\0');
  s[0] = static_cast<char>(value & 0xFF);
  s[1] = static_cast<char>((static_cast<uint16_t>(value) >> 8) & 0xFF);
  return s;
}

// Record layouts of the form data files.

bool IsTextRecord(const RecordLayout& layout, int line) {
  if (line == 1) return layout.TitleIsText;
  return layout.FirstTextRecord >= 1 && line >= layout.FirstTextRecord;
}

std::string LineRecordBytes(std::string_view description, double amount) {
  std::string record(description.substr(0, kDescriptionSize));
  record.resize(kDescriptionSize, ' ');
  return record + EncodeNumber(amount);
}

std::string TextRecordBytes(std::string_view text) {
  std::string record(text.substr(0, kRecordSize));
  record.resize(kRecordSize, ' ');
  return record;
}

bool IsEndRecord(std::string_view record) { return record.substr(0, 3) == "END"; }

}  // namespace qb
