// New files beside the files they replace, created exclusively under an
// unpredictable hidden name and renamed over the target only when complete.
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace qb {

namespace {

// The random part of the name: 62 choices a character, so that a name
// cannot be planted in advance.
constexpr int kRandomCharacters = 8;
constexpr const char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A long target name is shortened in the hidden name, so that the hidden
// name stays within what a directory entry may hold.
constexpr size_t kMaxNameInTemp = 64;
constexpr int kCreateAttempts = 100;

std::string RandomPart() {
  unsigned char bytes[kRandomCharacters];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // Without the system's random source the name is still created
    // exclusively; it is only easier to guess.
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 6364136223846793005u + static_cast<uint64_t>(getpid());
    for (unsigned char& b : bytes) {
      mix = mix * 6364136223846793005u + 1442695040888963407u;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string part;
  for (unsigned char b : bytes) part += kNameCharacters[b % (sizeof kNameCharacters - 1)];
  return part;
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaddset(&set, sig);
  return set;
}

// The holds in force, and the ending signals that the first of them
// blocked (those that were not blocked already).
int g_holds = 0;
sigset_t g_blocked_by_holds;

void HoldEndingSignals() noexcept {
  if (g_holds++ > 0) return;
  const sigset_t ending = EndingSignals();
  sigset_t former;
  sigprocmask(SIG_BLOCK, &ending, &former);
  sigemptyset(&g_blocked_by_holds);
  for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP})
    if (sigismember(&former, sig) == 0) sigaddset(&g_blocked_by_holds, sig);
}

void ReleaseEndingSignals() noexcept {
  if (g_holds == 0 || --g_holds > 0) return;
  sigprocmask(SIG_UNBLOCK, &g_blocked_by_holds, nullptr);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() { HoldEndingSignals(); }
EndingSignalsHeld::~EndingSignalsHeld() { ReleaseEndingSignals(); }

ReplacementFile::~ReplacementFile() { Discard(); }

int ReplacementFile::Create(const std::string& directory, std::string_view name, mode_t mode) {
  Discard();
  HoldEndingSignals();
  holding_signals_ = true;
  std::string stem = directory;
  stem.append("/.");
  stem.append(name.substr(0, kMaxNameInTemp));
  stem.append(".");
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string path = stem;
    path.append(name_part_ ? name_part_() : RandomPart());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      fd_ = fd;
      path_ = std::move(path);
      return 0;
    }
    if (errno != EEXIST) {
      const int err = errno;
      ReleaseSignals();
      return err;
    }
  }
  ReleaseSignals();
  return EEXIST;
}

int ReplacementFile::SetMode(mode_t mode) { return fchmod(fd_, mode & 07777) == 0 ? 0 : errno; }

int ReplacementFile::Write(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

int ReplacementFile::Sync() {
  if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

int ReplacementFile::Replace(const std::string& target) {
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
    const int err = errno;
    Discard();
    return err;
  }
  if (rename(path_.c_str(), target.c_str()) != 0) {
    const int err = errno;
    Discard();
    return err;
  }
  path_.clear();
  ReleaseSignals();
  return 0;
}

void ReplacementFile::Discard() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
  ReleaseSignals();
}

void ReplacementFile::ReleaseSignals() noexcept {
  if (!holding_signals_) return;
  holding_signals_ = false;
  ReleaseEndingSignals();
}

}  // namespace qb
