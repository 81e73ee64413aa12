// Drives A, B and C. An abstract interface in front of the disk so it can be
// mocked out for tests, and the real one on directories.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/directory_lock.h"

#include "platform/regular_file.h"

namespace qb {

class ReplacementFile;

// Whether a file name (without drive) can be a file of an old diskette: a
// base of 1 to 8 and an optional extension of up to 3 characters, each a
// letter, a digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~ (blanks, which
// pad the stems, are dropped first).
bool IsDiskFileName(std::string_view name);
// The name as stored: blanks dropped.
std::string StoredFileName(std::string_view name);

// A file's time stamp as the system keeps it: seconds and nanoseconds.
using FileTime = decltype(std::declval<struct stat>().st_mtim);

// What tells one version of a file from another without reading it: its
// size and the time it was last changed.
struct FileStamp {
  off_t Size = 0;
  FileTime Modified = {};
  bool operator==(const FileStamp& other) const {
    return Size == other.Size && Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec;
  }
};

// One file of several written as one: its name on the drive and its bytes.
struct FileWrite {
  std::string Name;
  std::string Contents;
};

// How long a writer waits for another to finish with a drive before it
// gives up.
constexpr std::chrono::milliseconds kDriveLockWait{3000};

class Disk {
 public:
  virtual ~Disk() = default;
  // A drive whose directory is missing or unreadable is not ready.
  virtual bool DriveReady(char drive) = 0;
  // A regular file of that name that can be opened for reading.
  virtual bool Exists(char drive, std::string_view name) = 0;
  // Any directory entry of that name, whatever it is and whether or not it
  // can be read: a file, a directory, a symbolic link (also a dangling one).
  virtual bool EntryExists(char drive, std::string_view name) = 0;
  // The whole file, opened once. Throws RunError: 53 when missing or not a
  // regular file, 71 when the drive is not ready, 64 for a bad name, 57 or
  // 72 for a failed read, 7 for a file far larger than any file of the
  // program. The error names the file ("NAME on drive X") and, where the
  // number does not say it, what is wrong in words (a folder, a named pipe,
  // a file that cannot be read).
  virtual std::string ReadFile(char drive, std::string_view name) = 0;
  // The same read for a file that may not be there: empty when there is no
  // regular file of that name that can be opened for reading (as Exists
  // finds none), without a second look by name; a failure of the file once
  // opened throws as ReadFile does.
  virtual std::optional<std::string> ReadFileIfThere(char drive, std::string_view name);
  // Replaces or creates the file with the contents as one step: the old file
  // stays as it was unless all of the new one was written. Throws RunError:
  // 61 disk full, 70 write protected, 71 not ready, 64 bad name, 57 other.
  virtual void WriteFile(char drive, std::string_view name, std::string_view contents) = 0;
  // Replaces or creates several files of the drive as one: each new file
  // is written and flushed and each target checked before the first is
  // replaced, so that a failure before then leaves every file as it was,
  // and no ending signal comes between the first replacement and the last.
  // Throws RunError as WriteFile, its Reason naming the file.
  virtual void WriteFiles(char drive, const std::vector<FileWrite>& files) = 0;

  // The stamp of a regular file; false when there is none or the drive
  // cannot tell.
  virtual bool StampOf(char /*drive*/, std::string_view /*name*/, FileStamp* /*stamp*/) { return false; }

  // The lock that a writer which reads files of a drive and writes them
  // back holds from the read to the last write, so that no other such
  // writer comes between. Locks nest. Throws RunError (file already open)
  // when another process still holds the drive after a short wait; a drive
  // that cannot be locked at all is used without the lock. A drive of no
  // other process's (a disk in memory) needs none.
  virtual void LockDrive(char /*drive*/) {}
  virtual void UnlockDrive(char /*drive*/) {}
};

// Holds a drive's lock (Disk::LockDrive) for as long as it lives.
class DriveLock {
 public:
  DriveLock(Disk& disk, char drive) : disk_(disk), drive_(drive) { disk.LockDrive(drive); }
  ~DriveLock() { disk_.UnlockDrive(drive_); }
  DriveLock(const DriveLock&) = delete;
  DriveLock& operator=(const DriveLock&) = delete;

