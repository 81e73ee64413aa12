// The one error type with which failures of files and devices travel up to
// the error trap: an error number of the trap's table and a location number.
#pragma once

#include <stdexcept>
#include <string>

namespace qb {

namespace errors {
constexpr int kIllegalFunctionCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kDivisionByZero = 11;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIoError = 57;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kDiskWriteProtected = 70;
constexpr int kDiskNotReady = 71;
constexpr int kDiskMediaError = 72;
}  // namespace errors

class RunError : public std::runtime_error {
 public:
  RunError(int number, int location, const std::string& detail = "")
      : std::runtime_error("run error " + std::to_string(number) + " at " + std::to_string(location) +
                           (detail.empty() ? "" : ": " + detail)),
        Number(number),
        Location(location),
        Detail(detail) {}

  int Number;
  int Location;
  // The file, device or command that failed, when known.
  std::string Detail;
  // What is wrong, as a sentence for the user, where the number alone does
  // not say it ("FILE.pdf is read-only").
  std::string Reason;
};

// A run error that says what is wrong in words.
inline RunError RunErrorSaying(int number, int location, const std::string& detail, const std::string& reason) {
  RunError error(number, location, detail);
  error.Reason = reason;
  return error;
}

// Maps an errno value of a failed file or device operation to the error
// number that the trap reports.
int ErrorNumberOfErrno(int err, bool writing);

}  // namespace qb
