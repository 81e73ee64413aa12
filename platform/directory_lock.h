// An advisory lock on a directory itself, which one process at a time
// holds: no lock file is made, so there is none to lose or to leave
// behind, and the lock ends with the process that held it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace qb {

class DirectoryLock {
 public:
  DirectoryLock() = default;
  ~DirectoryLock() { Release(); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock of the directory, trying again until WAIT has passed.
  // Returns 0 when it is held; EWOULDBLOCK when another holds it all that
  // time, with that process's id in *holder (0 when the system does not
  // tell); another errno when the directory cannot be locked at all (it
  // cannot be opened, or its file system keeps no such locks).
  int Take(const std::string& directory, std::chrono::milliseconds wait, pid_t* holder);
  void Release() noexcept;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qb
