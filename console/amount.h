// Amounts as typed, shown and printed: the entry limit, the editable text,
// the reading of typed text and the two print masks.
#pragma once

#include <string>
#include <string_view>

namespace qb {

constexpr double AmountLimit = 999999.99;
constexpr const char* kAmountLimitNotice = "MORE THAN +-999,999.99";

// The editable text of a value: 1,234.56, -50.00, 0.50, 12.
std::string FormatAmount(double value, int decimals);
// The number a typed text holds: 1,234.56 gives 1234.56, 12/31 gives 12.
double ReadAmount(std::string_view text);
// The mask "####,###.##-" (12 characters, wider with "%" past its size).
std::string MaskAmount(double value);
// The value rounded to cents as the masks show it, as a plain number
// without grouping or blanks: 59680.00, -12.50, 0.00.
std::string CentsText(double value);
// The mask "###,###.##-" (11 characters).
std::string MaskAmountNarrow(double value);

}  // namespace qb
