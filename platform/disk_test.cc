// Tests of the drives on directories: names found without regard to case,
// and found right after files are added, removed or renamed outside the
// program, also when the directory's time stamp does not change; writes
// that no planted link, failure or signal can turn against the user.
#include "platform/disk.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/directory_lock.h"
#include "platform/replacement_file.h"
#include "platform/run_error.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

class DirectoryDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qbdisk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    disk_.SetDrive('A', dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Put(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
  // Sets the directory's time stamp, as a file system with coarse stamps
  // leaves it after a change.
  void StampDirectory(const FileTime& when) {
    FileTime times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, dir_.c_str(), times, 0), 0);
  }
  FileTime Stamp() {
    struct stat st;
    stat(dir_.c_str(), &st);
    return st.st_mtim;
  }

  std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The names in the drive's directory.
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
  DirectoryDisk disk_;
};

// A drive whose new files reach the device slowly, or not at all.
class SlowFlushDisk : public DirectoryDisk {
 public:
  // Written to (one byte) when a flush starts.
  int FlushStarted = -1;
  int FlushMs = 0;
  int FlushError = 0;

 protected:
  int FlushToDevice(ReplacementFile& file) override {
    if (FlushStarted >= 0) {
      char byte = 1;
      if (write(FlushStarted, &byte, 1) != 1) return EIO;
    }
    if (FlushMs > 0) usleep(static_cast<useconds_t>(FlushMs) * 1000);
    return FlushError != 0 ? FlushError : DirectoryDisk::FlushToDevice(file);
  }
};