 private:
  Disk& disk_;
  char drive_;
};

// Drives as directories. File names match without regard to case; new files
// are written in upper case. A name is looked up directly in upper case, as
// given and in lower case; only a name in none of these spellings is
// matched against the names of the directory, which each drive keeps by
// their upper-case form and reads again only when the directory changed
// (the system reports changes of a watched directory as they happen).
class DirectoryDisk : public Disk {
 public:
  DirectoryDisk() = default;
  ~DirectoryDisk() override;
  DirectoryDisk(const DirectoryDisk&) = delete;
  DirectoryDisk& operator=(const DirectoryDisk&) = delete;

  void SetDrive(char drive, const std::string& directory);
  const std::string& DriveDirectory(char drive) const;

  bool DriveReady(char drive) override;
  bool Exists(char drive, std::string_view name) override;
  bool EntryExists(char drive, std::string_view name) override;
  std::string ReadFile(char drive, std::string_view name) override;
  std::optional<std::string> ReadFileIfThere(char drive, std::string_view name) override;
  void WriteFile(char drive, std::string_view name, std::string_view contents) override;
  void WriteFiles(char drive, const std::vector<FileWrite>& files) override;
  bool StampOf(char drive, std::string_view name, FileStamp* stamp) override;
  // The lock is an advisory lock on the drive's directory itself.
  void LockDrive(char drive) override;
  void UnlockDrive(char drive) override;

  // How long LockDrive waits for another process (kDriveLockWait unless set).
  void SetLockWait(std::chrono::milliseconds wait) { lock_wait_ = wait; }

  // How many times a directory's names were read so far.
  int DirectoryWalks() const { return walks_; }

 protected:
  // Writes a new file's bytes; returns 0 or the errno. A test disk fails it.
  virtual int WriteToDevice(ReplacementFile& file, std::string_view bytes);
  // Asks the device to keep a new file's bytes before it replaces the old
  // file; returns 0 or the errno. A test disk makes it slow.
  virtual int FlushToDevice(ReplacementFile& file);

 private:
  // The names of a drive's directory as last read.
  struct DriveNames {
    bool Read = false;
    // Whether the directory may still change within its time stamp: it
    // was changed shortly before it was read.
    bool Recent = true;
    dev_t Device = 0;
    ino_t Inode = 0;
    FileTime Modified = {};
    // Upper-case name to the name on disk; the upper-case name wins a tie.
    std::unordered_map<std::string, std::string> ByUpper;
    // The directory's watch for changes, or -1.
    int Watch = -1;
  };

  // Drops a drive's names and its watch.
  void Forget(DriveNames& names);
  // Marks the names of the directories that changed since the last call
  // as to be read again.
  void TakeChangeNotices();

  // The path of an existing file matched without regard to case, or empty.
  std::string FindFile(char drive, const std::string& name);
  // The one read of a named file: Missing when no entry matched. Throws
  // for a bad name or a drive that is not ready.
  FileReadResult ReadNamed(char drive, std::string_view name, std::string* bytes);
  // The drive's names, read again when the directory changed; null when
  // the directory cannot be read.
  const DriveNames* Names(char drive);

  // A drive's lock and how many holds of this disk's it serves.
  struct HeldDrive {
    DirectoryLock Lock;
    int Holds = 0;
  };

  std::map<char, std::string> drives_;
  std::map<char, DriveNames> names_;
  std::map<char, HeldDrive> held_;
  std::chrono::milliseconds lock_wait_ = kDriveLockWait;
  int walks_ = 0;
  // The descriptor that reports changes of the watched directories; -1
  // before the first directory is read, -2 when the system has none.
  int watcher_ = -1;
};

}  // namespace qb
