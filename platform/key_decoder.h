// Turns the bytes a terminal sends for key presses (UTF-8 text, control
// characters, escape sequences) into keys as the PC keyboard gives them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace qb {

// How a terminal sends the shifted function keys when it sends them as the
// numbered keys F11 and up (ESC [ 23 ~ and so on).
enum class FunctionKeyLayout {
  // Shift+F1 to Shift+F10 arrive as F11 to F20: rxvt and VT220 keyboards.
  kVt220,
  // Shift+F1 to Shift+F8 arrive as F13 to F20; F11 and F12 are themselves:
  // the Linux console.
  kLinux,
};

// A pure decoder: bytes go in with the time they arrived, keys come out.
// An Esc byte on its own is a key only when nothing follows it within
// kEscTimeoutMs; sequences that are unknown or belong to no key are
// swallowed whole, and characters without a code page 437 form are dropped.
class KeyDecoder {
 public:
  static constexpr int kEscTimeoutMs = 25;

  explicit KeyDecoder(FunctionKeyLayout layout = FunctionKeyLayout::kVt220) : layout_(layout) {}

  // Adds bytes read from the terminal at the given time (milliseconds of a
  // steady clock).
  void Feed(std::string_view bytes, int64_t now_ms);
  // Takes the next complete key; false when there is none yet.
  bool Next(Key* key, int64_t now_ms);
  // Whether Next would give a key now.
  bool HasKey(int64_t now_ms);
  // Milliseconds to wait before the input held back (a lone Esc or the start
  // of a sequence) can be decided; -1 when nothing is held back.
  int MillisecondsToDecision(int64_t now_ms) const;
  // Forgets all input: decoded keys and bytes held back.
  void Clear();

 private:
  struct Unit {
    size_t Used = 0;  // bytes taken; 0 when the unit is incomplete
    std::optional<Key> Pressed;
  };

  void Decode();
  void DecideHeldBack(int64_t now_ms);
  Unit ParseUnit(std::string_view in) const;
  Unit ParseEscape(std::string_view in) const;
  Unit ParseCsi(std::string_view in) const;
  Unit ParseSs3(std::string_view in) const;
  std::optional<Key> CsiKey(std::string_view params, char final_byte) const;
  std::optional<Key> NumberedKey(int number, int modifiers) const;

  FunctionKeyLayout layout_;
  std::string held_;  // bytes not yet decoded: an incomplete unit
  std::deque<Key> ready_;
  int64_t last_input_ms_ = 0;
};

}  // namespace qb
