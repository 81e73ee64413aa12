// A child process that runs a console, or the whole program, on the far
// side of a new pseudo-terminal. The child reports through a pipe (text
// reports, and a second pipe for data); the test types through the
// terminal and reads what the child drew.
//
// With job control, the child acts as a shell does: the console runs in a
// grandchild in a process group of its own in the terminal's foreground,
// so that it can be stopped; the child reports "stopped;" when it is and
// lets it go on (SIGCONT) when the test calls Continue.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_console.h"

namespace qb::testing {

class PtyChild {
 public:
  // The child's work on the terminal's descriptor; it returns the exit
  // status.
  using Body = std::function<int(int terminal, PtyChild&)>;

  PtyChild(int rows, int cols, const Body& body, bool job_control = false,
           const std::vector<std::pair<const char*, const char*>>& environment = {}) {
    Start(rows, cols, body, job_control, environment);
  }

  // A console of the terminal type on the terminal, handed to the body;
  // reports "closed;" when the terminal goes away and "refused: ...;" when
  // the console refuses the terminal (the program's way out with status 2).
  PtyChild(int rows, int cols, const std::function<void(Console&, PtyChild&)>& body,
           const char* terminal_type = "xterm", bool job_control = false,
           const std::vector<std::pair<const char*, const char*>>& environment = {}) {
    Start(
        rows, cols,
        [&body, terminal_type](int terminal, PtyChild& self) {
          try {
            std::unique_ptr<Console> console = MakeTerminalConsole(terminal, terminal, terminal_type);
            body(*console, self);
          } catch (const ConsoleClosed& e) {
            self.Report("closed;");
            // The program ends with the status the console gives.
            return e.ExitStatus;
          } catch (const std::runtime_error& e) {
            self.Report(std::string("refused: ") + e.what() + ";");
            return 2;
          }
          return 0;
        },
        job_control, environment);
  }

  ~PtyChild() {
    if (go_[1] >= 0) close(go_[1]);
    if (master_ >= 0) close(master_);
    if (report_fd_ >= 0) close(report_fd_);
    if (data_fd_ >= 0) close(data_fd_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  bool Started() const { return pid_ > 0; }

  // In the child.
  void Report(const std::string& text) { WriteAll(report_fd_, text); }
  void SendData(const std::string& bytes) { WriteAll(data_fd_, bytes); }

  // In the parent.
  void SetSize(int rows, int cols) {
    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void Type(const std::string& bytes) {
    ssize_t ignored = write(master_, bytes.data(), bytes.size());
    (void)ignored;
  }
  void CloseTerminal() {
    close(master_);
    master_ = -1;
  }
  void Signal(int sig) { kill(pid_, sig); }
  // With job control: the stopped console goes on.
  void Continue() {
    ssize_t ignored = write(go_[1], "c", 1);
    (void)ignored;
  }
  // Whether the child has not ended.
  bool Running() {
    Pump(0);
    int status = 0;
    if (pid_ <= 0) return false;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    pid_ = -1;
    exit_status_ = StatusOf(status);
    return false;
  }
  // The modes of the terminal as the child left them.
  bool Modes(struct termios* modes) const { return tcgetattr(master_, modes) == 0; }
  // Waits until the child's reports end with `marker`; true when they do.
  bool WaitForReport(const std::string& marker) {
    return WaitUntil([&] {
      return reports_.size() >= marker.size() &&
             reports_.compare(reports_.size() - marker.size(), marker.size(), marker) == 0;
    });
  }
  // Waits until the terminal output holds `text` after what was seen so far.
  bool WaitForOutput(const std::string& text) {
    size_t from = output_seen_;
    bool found = WaitUntil([&] { return output_.find(text, from) != std::string::npos; });
    if (found) output_seen_ = output_.find(text, from) + text.size();
    return found;
  }
  int ExitStatus() {
    if (pid_ <= 0) return exit_status_;
    int status = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      Pump(20);
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        // What the child reported just before it ended.
        Pump(0);
        exit_status_ = StatusOf(status);
        return exit_status_;
      }
    }
    return -1;
  }
  const std::string& Reports() const { return reports_; }
  const std::string& Output() const { return output_; }
  // Waits until the terminal got nothing for quiet_ms; all output so far.
  const std::string& QuietOutput(int quiet_ms = 60) {
    for (;;) {
      size_t before = output_.size();
      Pump(quiet_ms);
      if (output_.size() == before) return output_;
    }
  }
  // Waits up to timeout_ms for anything from the child and takes it in.
  void Pump(int timeout_ms) {
    struct pollfd fds[3] = {{report_fd_, POLLIN, 0}, {data_fd_, POLLIN, 0}, {master_, POLLIN, 0}};
    poll(fds, master_ >= 0 ? 3 : 2, timeout_ms);
    char buffer[65536];
    ssize_t n;
    while ((n = read(report_fd_, buffer, sizeof buffer)) > 0) reports_.append(buffer, static_cast<size_t>(n));
    while ((n = read(data_fd_, buffer, sizeof buffer)) > 0) data_.append(buffer, static_cast<size_t>(n));
    if (master_ >= 0) {
      while ((n = read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<size_t>(n));
    }
  }
  // The data the child sent, taken from the front as it is used.
  std::string& Data() { return data_; }
  // The terminal output, taken from the front as it is used.
  std::string& PendingOutput() { return output_; }

 private:
  static int StatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status); }

