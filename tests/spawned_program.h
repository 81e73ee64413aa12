// The program itself started as a script starts it: with the arguments and
// exactly the environment given (nothing of the test's own), standard input
// from /dev/null, standard output to a file, a full device, closed or a
// pipe whose reader has gone, a broken pipe at its default action, and
// standard error captured; finished at once or later, after a test has
// done something to it while it runs.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qb::testing {

// Where the program's standard output goes.
enum class Output { File, FullDevice, Closed, ReaderGone };

struct Ran {
  // The exit status, or 128 and the signal's number when a signal ended it.
  int Status = -1;
  // The signal that ended the program, 0 when it exited.
  int Signal = 0;
  std::string Out;
  std::string Err;
};

class SpawnedProgram {
 public:
  SpawnedProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 Output output = Output::File)
      : output_(output) {
    static int serial = 0;
    out_path_ = (std::filesystem::path(::testing::TempDir()) /
                 ("qb-out-" + std::to_string(getpid()) + "-" + std::to_string(++serial)))
                    .string();
    int errPipe[2];
    EXPECT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    int outPipe[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output == Output::File)
      posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output == Output::FullDevice) posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    if (output == Output::Closed) posix_spawn_file_actions_addclose(&actions, 1);
    if (output == Output::ReaderGone) {
      EXPECT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
      close(outPipe[0]);
      posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // A broken pipe at its default action: it ends a program that does not
    // see to it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argv = {QB_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, QB_PROGRAM, &actions, &attributes, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(errPipe[1]);
    if (outPipe[1] >= 0) close(outPipe[1]);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) pid_ = 0;
    err_fd_ = errPipe[0];
  }
  ~SpawnedProgram() {
    if (pid_ != 0) Finish();
  }
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  pid_t Pid() const { return pid_; }

  // Whether the program has ended within the time given (it is then
  // finished by Finish at once).
  bool EndsWithin(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 5) {
      if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        reaped_ = true;
        return true;
      }
      usleep(5000);
    }
    return false;
  }

  // Waits for the program to end and gives what it did.
  Ran Finish() {
    Ran ran;
    char buffer[4096];
    for (ssize_t n; (n = read(err_fd_, buffer, sizeof buffer)) > 0;) ran.Err.append(buffer, static_cast<size_t>(n));
    close(err_fd_);
    if (pid_ != 0 && (reaped_ || waitpid(pid_, &status_, 0) == pid_)) {
      if (WIFEXITED(status_)) ran.Status = WEXITSTATUS(status_);
      if (WIFSIGNALED(status_)) {
        ran.Signal = WTERMSIG(status_);
        ran.Status = 128 + ran.Signal;
      }
    }
    pid_ = 0;
    if (output_ == Output::File) {
      std::ifstream in(out_path_, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      ran.Out = s.str();
      std::filesystem::remove(out_path_);
    }
    return ran;
  }

 private:
  Output output_;
  std::string out_path_;
  pid_t pid_ = 0;
  int err_fd_ = -1;
  int status_ = 0;
  bool reaped_ = false;
};

// Runs the program to its end.
inline Ran RunQuillbox(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                       Output output = Output::File) {
  return SpawnedProgram(args, environment, output).Finish();
}

// One line on standard error that says the text.
inline void ExpectOneLine(const Ran& ran, const std::string& text) {
  EXPECT_NE(ran.Err.find(text), std::string::npos) << ran.Err;
  EXPECT_EQ(ran.Err.find('\n'), ran.Err.size() - 1) << ran.Err;
  EXPECT_EQ(ran.Err.rfind("quillbox: ", 0), 0u) << ran.Err;
}

}  // namespace qb::testing
