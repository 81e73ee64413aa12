// The console the program runs on: screen, keyboard, speaker, timer, clock.
// One interface with a terminal implementation and a scripted headless one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/screen.h"

namespace qb {

// A key as the PC keyboard gives it: one character, or a zero character and
// the scan code of an extended key. Shift tells whether a Shift key was held.
struct Key {
  uint8_t Char = 0;
  uint8_t Scan = 0;
  bool Shift = false;

  bool IsExtended() const { return Char == 0; }
  bool operator==(const Key& other) const { return Char == other.Char && Scan == other.Scan; }
};

inline Key CharKey(uint8_t c) { return Key{c, 0, false}; }
inline Key ExtendedKey(uint8_t scan) { return Key{0, scan, false}; }

namespace keys {
constexpr uint8_t kEsc = 27;
// Ctrl+C: asks the end questions wherever the program waits for a key.
constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kTab = 9;
constexpr uint8_t kScanF1 = 59;
constexpr uint8_t kScanF10 = 68;
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanPgUp = 73;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanPgDn = 81;
constexpr uint8_t kScanIns = 82;
constexpr uint8_t kScanDel = 83;
constexpr uint8_t kScanShiftF1 = 84;
constexpr uint8_t kScanCtrlLeft = 115;
constexpr uint8_t kScanCtrlRight = 116;
}  // namespace keys

struct DateTime {
  int Year = 1985, Month = 1, Day = 15, Hour = 0, Minute = 0, Second = 0;
};

class Console {
 public:
  virtual ~Console() = default;

  Screen& Display() { return screen_; }

  // Keyboard. PollKey looks without waiting; ReadKey waits for one key.
  virtual bool PollKey(Key* key) = 0;
  virtual Key ReadKey() = 0;
  // Whether a Shift key was held with the key read last.
  virtual bool ShiftHeld() = 0;
  // Num Lock on, the other locks and insert off, type-ahead emptied.
  virtual void ResetKeyboard() = 0;

  virtual void Beep() = 0;
  // A silent wait of the given ticks of the 18.2-per-second timer.
  virtual void WaitTicks(int ticks) = 0;
  virtual DateTime Now() = 0;
  // Whether the display shows colours (the editor picks its colours by it).
  virtual bool IsColour() = 0;
  // Shows the screen model; the terminal redraws, the headless one does nothing.
  virtual void Refresh() {}

 protected:
  // Called by ReadKey and WaitTicks before they wait: output that a device
  // holds back (the printer's unfinished line) is handed over first, so that
  // nothing printed waits behind the user. May raise the printer's RunError.
  void BeforeWait();

  Screen screen_;
};

}  // namespace qb

namespace qb {

// Raised by a console whose terminal went away (hang-up, closed input), so
// the program ends cleanly.
class ConsoleClosed : public std::runtime_error {
 public:
  explicit ConsoleClosed(int exitStatus = 0) : std::runtime_error("the terminal was closed"), ExitStatus(exitStatus) {}

  // The status the program ends with: 129 after a hang-up signal, as for an
  // end by that signal; 0 when the terminal closed without one.
  int ExitStatus;
};

}  // namespace qb