  static void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  void Start(int rows, int cols, const Body& body, bool job_control,
             const std::vector<std::pair<const char*, const char*>>& environment) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    SetSize(rows, cols);
    std::string slave_name = ptsname(master_);
    int report[2];
    int data[2];
    if (pipe(report) != 0 || pipe(data) != 0 || pipe(go_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      close(report[0]);
      close(data[0]);
      report_fd_ = report[1];
      data_fd_ = data[1];
      // The new terminal becomes the child's controlling terminal, so that
      // it gets the resize and hang-up signals.
      setsid();
      int slave = open(slave_name.c_str(), O_RDWR);
      if (slave < 0) _exit(10);
      ioctl(slave, TIOCSCTTY, 0);
      unsetenv("LINES");
      unsetenv("COLUMNS");
      for (const auto& [name, value] : environment) setenv(name, value, 1);
      close(go_[1]);
      if (job_control) RunAsShell(slave);
      int status = 11;
      try {
        status = body(slave, *this);
      } catch (...) {
        status = 11;
      }
      // Leaves at once: the test framework's exit work belongs to the parent.
      _exit(status);
    }
    close(report[1]);
    close(data[1]);
    close(go_[0]);
    report_fd_ = report[0];
    data_fd_ = data[0];
    fcntl(report_fd_, F_SETFL, O_NONBLOCK);
    fcntl(data_fd_, F_SETFL, O_NONBLOCK);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }

  // In the child: starts the grandchild in the terminal's foreground and
  // returns in it; the child itself stays here until the grandchild ends.
  void RunAsShell(int slave) {
    pid_t console = fork();
    if (console == 0) {
      close(go_[0]);
      signal(SIGTTOU, SIG_IGN);
      setpgid(0, 0);
      tcsetpgrp(slave, getpid());
      signal(SIGTTOU, SIG_DFL);
      return;
    }
    close(data_fd_);
    for (;;) {
      int status = 0;
      if (waitpid(console, &status, WUNTRACED) != console) _exit(12);
      if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
      if (WIFSIGNALED(status)) _exit(100 + WTERMSIG(status));
      if (WIFSTOPPED(status)) {
        Report("stopped;");
        char go = 0;
        if (read(go_[0], &go, 1) != 1) _exit(13);
        kill(-console, SIGCONT);
      }
    }
  }

  bool WaitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Pump(20);
    }
    return true;
  }

  int master_ = -1;
  int report_fd_ = -1;
  int data_fd_ = -1;
  int go_[2] = {-1, -1};
  pid_t pid_ = -1;
  int exit_status_ = -1;
  std::string reports_;
  std::string data_;
  std::string output_;
  size_t output_seen_ = 0;
};

}  // namespace qb::testing
