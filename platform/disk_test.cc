// Tests of the drives on directories: names found without regard to case,
// and found right after files are added, removed or renamed outside the
// program, also when the directory's time stamp does not change.
#include "platform/disk.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

  std::string dir_;
  DirectoryDisk disk_;
};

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

TEST_F(DirectoryDiskTest, ChangeWithinTheSameTimeStampIsSeen) {
  Put("FIRST.M84", "1");
  ASSERT_TRUE(disk_.Exists('A', "FIRST.M84"));
  // A file added, and the stamp as it was: the names were read within the
  // stamp's last seconds, so they are read again.
  const FileTime before = Stamp();
  Put("SECOND.M84", "2");
  fs::remove(dir_ + "/FIRST.M84");
  StampDirectory(before);
  EXPECT_TRUE(disk_.Exists('A', "SECOND.M84"));
  EXPECT_FALSE(disk_.Exists('A', "FIRST.M84"));
}

TEST_F(DirectoryDiskTest, ChangeAfterAnOldStampIsSeen) {
  Put("FIRST.M84", "1");
  FileTime old = Stamp();
  old.tv_sec -= 60;
  StampDirectory(old);
  // Read while the stamp is old: the names are kept from here on.
  ASSERT_TRUE(disk_.Exists('A', "FIRST.M84"));
  ASSERT_TRUE(disk_.Exists('A', "FIRST.M84"));
  Put("SECOND.M84", "2");
  EXPECT_TRUE(disk_.Exists('A', "SECOND.M84"));
  EXPECT_EQ(disk_.ReadFile('A', "first.m84"), "1");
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

}  // namespace
}  // namespace qb
