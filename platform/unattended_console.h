// A console for work done without the screen (listing forms from the
// command line): no key is ever waiting, every wait for a key is answered
// with Enter at once, pauses take no time, and the clock is the system's.
#pragma once

#include <optional>

#include "platform/console.h"

namespace qb {

class UnattendedConsole : public Console {
 public:
  bool PollKey(Key*) override { return false; }
  Key ReadKey() override { return CharKey(keys::kEnter); }
  bool ShiftHeld() override { return false; }
  void ResetKeyboard() override {}
  void Beep() override {}
  void WaitTicks(int) override {}
  DateTime Now() override;
  bool IsColour() override { return false; }

  // A fixed date and time in place of the system clock.
  void SetNow(const DateTime& now) { fixed_ = now; }

 private:
  std::optional<DateTime> fixed_;
};

}  // namespace qb