// Writes with a slow flush in a child process of its own and sends it the
// signal once the given number of flushes has begun; the child's status.
int SignalDuringFlush(const std::string& dir, int sig, int flushes, const std::function<void(SlowFlushDisk&)>& write) {
  int started[2];
  if (pipe(started) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(started[0]);
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    SlowFlushDisk disk;
    disk.SetDrive('A', dir);
    disk.FlushStarted = started[1];
    disk.FlushMs = 300;
    try {
      write(disk);
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  close(started[1]);
  char byte = 0;
  for (int n = 0; n < flushes; ++n) EXPECT_EQ(read(started[0], &byte, 1), 1);
  close(started[0]);
  kill(child, sig);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return status;
}

TEST_F(DirectoryDiskTest, ChangesOutsideTheProgramAreSeenAtOnce) {
  Put("mtx1040.m84", "lower");
  EXPECT_EQ(disk_.ReadFile('A', "MTX1040.M84"), "lower");
  EXPECT_FALSE(disk_.Exists('A', "NEW.M84"));
  // The upper-case name wins over another spelling.
  Put("MTX1040.M84", "upper");
  EXPECT_EQ(disk_.ReadFile('A', "mtx1040.m84"), "upper");
  Put("new.m84", "added");
  EXPECT_TRUE(disk_.Exists('A', "NEW.M84"));
  fs::rename(dir_ + "/new.m84", dir_ + "/Renamed.M84");
  EXPECT_FALSE(disk_.Exists('A', "NEW.M84"));
  EXPECT_EQ(disk_.ReadFile('A', "RENAMED.M84"), "added");
  fs::remove(dir_ + "/Renamed.M84");
  EXPECT_FALSE(disk_.Exists('A', "RENAMED.M84"));
  try {
    disk_.ReadFile('A', "RENAMED.M84");
    FAIL() << "no error raised";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kFileNotFound);
  }
  // The program's own writes are found too.
  disk_.WriteFile('A', "own.m84", "mine");
  EXPECT_EQ(disk_.ReadFile('A', "OWN.M84"), "mine");
}

// Names in a mix of cases are found through the directory's names, which
// are read again when the directory changed, also within the same stamp.
TEST_F(DirectoryDiskTest, ChangeWithinTheSameTimeStampIsSeen) {
  Put("First.M84", "1");
  ASSERT_TRUE(disk_.Exists('A', "FIRST.M84"));
  // A file added and one removed, and the stamp as it was.
  const FileTime before = Stamp();
  Put("Second.M84", "2");
  fs::remove(dir_ + "/First.M84");
  StampDirectory(before);
  EXPECT_TRUE(disk_.Exists('A', "SECOND.M84"));
  EXPECT_FALSE(disk_.Exists('A', "FIRST.M84"));
}

TEST_F(DirectoryDiskTest, ChangeAfterAnOldStampIsSeen) {
  Put("First.M84", "1");
  FileTime old = Stamp();
  old.tv_sec -= 60;
  StampDirectory(old);
  ASSERT_TRUE(disk_.Exists('A', "FIRST.M84"));
  ASSERT_TRUE(disk_.Exists('A', "FIRST.M84"));
  Put("Second.M84", "2");
  EXPECT_TRUE(disk_.Exists('A', "SECOND.M84"));
  EXPECT_EQ(disk_.ReadFile('A', "first.m84"), "1");
}

// On a drive with many other files, a name in upper case, in lower case or
// as asked is found without reading the directory; the directory is read
// for a name in another mix of cases or one that is not there, and then
// not again until it changes.
TEST_F(DirectoryDiskTest, DirectoryIsReadOnlyForOtherSpellingsAndOncePerChange) {
  for (int i = 0; i < 500; ++i) {
    std::string name = std::to_string(i);
    name.insert(0, 1, 'F');
    Put(name + ".DAT", "");
  }
  Put("MTX1040.M84", "upper");
  Put("dtx1040.t84", "lower");
  Put("Mixed.M84", "mixed");
  EXPECT_EQ(disk_.ReadFile('A', "MTX1040.M84"), "upper");
  EXPECT_EQ(disk_.ReadFile('A', "mtx1040.m84"), "upper");
  EXPECT_EQ(disk_.ReadFile('A', "DTX1040.T84"), "lower");
  EXPECT_TRUE(disk_.Exists('A', "Mixed.M84"));
  EXPECT_TRUE(disk_.EntryExists('A', "f7.dat"));
  EXPECT_EQ(disk_.DirectoryWalks(), 0);

  EXPECT_EQ(disk_.ReadFile('A', "MIXED.M84"), "mixed");
  EXPECT_EQ(disk_.DirectoryWalks(), 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(disk_.ReadFile('A', "mixed.M84"), "mixed");
    EXPECT_FALSE(disk_.Exists('A', "ABSENT.M84"));
  }
  EXPECT_EQ(disk_.DirectoryWalks(), 1) << "an unchanged directory was read again";

  Put("Other.M84", "other");
  EXPECT_EQ(disk_.ReadFile('A', "OTHER.M84"), "other");
  EXPECT_FALSE(disk_.Exists('A', "ABSENT.M84"));
  EXPECT_EQ(disk_.DirectoryWalks(), 2);
}

TEST_F(DirectoryDiskTest, DriveReadyFollowsTheDirectory) {
  EXPECT_TRUE(disk_.DriveReady('A'));
  EXPECT_FALSE(disk_.DriveReady('B'));
  Put("FILE.M84", "x");
  ASSERT_TRUE(disk_.Exists('A', "FILE.M84"));
  fs::remove_all(dir_);
  EXPECT_FALSE(disk_.DriveReady('A'));
  EXPECT_FALSE(disk_.Exists('A', "FILE.M84"));
  fs::create_directories(dir_);
  EXPECT_TRUE(disk_.DriveReady('A'));
  EXPECT_FALSE(disk_.Exists('A', "FILE.M84"));
}

// A link planted under a temporary name that an earlier version used (a
// dot, the name, ".tmp" and the process id) is never written through: the
// file outside the drive keeps its bytes and the data file is a file of its
// own, not a link.
TEST_F(DirectoryDiskTest, WriteNeverFollowsAPlantedLink) {
  const fs::path outside = fs::path(dir_).parent_path() / (fs::path(dir_).filename().string() + "-outside");
  std::ofstream(outside) << "not the program's";
  Put("MTX1040.M84", "old");
  for (const std::string& planted : {".MTX1040.M84.tmp" + std::to_string(getpid()), std::string(".MTX1040.M84")})
    fs::create_symlink(outside, dir_ + "/" + planted);
  disk_.WriteFile('A', "MTX1040.M84", "new");
  EXPECT_EQ(Get(outside.string()), "not the program's");
  EXPECT_FALSE(fs::is_symlink(dir_ + "/MTX1040.M84"));
  EXPECT_EQ(Get(dir_ + "/MTX1040.M84"), "new");
  // Nothing but the planted links and the data file.
  EXPECT_EQ(Entries().size(), 3u);
  fs::remove(outside);
}

// The new file is hidden, in the drive's own directory, under a name that
// differs from write to write, and it takes the old file's permissions.
TEST_F(DirectoryDiskTest, NewFileIsHiddenUnpredictableAndKeepsPermissions) {
  std::vector<std::string> names;
  for (int i = 0; i < 2; ++i) {
    ReplacementFile file;
    ASSERT_EQ(file.Create(dir_, "MTX1040.M84", 0644), 0);
    const fs::path path = file.Path();
    EXPECT_EQ(path.parent_path(), fs::path(dir_));
    EXPECT_EQ(path.filename().string().rfind(".MTX1040.M84.", 0), 0u) << path;
    names.push_back(path.filename().string());
  }
  EXPECT_NE(names[0], names[1]);
  EXPECT_TRUE(Entries().empty()) << "a discarded file was left";

  Put("PRIVATE.M84", "old");
  fs::permissions(dir_ + "/PRIVATE.M84", fs::perms::owner_read | fs::perms::owner_write);
  disk_.WriteFile('A', "PRIVATE.M84", "new");
  EXPECT_EQ(fs::status(dir_ + "/PRIVATE.M84").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DirectoryDiskTest, FailedFlushLeavesTheOldFileAndNothingElse) {
  SlowFlushDisk disk;
  disk.SetDrive('A', dir_);
  disk.FlushError = ENOSPC;
  Put("MTX1040.M84", "old");
  try {
    disk.WriteFile('A', "MTX1040.M84", "new");
    FAIL() << "no error raised";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kDiskFull);
  }
  EXPECT_EQ(Get(dir_ + "/MTX1040.M84"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"MTX1040.M84"});
}

// A signal that ends the program while a Write waits for the device ends
// it only when the new file has taken the old one's place: the drive holds
// the data file whole and no temporary file.
TEST_F(DirectoryDiskTest, EndingSignalDuringAFlushLeavesNoTemporaryFile) {
  for (int sig : {SIGTERM, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    Put("MTX1040.M84", "old");
    const int status =
        SignalDuringFlush(dir_, sig, 1, [](SlowFlushDisk& disk) { disk.WriteFile('A', "MTX1040.M84", "new"); });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    EXPECT_EQ(Entries(), std::vector<std::string>{"MTX1040.M84"});
    EXPECT_EQ(Get(dir_ + "/MTX1040.M84"), "new");
  }
}

// A file already at the hidden name the random part gives, whatever it
// holds, is never opened: the new file takes the next name.
TEST_F(DirectoryDiskTest, AFilePlantedAtTheHiddenNameIsLeftAndAnotherNameTaken) {
  Put(".MTX1040.M84.AAAAAAAA", "planted");
  Put("MTX1040.M84", "old");
  std::vector<std::string> parts = {"AAAAAAAA", "BBBBBBBB"};
  ReplacementFile file([&parts] {
    std::string part = parts.front();
    parts.erase(parts.begin());
    return part;
  });
  ASSERT_EQ(file.Create(dir_, "MTX1040.M84", 0644), 0);
  EXPECT_EQ(fs::path(file.Path()).filename(), ".MTX1040.M84.BBBBBBBB");
  ASSERT_EQ(file.Write("new"), 0);
  ASSERT_EQ(file.Replace(dir_ + "/MTX1040.M84"), 0);
  EXPECT_EQ(Get(dir_ + "/.MTX1040.M84.AAAAAAAA"), "planted");
  EXPECT_EQ(Get(dir_ + "/MTX1040.M84"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{".MTX1040.M84.AAAAAAAA", "MTX1040.M84"}));
}

// A drive whose device takes the first writes and then is full.
class FullAfterDisk : public DirectoryDisk {
 public:
  explicit FullAfterDisk(int writesTaken) : writes_left_(writesTaken) {}

 protected:
  int WriteToDevice(ReplacementFile& file, std::string_view bytes) override {
    if (writes_left_-- <= 0) return ENOSPC;
    return DirectoryDisk::WriteToDevice(file, bytes);
  }

 private:
  int writes_left_;
};

// Whatever stops one file of several, before any is replaced, leaves every
// file as it was and no new file behind, and says which file and why.
TEST_F(DirectoryDiskTest, SeveralFilesAreWrittenWholeOrNotAtAll) {
  struct Case {
    const char* Name;
    int WritesTaken;      // before the device is full
    const char* Prepare;  // what is done to the second file first
    int Number;
    const char* Reason;
  };
  const Case cases[] = {
      {"a read-only file", 100, "read-only", errors::kDiskWriteProtected, "SECOND.M84 is write-protected"},
      {"a directory", 100, "directory", errors::kDeviceIoError, "SECOND.M84 is not a regular file"},
      {"a full device at the second file", 1, "", errors::kDiskFull, "no space left on drive A for SECOND.M84"},
      {"a full device at the third file", 2, "", errors::kDiskFull, "no space left on drive A for THIRD.M84"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    Put("FIRST.M84", "old 1");
    Put("THIRD.M84", "old 3");
    if (std::string(c.Prepare) == "directory") {
      fs::create_directory(dir_ + "/SECOND.M84");
    } else {
      Put("SECOND.M84", "old 2");
      if (std::string(c.Prepare) == "read-only") fs::permissions(dir_ + "/SECOND.M84", fs::perms::owner_read);
    }
    const std::vector<std::string> before = Entries();
    FullAfterDisk disk(c.WritesTaken);
    disk.SetDrive('A', dir_);
    try {
      disk.WriteFiles('A', {{"FIRST.M84", "new 1"}, {"SECOND.M84", "new 2"}, {"THIRD.M84", "new 3"}});
      ADD_FAILURE() << "no error raised";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, c.Number);
      EXPECT_EQ(e.Reason, c.Reason);
    }
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Get(dir_ + "/FIRST.M84"), "old 1");
    EXPECT_EQ(Get(dir_ + "/THIRD.M84"), "old 3");
  }
  // And when every file can be written, every one is.
  fs::remove_all(dir_ + "/SECOND.M84");
  disk_.WriteFiles('A', {{"FIRST.M84", "new 1"}, {"second.m84", "new 2"}});
  EXPECT_EQ(Get(dir_ + "/FIRST.M84"), "new 1");
  EXPECT_EQ(Get(dir_ + "/SECOND.M84"), "new 2");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FIRST.M84", "SECOND.M84", "THIRD.M84"}));
}

// A signal that comes while the second of two files is flushed is held
// until both have replaced their old files: never one new and one old.
TEST_F(DirectoryDiskTest, EndingSignalWhileSeveralFilesAreWrittenLeavesAllNew) {
  Put("FIRST.M84", "old");
  Put("SECOND.M84", "old");
  // The second flush has begun.
  const int status = SignalDuringFlush(dir_, SIGTERM, 2, [](SlowFlushDisk& disk) {
    disk.WriteFiles('A', {{"FIRST.M84", "new"}, {"SECOND.M84", "new"}});
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FIRST.M84", "SECOND.M84"}));
  EXPECT_EQ(Get(dir_ + "/FIRST.M84"), "new");
  EXPECT_EQ(Get(dir_ + "/SECOND.M84"), "new");
}

// One holder of a drive's lock at a time; another waits, then gives up
// naming the process that holds it; the lock ends with its holder.
TEST_F(DirectoryDiskTest, OneHolderOfADrivesLockAtATime) {
  DirectoryLock held;
  pid_t holder = -1;
  ASSERT_EQ(held.Take(dir_, std::chrono::milliseconds(0), &holder), 0);
  disk_.SetLockWait(std::chrono::milliseconds(60));
  try {
    disk_.LockDrive('A');
    ADD_FAILURE() << "the lock was taken twice";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number, errors::kFileAlreadyOpen);
    EXPECT_EQ(e.Reason,
              "the return on drive A is being written by another quillbox (process " + std::to_string(getpid()) + ")");
  }
  // A lock given up while another waits is taken by it.
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held.Release();
  });
  disk_.SetLockWait(std::chrono::milliseconds(2000));
  {
    const DriveLock lock(disk_, 'A');
    release.join();
    // Held by this disk, it nests.
    { const DriveLock again(disk_, 'A'); }
    DirectoryLock other;
    EXPECT_EQ(other.Take(dir_, std::chrono::milliseconds(0), &holder), EWOULDBLOCK);
  }
  EXPECT_EQ(held.Take(dir_, std::chrono::milliseconds(0), &holder), 0);
  // No lock file: the drive holds what it held.
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace qb
