// The error trap's numbers in words, and the words for output that could
// not be written.
#include "shell/run_error_words.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace qb {

namespace {

// The error trap's numbers in words, for the one line on standard error.
std::string ErrorInWords(int number) {
  switch (number) {
    case errors::kIllegalFunctionCall:
      return "the program met a value it cannot work with";
    case errors::kOverflow:
      return "an amount is too large to compute";
    case errors::kOutOfMemory:
      return "out of memory";
    case errors::kDivisionByZero:
      return "a division by zero";
    case errors::kDeviceTimeout:
      return "the device does not answer";
    case errors::kDeviceFault:
      return "device fault";
    case errors::kOutOfPaper:
      return "out of paper";
    case errors::kBadFileNumber:
      return "a file was used that is not open";
    case errors::kFileNotFound:
      return "file not found";
    case errors::kDeviceIoError:
      return "the device cannot be written or read";
    case errors::kDiskFull:
      return "no space left on the device";
    case errors::kInputPastEnd:
      return "the file ends too early";
    case errors::kBadRecordNumber:
      return "a record beyond the file";
    case errors::kBadFileName:
      return "bad file name";
    case errors::kTooManyFiles:
      return "too many files open";
    case errors::kDeviceUnavailable:
      return "the device is not available";
    case errors::kDiskWriteProtected:
      return "write-protected";
    case errors::kDiskNotReady:
      return "the drive is not ready";
    case errors::kDiskMediaError:
      return "the disk cannot be read";
    // A number without a case still gets a message, and the number in it is then the only clue:
    // 999, if it has no case above, gives "an unexpected failure (error 999)".
    default:
      return "an unexpected failure (error " + std::to_string(number) + ")";
  }
}

// The system's words for a failed write to standard output.
std::string OutputErrnoWords(int err) {
  switch (err) {
    // No system error was recorded: WriteCommandOutput clears errno first, so 0 means the stream
    // failed without a system call setting it.
    case 0:
      return "the write failed";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "no space left on the device";
    case EPIPE:
      return "nothing reads the pipe any more";
    case EBADF:
      return "it is closed";
    default: {
      std::string words = std::strerror(err);
      // The words follow a colon, so "Input/output error" becomes "input/output error". The cast
      // is needed because tolower is undefined for a negative char.
      if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
      return words;
    }
  }
}

}  // namespace

// The most specific words win: a Reason is returned alone, even when Detail is set; otherwise
// Detail goes before the words for Number, as in "X: out of paper" for a Detail of "X".
std::string RunErrorInWords(const RunError& error) {
  if (!error.Reason.empty()) return error.Reason;
  if (error.Detail.empty()) return ErrorInWords(error.Number);
  if (error.Number == errors::kDiskWriteProtected) return error.Detail + " is write-protected";
  return error.Detail + ": " + ErrorInWords(error.Number);
}

std::string StandardOutputFailure(int err) { return "cannot write to standard output: " + OutputErrnoWords(err); }

bool WriteCommandOutput(const std::string& text, std::ostream& out, std::ostream& err) {
  // Successful calls do not reset errno, so an old value left here could be reported as the cause
  // of this failure.
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Small texts may only reach the device here, so the stream is tested after the flush.
  out.flush();
  // Saved at once, because writing to err below may change errno.
  const int reason = errno;
  if (out) return true;
  err << "quillbox: " << StandardOutputFailure(reason) << "\n";
  return false;
}

}  // namespace qb
