// The printer (LPT1:) as a character stream: a file that each listing
// appends to, a command that each listing is piped to, or, for tests, text
// kept in memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qb {

class Printer {
 public:
  virtual ~Printer() = default;
  // Each listing opens and closes the printer. Failures throw RunError
  // (24, 25, 27, 57 or 68).
  virtual void Open() = 0;
  // Code page 437 text in which a line end (10) ends a line and a form feed
  // (12) a page; every other code is a character, as for WriteCharacters.
  // The text is held back until a line is complete and then handed to the
  // device with every complete line it holds: at most one hand-over per
  // printed line.
  void Write(std::string_view text);
  // Code page 437 characters, each printed as the glyph the screen shows for
  // it: a control character of a record's text (a line end and a form feed
  // too) never reaches the device as a control.
  void WriteCharacters(std::string_view text);
  // Hands over what is held back, a part of a line too: before every wait
  // for a key or for time. Text whose hand-over failed is dropped with the
  // failure, so that it does not appear at the head of the next listing.
  void Flush();
  // Hands over the rest and closes; the device is closed even when that
  // last hand-over fails, and the first failure is raised.
  void Close();
  // Hand-overs to the device so far.
  size_t HandOvers() const { return hand_overs_; }
  // Where the output goes, in words ("the file ...", "the command ..."),
  // told to the user after a listing; empty when there is nothing to tell.
  virtual std::string Destination() const { return {}; }

 protected:
  // Gives text to the device in one write, opening it when not open: UTF-8
  // whose only control characters are the line ends and form feeds.
  virtual void HandOver(std::string_view text) = 0;
  virtual void CloseDevice() = 0;
  // A device that keeps nothing is handed nothing, and its text is never
  // made.
  virtual bool Discards() const { return false; }
  // For destructors: hands over what is held back, failures ignored.
  void FlushQuietly() noexcept;

 private:
  // Hands over the complete lines held back.
  void HandOverLines();

  std::string pending_;
  size_t hand_overs_ = 0;
};

// Appends to a file; the text is written as UTF-8.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  void Open() override;
  std::string Destination() const override { return "the file " + path_; }

 protected:
  void HandOver(std::string_view text) override;
  void CloseDevice() override;

 private:
  std::string path_;
  FILE* file_ = nullptr;
};

// Pipes each listing to a shell command given by the user at start.
class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::string command) : command_(std::move(command)) {}
  ~PipePrinter() override;
  void Open() override;
  std::string Destination() const override { return "the command " + command_; }

 protected:
  void HandOver(std::string_view text) override;
  void CloseDevice() override;

 private:
  std::string command_;
  FILE* pipe_ = nullptr;
};

// Takes every listing and keeps nothing: the printer of the whole-return
// engine's listings, which run for the figures they leave in the records.
class DiscardPrinter : public Printer {
 public:
  void Open() override {}

 protected:
  void HandOver(std::string_view) override {}
  void CloseDevice() override {}
  bool Discards() const override { return true; }
};

// Keeps the printed text for tests, in code page 437 as it was written
// (a character's glyph as its code); can be told to fail like a printer that
// is switched off or out of paper.
class CapturePrinter : public Printer {
 public:
  ~CapturePrinter() override { FlushQuietly(); }
  void Open() override;

  const std::string& Text() const { return text_; }
  void ClearText() { text_.clear(); }
  // 0: works; otherwise the error number that Open (when failing at open)
  // or Write raises.
  void FailOpenWith(int error_number) { fail_open_ = error_number; }
  void FailWriteWith(int error_number) { fail_write_ = error_number; }
  bool IsOpen() const { return open_; }

 protected:
  void HandOver(std::string_view text) override;
  void CloseDevice() override { open_ = false; }

 private:
  std::string text_;
  bool open_ = false;
  int fail_open_ = 0;
  int fail_write_ = 0;
};

}  // namespace qb
