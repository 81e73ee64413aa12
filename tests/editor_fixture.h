// Test fixture of the console toolkit (line editor, notices, amounts): a
// scripted console that keeps the screen as it stood at every key wait and
// pause, and the run options as at program start.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "platform/devices.h"
#include "platform/headless_console.h"
#include "shell/run_state.h"

namespace qb {

// A headless console that records the screen each time the program waits
// for a key or pauses, and takes raw keys (any character or scan code, with
// or without Shift) before the keys of its script.
class RecordingConsole : public HeadlessConsole {
 public:
  void PushKey(Key key) { raw_.push_back(key); }

  Key ReadKey() override {
    if (Record) Waits.push_back(Display());
    if (!raw_.empty()) {
      Key key = raw_.front();
      raw_.pop_front();
      fromRaw_ = true;
      rawShift_ = key.Shift;
      return key;
    }
    fromRaw_ = false;
    return HeadlessConsole::ReadKey();
  }
  bool ShiftHeld() override { return fromRaw_ ? rawShift_ : HeadlessConsole::ShiftHeld(); }
  void WaitTicks(int ticks) override {
    if (Record) Paused.push_back(Display());
    HeadlessConsole::WaitTicks(ticks);
  }

  bool Record = true;
  // The screen at each key wait, in order.
  std::vector<Screen> Waits;
  // The screen at each pause.
  std::vector<Screen> Paused;

 private:
  std::deque<Key> raw_;
  bool fromRaw_ = false;
  bool rawShift_ = false;
};

class ConsoleToolkitFixture : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A new console with a cleared screen, for the next case of a table.
  RecordingConsole& Fresh() {
    console_ = std::make_unique<RecordingConsole>();
    Devices.Screen = console_.get();
    return *console_;
  }
  RecordingConsole& Headless() { return *console_; }

  // Prints a prompt at the start of a row; the field opens one column after it.
  void Prompt(int row, std::string_view text) {
    Scr().SetCursor(row, 1);
    Scr().Write(text);
  }

  // The characters of a row from a column on.
  static std::string Cells(const Screen& screen, int row, int column, int count) {
    return screen.RowText(row).substr(column - 1, count);
  }

 private:
  std::unique_ptr<RecordingConsole> console_;
  // Ends before the console goes, so that no device is left pointing at it.
  const RunScope run_;
};

}  // namespace qb
