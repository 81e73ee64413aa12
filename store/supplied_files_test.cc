// Tests of the installer of the supplied files: it writes a file only where
// no entry of its name exists, and the entries it leaves read as bad files.
#include "store/supplied_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/run_error.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string SuppliedBytes(const std::string& name) {
  const std::string bytes = SuppliedFileBytes(name);
  if (bytes.empty()) ADD_FAILURE() << name << " is not supplied";
  return bytes;
}

class SuppliedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "qbsuppliedXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    drive_ = pattern;
    disk_.SetDrive('A', drive_.string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(drive_ / "MTXCOMN.M84", fs::perms::owner_all, ec);
    fs::remove_all(drive_, ec);
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(drive_ / name, std::ios::binary);
    out << bytes;
  }

  fs::path drive_;
  DirectoryDisk disk_;
};

// Each kind of entry the user may have under a supplied name, in any case:
// none of them is replaced, and only the name with no entry is written.
TEST_F(SuppliedFilesTest, WritesOnlyWhereNoEntryOfTheNameExists) {
  Write("qb-txhlp.t84", "my own help");
  fs::create_symlink("/dev/zero", drive_ / "QB-TXTBL.T84");
  fs::create_symlink("nowhere", drive_ / "Mtx1040.m84");
  fs::create_directory(drive_ / "DTX1040.T84");
  Write("MTXCOMN.M84", "my common file");
  fs::permissions(drive_ / "MTXCOMN.M84", fs::perms::owner_write);  // cannot be read

  const SuppliedFilesWritten done = InstallSuppliedFiles(disk_, 'A');

  // What it says it wrote: every supplied file but the five kept.
  std::set<std::string> written(done.Written.begin(), done.Written.end());
  EXPECT_EQ(written.size(), done.Written.size());
  EXPECT_EQ(written.size() + 5, kSuppliedFileCount);
  for (const char* kept : {"QB-TXHLP.T84", "QB-TXTBL.T84", "MTX1040.M84", "DTX1040.T84", "MTXCOMN.M84"})
    EXPECT_EQ(written.count(kept), 0u) << kept;
  EXPECT_TRUE(done.Failed.empty());

  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(drive_)) names.insert(e.path().filename().string());
  // Every supplied file, with the user's entries in place of five of them.
  std::set<std::string> expected;
  for (size_t i = 0; i < kSuppliedFileCount; ++i) expected.insert(kSuppliedFiles[i].Name);
  for (const char* mine : {"QB-TXHLP.T84", "MTX1040.M84"}) expected.erase(mine);
  expected.insert("qb-txhlp.t84");
  expected.insert("Mtx1040.m84");
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FileBytes(drive_ / "qb-txhlp.t84"), "my own help");
  ASSERT_TRUE(fs::is_symlink(drive_ / "QB-TXTBL.T84"));
  EXPECT_EQ(fs::read_symlink(drive_ / "QB-TXTBL.T84"), "/dev/zero");
  ASSERT_TRUE(fs::is_symlink(drive_ / "Mtx1040.m84"));
  EXPECT_EQ(fs::read_symlink(drive_ / "Mtx1040.m84"), "nowhere");
  EXPECT_TRUE(fs::is_directory(drive_ / "DTX1040.T84"));
  EXPECT_EQ(fs::status(drive_ / "MTXCOMN.M84").permissions(), fs::perms::owner_write);
  fs::permissions(drive_ / "MTXCOMN.M84", fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(FileBytes(drive_ / "MTXCOMN.M84"), "my common file");
  EXPECT_EQ(FileBytes(drive_ / "DTXCOMN.T84"), SuppliedBytes("DTXCOMN.T84"));
}

// The entries that were kept are there but not files the program can read:
// the probe says missing and a read fails at once, also on an endless
// device behind a link; a file far larger than any of the program's fails
// without being read through.
TEST_F(SuppliedFilesTest, KeptEntriesReadAsBadFiles) {
  fs::create_symlink("/dev/zero", drive_ / "QB-TXTBL.T84");
  fs::create_symlink("nowhere", drive_ / "MTX1040.M84");
  fs::create_directory(drive_ / "DTX1040.T84");
  { std::ofstream out(drive_ / "MTXCOMN.M84"); }
  fs::resize_file(drive_ / "MTXCOMN.M84", 1ull << 32);  // sparse: takes no room
  const struct {
    const char* Name;
    int Error;
  } cases[] = {
      {"QB-TXTBL.T84", errors::kFileNotFound},
      {"MTX1040.M84", errors::kFileNotFound},
      {"DTX1040.T84", errors::kFileNotFound},
      {"MTXCOMN.M84", errors::kOutOfMemory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(disk_.EntryExists('A', c.Name));
    EXPECT_EQ(disk_.Exists('A', c.Name), c.Error == errors::kOutOfMemory);
    try {
      disk_.ReadFile('A', c.Name);
      ADD_FAILURE() << "read succeeded";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number, c.Error);
    }
  }
  EXPECT_FALSE(disk_.EntryExists('A', "DTXCOMN.T84"));
}

}  // namespace
}  // namespace qb
