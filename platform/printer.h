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
  // Code page 437 text; form feed is character 12.
  virtual void Write(std::string_view text) = 0;
  virtual void Close() = 0;
};

// Appends to a file; the text is written as UTF-8.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  void Open() override;
  void Write(std::string_view text) override;
  void Close() override;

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
  void Write(std::string_view text) override;
  void Close() override;

 private:
  std::string command_;
  FILE* pipe_ = nullptr;
};

// Keeps the printed text for tests; can be told to fail like a printer that
// is switched off or out of paper.
class CapturePrinter : public Printer {
 public:
  void Open() override;
  void Write(std::string_view text) override;
  void Close() override { open_ = false; }

  const std::string& Text() const { return text_; }
  void ClearText() { text_.clear(); }
  // 0: works; otherwise the error number that Open (when failing at open)
  // or Write raises.
  void FailOpenWith(int error_number) { fail_open_ = error_number; }
  void FailWriteWith(int error_number) { fail_write_ = error_number; }
  bool IsOpen() const { return open_; }

 private:
  std::string text_;
  bool open_ = false;
  int fail_open_ = 0;
  int fail_write_ = 0;
};

}  // namespace qb
