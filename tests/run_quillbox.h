// The program itself run as a script runs it, for the tests of what its
// commands print and the statuses they end with: standard output into a
// file, a full device, a closed descriptor or a pipe whose reader has gone.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
  std::string Out;
  std::string Err;
};

inline std::string ReadAllOf(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Runs the program with the arguments and exactly the environment given
// (nothing of the test's own), standard input from /dev/null, and a broken
// pipe at its default action (it ends a program that does not see to it).
inline Ran RunQuillbox(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                       Output output) {
  const std::string outPath =
      (std::filesystem::path(::testing::TempDir()) / ("qb-out-" + std::to_string(getpid()))).string();
  int errPipe[2];
  EXPECT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
  int outPipe[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output == Output::File)
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (output == Output::FullDevice) posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  if (output == Output::Closed) posix_spawn_file_actions_addclose(&actions, 1);
  if (output == Output::ReaderGone) {
    EXPECT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
    close(outPipe[0]);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  }
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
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

  Ran ran;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, QB_PROGRAM, &actions, &attributes, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(errPipe[1]);
  if (outPipe[1] >= 0) close(outPipe[1]);
  EXPECT_EQ(spawned, 0);
  ran.Err = ReadAllOf(errPipe[0]);
  close(errPipe[0]);
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) ran.Status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ran.Status = 128 + WTERMSIG(status);
  }
  if (output == Output::File) {
    std::ifstream in(outPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    ran.Out = s.str();
    std::filesystem::remove(outPath);
  }
  return ran;
}

// One line on standard error that says the text.
inline void ExpectOneLine(const Ran& ran, const std::string& text) {
  EXPECT_NE(ran.Err.find(text), std::string::npos) << ran.Err;
  EXPECT_EQ(ran.Err.find('\n'), ran.Err.size() - 1) << ran.Err;
  EXPECT_EQ(ran.Err.rfind("quillbox: ", 0), 0u) << ran.Err;
}

}  // namespace qb::testing
