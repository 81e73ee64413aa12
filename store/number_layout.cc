// The 8-byte number layout (to be completed).
#include "store/number_layout.h"

namespace qb {

double DecodeNumber(std::string_view) { return 0; }
std::string EncodeNumber(double) { return std::string(8, '\0'); }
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

}  // namespace qb
