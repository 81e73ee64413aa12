// Amounts as typed, shown and printed: the editable text with commas, the
// reading of typed text and the two column masks.
#include "console/amount.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/line_editor.h"

namespace qb {

namespace {

// Integer digits plus decimals that the editable text may have.
constexpr int kMaxTextDigits = 15;
// Handed back for a value too long to format: as wide as the largest amount
// the program accepts, so it fits wherever such an amount is printed.
constexpr const char* kRefusedText = "**********";
// Below this every scaled amount is a whole number held exactly.
constexpr double kExactWhole = 9007199254740992.0;  // 2^53
// Integer positions of the two masks.
constexpr int kWideIntegerPositions = 8;
constexpr int kNarrowIntegerPositions = 7;

double PowerOfTen(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The magnitude rounded half up to the given decimals and scaled to a whole
// number: FIX((magnitude + h) * 10^decimals), h being 5 in the first decimal
// place after the last one shown.
double RoundHalfUpScaled(double magnitude, int decimals) {
  double scale = PowerOfTen(decimals);
  double half = 5.0 / (scale * 10.0);
  return std::trunc((magnitude + half) * scale);
}

std::string ZeroPadded(uint64_t value, int digits) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// "," in front of every group of three digits but the first.
std::string GroupedInFull(const std::string& digits) {
  std::string text = digits;
  for (int pos = static_cast<int>(text.size()) - 3; pos > 0; pos -= 3) text.insert(pos, 1, ',');
  return text;
}

std::string MaskedAmount(double value, int integerPositions) {
  const int width = integerPositions + 4;
  if (!std::isfinite(value)) return std::string(width, '*');
  double magnitude = std::fabs(value);
  double scaled = RoundHalfUpScaled(magnitude, 2);
  std::string integerDigits;
  std::string cents;
  if (scaled < kExactWhole) {
    auto whole = static_cast<uint64_t>(scaled);
    integerDigits = std::to_string(whole / 100);
    cents = ZeroPadded(whole % 100, 2);
  } else {
    // Far beyond any amount of a return: the cents are below the precision
    // of the value, the integer digits are written out exactly.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::trunc(magnitude), std::chars_format::fixed, 0);
    if (ec != std::errc()) return std::string(width, '*');
    integerDigits.assign(buffer, end);
    cents = "00";
  }
  std::string integerPart = GroupedInFull(integerDigits);
  if (static_cast<int>(integerPart.size()) > integerPositions) {
    integerPart.insert(0, 1, '%');
  } else {
    integerPart.insert(0, integerPositions - integerPart.size(), ' ');
  }
  return integerPart + "." + cents + (value < 0 ? "-" : " ");
}

}  // namespace

std::string FormatAmount(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  bool negative = value < 0;
  double scaled = decimals > kMaxTextDigits ? 0 : RoundHalfUpScaled(std::fabs(value), decimals);
  // The scaled value holds all digits of the text, integer digits and
  // decimals; more than 15 of them (or no number at all) are refused.
  if (decimals > kMaxTextDigits || !(scaled < PowerOfTen(kMaxTextDigits))) {
    ShowNotice(kAmountLimitNotice);
    return kRefusedText;
  }
  auto whole = static_cast<uint64_t>(scaled);
  auto divisor = static_cast<uint64_t>(PowerOfTen(decimals));
  uint64_t integerPart = whole / divisor;

  std::string text = std::to_string(integerPart);
  // Commas before the last three, six and nine digits, no further ones.
  const size_t digits = text.size();
  if (integerPart >= 1000) text.insert(digits - 3, 1, ',');
  if (integerPart >= 1000000) text.insert(digits - 6, 1, ',');
  if (integerPart >= 1000000000) text.insert(digits - 9, 1, ',');
  if (decimals > 0) {
    text += '.';
    text += ZeroPadded(whole % divisor, decimals);
  }
  if (negative) text.insert(0, 1, '-');
  return text;
}

double ShownCents(double value) {
  if (!std::isfinite(value)) return value;
  const double scaled = RoundHalfUpScaled(std::fabs(value), 2);
  if (!(scaled < kExactWhole)) return value;
  const double cents = scaled / 100;
  if (cents == 0) return 0.0;
  return value < 0 ? -cents : cents;
}

std::string CentsText(double value) {
  if (!std::isfinite(value)) return "0.00";
  const double scaled = RoundHalfUpScaled(std::fabs(value), 2);
  std::string text;
  if (scaled < kExactWhole) {
    const auto whole = static_cast<uint64_t>(scaled);
    text = std::to_string(whole / 100) + "." + ZeroPadded(whole % 100, 2);
  } else {
    char buffer[400];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::trunc(std::fabs(value)), std::chars_format::fixed, 0);
    text = ec == std::errc() ? std::string(buffer, end) + ".00" : "0.00";
  }
  return scaled != 0 && value < 0 ? "-" + text : text;
}

double ReadAmount(std::string_view text) {
  // Only "-", ".", "/" and the digits count; everything else is dropped.
  std::string kept;
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (code >= 45 && code <= 57) kept += c;
  }
  auto isDigit = [&](size_t i) { return i < kept.size() && kept[i] >= '0' && kept[i] <= '9'; };

  size_t i = 0;
  bool negative = false;
  if (i < kept.size() && kept[i] == '-') {
    negative = true;
    ++i;
  }
  std::string integerDigits;
  while (isDigit(i)) integerDigits += kept[i++];
  std::string fractionDigits;
  if (i < kept.size() && kept[i] == '.') {
    ++i;
    while (isDigit(i)) fractionDigits += kept[i++];
  }
  if (integerDigits.empty() && fractionDigits.empty()) return 0;

  std::string number = negative ? "-" : "";
  number += integerDigits.empty() ? std::string("0") : integerDigits;
  if (!fractionDigits.empty()) number += "." + fractionDigits;
  double value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    bool large = integerDigits.find_first_not_of('0') != std::string::npos;
    value = large ? HUGE_VAL : 0.0;
    if (negative) value = -value;
  }
  // No negative zero from "-0".
  return value + 0.0;
}

std::string MaskAmount(double value) { return MaskedAmount(value, kWideIntegerPositions); }

std::string MaskAmountNarrow(double value) { return MaskedAmount(value, kNarrowIntegerPositions); }

}  // namespace qb
