// The whole program on a pseudo-terminal, every byte it sends decoded by a
// terminal emulator (libvterm), and the decoded screen (characters,
// colours, cursor) compared with the program's screen model each time the
// program waits for a key. A difference is kept with the keys typed so far
// and the rows that differ.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "tests/pty_child.h"

namespace qb::testing {

// The key tokens of a script in the notation of HeadlessConsole::Type, one
// key a token ("a", "{Enter}", "{{" for a brace). A "~" that marks a key as
// typed ahead is dropped: on the terminal every key is typed at a wait.
std::vector<std::string> KeyTokens(std::string_view script);

// The bytes a terminal of the type sends for a key token (the Linux console
// has function and Home/End keys of its own). Besides the keys of the
// headless notation: {C-C}, {C-L} and {C-Z}.
std::string TerminalKeyBytes(const std::string& token, const std::string& terminal_type);

struct TerminalSetup {
  std::string TerminalType = "xterm-256color";
  EntryMode Entry = EntryMode::Classic;
  int Rows = 25;
  int Cols = 80;
  bool NoColour = false;
};

class DecodedScreen;

// One home with drives A, B and C (A holding the supplied files) on which
// the program is started on the terminal as often as a test asks.
class DecodedTerminal {
 public:
  explicit DecodedTerminal(const TerminalSetup& setup);
  ~DecodedTerminal();
  DecodedTerminal(const DecodedTerminal&) = delete;
  DecodedTerminal& operator=(const DecodedTerminal&) = delete;

  // Starts the program (again, once it ended) and waits for its first key
  // wait. False when it did not come there.
  bool Start();
  // Types one key token and waits until the program waits for a key again
  // or ends; compares the screens there. Besides the keys of the headless
  // notation: {C-C}, {C-L}, {C-Z} (the stop, then the shell's fg) and
  // {Size RxC} (the window resized to R rows and C columns). False when
  // the program ended or did not come back to a wait.
  bool Press(const std::string& token);
  // Each token in turn while the program runs; false when it ended first.
  bool PressAll(const std::vector<std::string>& tokens);
  bool Running() const { return running_; }
  // The program's exit status once it ended.
  int ExitStatus() const { return exit_status_; }
  // Another program writes on the terminal (a message of the system): the
  // bytes go to the decoded screen alone.
  void Scribble(const std::string& bytes);
  // Ends a program that still runs (its terminal closed).
  void Stop();

  // Keys typed and screens compared; the differences found, with the keys
  // that led to each and the rows that differ (empty when none).
  size_t KeysTyped() const { return keys_typed_; }
  size_t ScreensCompared() const { return screens_compared_; }
  size_t DifferencesFound() const { return differences_found_; }
  const std::string& Differences() const { return differences_; }

  // The decoded terminal's row (1-based) as UTF-8 with trailing blanks
  // removed.
  std::string Row(int row) const;
  // The model's row as the program left it at the last wait.
  std::string ModelRow(int row) const;
  const std::string& Home() const { return home_; }

 private:
  // Waits for the program's next key wait (true) or its end (false).
  bool AwaitWait(const std::string& after);
  void Compare(const std::string& snapshot);
  void CheckPutBack();
  void Note(const std::string& what);
  std::string KeysSoFar() const;

  TerminalSetup setup_;
  std::string home_;
  std::unique_ptr<PtyChild> child_;
  std::unique_ptr<DecodedScreen> screen_;
  std::string model_;  // the last snapshot of the model
  bool running_ = false;
  int exit_status_ = -1;
  int rows_, cols_;
  bool resized_ = false;
  std::vector<std::string> typed_;
  size_t keys_typed_ = 0;
  size_t screens_compared_ = 0;
  size_t differences_found_ = 0;
  std::string differences_;
};

}  // namespace qb::testing
