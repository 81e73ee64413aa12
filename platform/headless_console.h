// Scripted console for tests: keys from a script, the screen readable as
// text, a fake clock, counted beeps and pauses.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace qb {

// Raised when the program waits for a key after the script has run out, so a
// test fails with a clear message instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(const std::string& what) : std::runtime_error(what) {}
};

class HeadlessConsole : public Console {
 public:
  HeadlessConsole();

  // Appends keys to the script. Plain characters stand for themselves;
  // braces name other keys: {Esc} {Enter} {S-Enter} {Bksp} {Tab} {Ins} {Del}
  // {Home} {End} {PgUp} {PgDn} {Up} {Down} {Left} {Right} {F1}..{F10}
  // {S-F1}..{S-F10} {C-Left} {C-Right} {{ (a brace). A "~" before a key
  // marks it as typed ahead, while output flows: only such keys are seen by
  // PollKey, and a reset of the keyboard throws away the marked keys at the
  // front of the script.
  void Type(std::string_view script);
  size_t KeysLeft() const { return script_.size(); }

  bool PollKey(Key* key) override;
  Key ReadKey() override;
  bool ShiftHeld() override { return shift_; }
  void ResetKeyboard() override;
  void Beep() override { ++beeps_; }
  void WaitTicks(int ticks) override;
  DateTime Now() override { return now_; }
  bool IsColour() override { return colour_; }

  void SetNow(const DateTime& now) { now_ = now; }
  void SetColour(bool colour) { colour_ = colour; }

  int Beeps() const { return beeps_; }
  int Pauses() const { return pauses_; }
  int KeyboardResets() const { return resets_; }
  // Every screen row with trailing blanks removed, joined by newlines.
  std::string ScreenText() const;
  // The rows that scrolled off the top followed by the rows on the screen,
  // trailing blanks removed: output longer than one screen.
  std::vector<std::string> Transcript() const;
  // For each row of the transcript, its text in reverse video (empty for
  // most): where the notices and the key prompts stand out.
  std::vector<std::string> ReverseVideoTranscript() const;

 private:
  struct ScriptKey {
    Key Pressed;
    bool Ahead = false;
  };

  std::deque<ScriptKey> script_;
  bool shift_ = false;
  bool colour_ = true;
  int beeps_ = 0;
  int pauses_ = 0;
  int resets_ = 0;
  DateTime now_{1985, 1, 15, 10, 30, 0};
};

}  // namespace qb
