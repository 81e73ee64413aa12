// Directory locks through flock on the directory, and the holder of one as
// the system's table of locks names it.
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace qb {

namespace {

// How often a held lock is tried again while waiting.
constexpr std::chrono::milliseconds kRetryEvery{20};

// The process that holds a whole-file lock on the file, from the system's
// table of locks ("1: FLOCK  ADVISORY  WRITE 4242 fe:00:1234 0 EOF", the
// device's major and minor number in hexadecimal); 0 when not found.
pid_t LockHolder(const struct stat& st) {
  char device[64];
  std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, file;
    long pid = 0;
    // A waiter's line has "->" after its number.
    if (!(fields >> number >> kind) || kind != "FLOCK") continue;
    if (!(fields >> mode >> access >> pid >> file)) continue;
    if (file == device && pid > 0) return static_cast<pid_t>(pid);
  }
  return 0;
}

}  // namespace

int DirectoryLock::Take(const std::string& directory, std::chrono::milliseconds wait, pid_t* holder) {
  Release();
  *holder = 0;
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return 0;
    }
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
      if (err == EWOULDBLOCK) {
        struct stat st;
        if (fstat(fd, &st) == 0) *holder = LockHolder(st);
      }
      close(fd);
      return err;
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
}

void DirectoryLock::Release() noexcept {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace qb
