// Text as a JSON string, for the commands that print JSON for scripts.
#pragma once

#include <string>
#include <string_view>

namespace qb {

// text (UTF-8) in double quotes, with the quote, the backslash and the
// control characters escaped.
std::string JsonString(std::string_view text);

}  // namespace qb
