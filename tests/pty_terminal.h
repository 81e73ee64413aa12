// An in-process pseudo-terminal for the benchmark: the program's side is a
// terminal descriptor, the other side is read by a thread that counts the
// bytes the program sent and types answers when given text shows up.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qb::testing {

class PtyTerminal {
 public:
  PtyTerminal(int rows, int cols) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    reader_ = std::thread([this] { Read(); });
  }

  ~PtyTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  bool Ready() const { return slave_ >= 0; }
  // Closes the terminal's far side, as a closed window does: the program's
  // next wait for a key finds its terminal gone.
  void Close() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  // The program's side.
  int Terminal() const { return slave_; }

  void Type(std::string_view keys) {
    ssize_t ignored = write(master_, keys.data(), keys.size());
    (void)ignored;
  }
  // Types the keys once the output shows the text (after what it showed so
  // far).
  void TypeWhenShown(std::string text, std::string keys) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back({std::move(text), std::move(keys), output_.size()});
  }
  // Waits until nothing more came for quiet_ms, then returns all bytes
  // received so far.
  size_t Settle(int quiet_ms = 15) {
    for (;;) {
      size_t before = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(quiet_ms));
      if (bytes_ == before) return before;
    }
  }
  size_t Bytes() const { return bytes_; }
  std::string Output() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
  }
  void ForgetOutput() {
    std::lock_guard<std::mutex> lock(mutex_);
    output_.clear();
    for (Answer& a : answers_) a.From = 0;
  }

 private:
  struct Answer {
    std::string Text;
    std::string Keys;
    size_t From;
  };

  void Read() {
    char buffer[65536];
    while (!stop_) {
      struct pollfd fd = {master_, POLLIN, 0};
      if (poll(&fd, 1, 5) <= 0) continue;
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(buffer, static_cast<size_t>(n));
      // Kept short: only what the answers still look for matters.
      for (size_t i = 0; i < answers_.size();) {
        if (output_.find(answers_[i].Text, answers_[i].From) != std::string::npos) {
          Type(answers_[i].Keys);
          answers_.erase(answers_.begin() + static_cast<long>(i));
        } else {
          ++i;
        }
      }
      bytes_ += static_cast<size_t>(n);
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> bytes_{0};
  mutable std::mutex mutex_;
  std::string output_;
  std::vector<Answer> answers_;
};

}  // namespace qb::testing
