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
// The amount as the program shows and prints it: rounded to cents as the
// masks round it (half a cent away from 0), so 41,549.9999358 gives
// 41,550.00. Every rule that compares an amount with a bound of the law,
// or looks one up in a table, takes the amount through this; the amount
// stored keeps its exact value. An amount too large to hold cents, or no
// number, comes back as it is; one that rounds to 0 gives a plain 0.
double ShownCents(double value);
// The mask "###,###.##-" (11 characters).
std::string MaskAmountNarrow(double value);

}  // namespace qb
