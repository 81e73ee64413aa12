// The console on a real terminal: draws the 80 by 25 screen model through
// curses, reads keys through the key decoder, and puts the terminal back on
// every way out of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/console.h"

namespace qb {

// Opens the console on the terminal of standard input and output. Throws
// std::runtime_error when they are not a usable terminal (also when its type
// cannot place the cursor or clear the screen). One console at a
// time. Ctrl+C comes in as a key (character 3) and survives a reset of the
// keyboard. Its calls throw ConsoleClosed when the terminal goes away, and
// (status 130) when Ctrl+C is pressed twice while a too small terminal is
// asked to be enlarged; once, it is passed on as a key when the terminal is
// large again. Ctrl+Z stops the program with the terminal put back; on its
// return the whole frame is drawn again. NO_COLOR (not empty) makes it a
// monochrome display.
std::unique_ptr<Console> MakeTerminalConsole();

// The same on other descriptors and a named terminal type (a terminfo
// name), as used on a pseudo-terminal.
std::unique_ptr<Console> MakeTerminalConsole(int input_fd, int output_fd, const char* terminal_type);

// What a test on a pseudo-terminal sets beyond the descriptors.
struct TerminalConsoleOptions {
  // A terminfo name; TERM when null.
  const char* TerminalType = nullptr;
  // Called each time the console waits for a new key with nothing typed
  // held back: with the screen model once the terminal was sent all of it,
  // with shown false while the enlarge message stands instead. A test
  // compares what the terminal shows with the model there.
  std::function<void(const Screen& model, bool shown)> KeyWait;
  // The length of a tick of the timer in waits for time.
  double TickMs = 1000.0 / 18.2;
};

std::unique_ptr<Console> MakeTerminalConsole(int input_fd, int output_fd, const TerminalConsoleOptions& options);

// What the terminal can show of colours.
enum class TerminalColours { kNone, kEight, kSixteen };

// How one PC text attribute is shown. Colours are curses colour numbers
// (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white,
// plus 8 for the bright ones); on a monochrome terminal they are 7 on 0.
struct CellLook {
  int Foreground = 7;
  int Background = 0;
  bool Bold = false;
  bool Blink = false;
  bool Underline = false;
  bool Reverse = false;
  // The character is not shown (foreground equal to background).
  bool Hidden = false;

  bool operator==(const CellLook&) const = default;
};

CellLook LookOfAttribute(uint8_t attribute, TerminalColours colours);

}  // namespace qb
