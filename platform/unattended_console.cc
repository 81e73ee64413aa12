// The console without a screen: the system clock in local time.
#include "platform/unattended_console.h"

#include <ctime>

namespace qb {

DateTime UnattendedConsole::Now() {
  if (fixed_) return *fixed_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace qb
