// Reading a whole file through one descriptor, with the reason in words
// when it is no regular file or cannot be read.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace qb {

namespace {

// The system's words for an errno, starting in lower case as the rest of
// a message does.
std::string ErrnoWords(int err) {
  std::string words = std::strerror(err);
  // The cast to unsigned char comes first because tolower is undefined for a negative char other
  // than EOF.
  if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return words;
}

// A size in the largest whole unit: "4 MiB", "1500 bytes".
std::string SizeWords(size_t bytes) {
  constexpr size_t kMiB = size_t{1} << 20;
  constexpr size_t kKiB = size_t{1} << 10;
  // The remainder test keeps the figure exact: 1049600 is no whole number of MiB, so it falls
  // through to "1025 KiB", and 1536 stays "1536 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileReadResult Fault(FileFault fault, int err = 0) { return FileReadResult{fault, err}; }

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, size_t largest, std::string* bytes) {
  bytes->clear();
  // Without O_NONBLOCK, opening a named pipe that has no writer would wait here, before fstat
  // could tell what it is.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    return err == ENOENT ? Fault(FileFault::Missing) : Fault(FileFault::Unreadable, err);
  }
  struct stat st;
  FileReadResult result;
  if (fstat(fd, &st) != 0) {
    result = Fault(FileFault::Unreadable, errno);
  } else if (S_ISDIR(st.st_mode)) {
    result = Fault(FileFault::Folder);
  } else if (S_ISFIFO(st.st_mode)) {
    result = Fault(FileFault::NamedPipe);
  } else if (!S_ISREG(st.st_mode)) {
    // This test follows the folder and pipe tests, which it would otherwise swallow, and precedes
    // the size test, as st_size measures contents only for a regular file.
    result = Fault(FileFault::NotRegular);
  } else if (static_cast<unsigned long long>(st.st_size) > largest) {
    result = Fault(FileFault::TooLarge);
  }
  char buffer[65536];
  while (result.Ok()) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = Fault(FileFault::ReadFailed, errno);
    } else if (n == 0) {
      break;
    } else {
      bytes->append(buffer, static_cast<size_t>(n));
      // Checked after the append, so bytes may pass largest by up to one buffer before the loop
      // ends; exactly largest bytes is still accepted.
      if (bytes->size() > largest) result = Fault(FileFault::TooLarge);
    }
  }
  close(fd);
  // A failure part way leaves no partial contents with the caller.
  if (!result.Ok()) bytes->clear();
  return result;
}

std::string FileFaultWords(const FileReadResult& result, size_t largest) {
  switch (result.Fault) {
    case FileFault::None:
      return "";
    case FileFault::Missing:
      return "is not there";
    case FileFault::Folder:
      return "is a folder, not a file";
    case FileFault::NamedPipe:
      return "is a named pipe, not a file";
    case FileFault::NotRegular:
      return "is a device or a socket, not a file";
    case FileFault::Unreadable:
      return "cannot be read (" + ErrnoWords(result.Errno) + ")";
    case FileFault::TooLarge:
      // The result does not carry the limit, so largest must be the value given to
      // ReadRegularFile.
      return "is larger than " + SizeWords(largest);
    case FileFault::ReadFailed:
      return "cannot be read to its end (" + ErrnoWords(result.Errno) + ")";
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return "";
}

}  // namespace qb
