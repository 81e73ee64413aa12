// Code page 437 to Unicode and back.
#include "platform/cp437.h"

namespace qb {

char32_t Cp437ToUnicode(uint8_t c) { return c; }
bool UnicodeToCp437(char32_t u, uint8_t* c) {
  if (u < 128) {
    *c = static_cast<uint8_t>(u);
    return true;
  }
  return false;
}
std::string Cp437ToUtf8(std::string_view text) { return std::string(text); }

}  // namespace qb
