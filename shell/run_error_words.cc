// The error trap's numbers in words.
#include "shell/run_error_words.h"

namespace qb {

namespace {

// The error trap's numbers in words, for the one line on standard error.
std::string ErrorInWords(int number) {
  // Each number names one failure without saying which file or device it befell; RunErrorInWords
  // puts that in front when the error carries it.
  switch (number) {
    case errors::kOutOfMemory:
      return "out of memory";
    case errors::kDeviceTimeout:
      return "the device does not answer";
    case errors::kDeviceFault:
      return "device fault";
    case errors::kOutOfPaper:
      return "out of paper";
    case errors::kFileNotFound:
      return "file not found";
    case errors::kDeviceIoError:
      return "the device cannot be written or read";
    case errors::kDiskFull:
      return "no space left on the device";
    case errors::kInputPastEnd:
      return "input past end";
    case errors::kBadFileName:
      return "bad file name";
    case errors::kTooManyFiles:
      return "too many files open";
    case errors::kDeviceUnavailable:
      return "the device is not available";
    case errors::kDiskWriteProtected:
      return "write protected";
    case errors::kDiskNotReady:
      return "the drive is not ready";
    case errors::kDiskMediaError:
      return "the disk cannot be read";
    default:
      // A number without words of its own is still shown, so 99 reads "error 99".
      return "error " + std::to_string(number);
  }
}

}  // namespace

std::string RunErrorInWords(const RunError& error) {
  // A reason given in words wins outright: the number and the detail are then left out.
  if (!error.Reason.empty()) return error.Reason;
  const std::string words = ErrorInWords(error.Number);
  // Without a detail the words stand alone, so the line never begins with a stray colon.
  return error.Detail.empty() ? words : error.Detail + ": " + words;
}

}  // namespace qb
