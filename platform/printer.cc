// Printer targets: an appended file, a piped command, or captured text,
// behind a line buffer that hands the device whole lines.
#include "platform/printer.h"

#include <sys/wait.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/run_error.h"

namespace qb {

namespace {

// Turns code page 437 text into UTF-8, holds it in one shared buffer and passes it to a device in
// whole lines. Writing, flushing and closing live in the base class, while each device supplies
// only its opening, hand-over and closing. A hand-over opens a device that is not yet open, so
// text can arrive before an explicit open. Device failures leave here as RunError with one of
// these locations.
constexpr int kLocationPrinterOpen = 930;
constexpr int kLocationPrinterWrite = 931;
constexpr int kLocationPrinterClose = 932;

int PrinterWriteError(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return errors::kOutOfPaper;
    case EPIPE:
      return errors::kDeviceFault;
    case EAGAIN:
      return errors::kDeviceTimeout;
    default:
      return errors::kDeviceIoError;
  }
}

void WriteAll(FILE* f, std::string_view text) {
  // Cleared so that a short write that sets no errno is reported as a device I/O error, not by a
  // stale code.
  errno = 0;
  if (fwrite(text.data(), 1, text.size(), f) != text.size() || fflush(f) != 0) {
    throw RunError(PrinterWriteError(errno), kLocationPrinterWrite);
  }
}

}  // namespace

// Line ends and form feeds bypass the conversion and stay controls; the runs between them become
// glyphs. "ab\ncd" hands over "ab\n" and keeps "cd".
void Printer::Write(std::string_view text) {
  if (Discards()) return;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\f') continue;
    pending_ += Cp437ToUtf8(text.substr(start, i - start));
    pending_ += text[i];
    start = i + 1;
  }
  pending_ += Cp437ToUtf8(text.substr(start));
  HandOverLines();
}

void Printer::WriteCharacters(std::string_view text) {
  if (!Discards()) pending_ += Cp437ToUtf8(text);
}

// Cuts at the last line end, so a form feed with no line end after it waits: "a\n\f" hands over
// "a\n" and holds the feed.
void Printer::HandOverLines() {
  const size_t end = pending_.rfind('\n');
  if (end == std::string::npos) return;
  std::string lines = pending_.substr(0, end + 1);
  pending_.erase(0, end + 1);
  ++hand_overs_;
  HandOver(lines);
}

void Printer::Flush() {
  if (pending_.empty()) return;
  std::string text;
  // Emptied before the hand-over, so a throw cannot leave the text to be printed again.
  text.swap(pending_);
  ++hand_overs_;
  HandOver(text);
}

void Printer::Close() {
  try {
    Flush();
  } catch (...) {
    try {
      CloseDevice();
    } catch (...) {
      // The failed hand-over is the error to report.
    }
    throw;
  }
  CloseDevice();
}

void Printer::FlushQuietly() noexcept {
  try {
    Flush();
  } catch (...) {
    // Nothing can be reported from a destructor.
  }
}

FilePrinter::~FilePrinter() {
  // Flushed here, not in the base destructor, where HandOver would no longer reach this class. The
  // flush may open the file, so the close follows it.
  FlushQuietly();
  if (file_ != nullptr) fclose(file_);
}

void FilePrinter::Open() {
  if (file_ != nullptr) return;
  file_ = fopen(path_.c_str(), "ab");
  if (file_ == nullptr) throw RunError(errors::kDeviceUnavailable, kLocationPrinterOpen, path_);
}

void FilePrinter::HandOver(std::string_view text) {
  if (file_ == nullptr) Open();
  WriteAll(file_, text);
}

void FilePrinter::CloseDevice() {
  if (file_ == nullptr) return;
  FILE* f = file_;
  // Cleared first because fclose ends the stream even when it fails; the destructor must not close
  // it again.
  file_ = nullptr;
  if (fclose(f) != 0) throw RunError(PrinterWriteError(errno), kLocationPrinterClose);
}

PipePrinter::~PipePrinter() {
  FlushQuietly();
  if (pipe_ != nullptr) pclose(pipe_);
}

void PipePrinter::Open() {
  if (pipe_ != nullptr) return;
  // Puts output this program has buffered ahead of anything the command prints.
  fflush(nullptr);
  // The command is the one the user named for his printer at start; running
  // it is what the printer target is for.
  pipe_ = popen(command_.c_str(), "w");
  if (pipe_ == nullptr) throw RunError(errors::kDeviceUnavailable, kLocationPrinterOpen, command_);
}

void PipePrinter::HandOver(std::string_view text) {
  if (pipe_ == nullptr) Open();
  WriteAll(pipe_, text);
}

void PipePrinter::CloseDevice() {
  if (pipe_ == nullptr) return;
  FILE* p = pipe_;
  pipe_ = nullptr;
  int status = pclose(p);
  if (status == -1) throw RunError(errors::kDeviceIoError, kLocationPrinterClose);
  // The shell starts even for an unknown command and exits with 127, so that failure shows only at
  // close.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    throw RunError(errors::kDeviceUnavailable, kLocationPrinterClose, command_);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw RunError(errors::kDeviceFault, kLocationPrinterClose, command_);
}

void CapturePrinter::Open() {
  if (fail_open_ != 0) throw RunError(fail_open_, kLocationPrinterOpen);
  open_ = true;
}

void CapturePrinter::HandOver(std::string_view text) {
  // Opening comes first, so a set open failure wins over a write failure.
  if (!open_) Open();
  if (fail_write_ != 0) throw RunError(fail_write_, kLocationPrinterWrite);
  // Every glyph of the hand-over is a code's, so the text converts back.
  std::string codes;
  size_t failedAt = 0;
  Utf8ToCp437(text, &codes, &failedAt);
  text_ += codes;
}

}  // namespace qb
