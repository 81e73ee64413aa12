// Drives on directories, with atomic replacement of written files and the
// names of each directory kept between look-ups.
#include "platform/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/replacement_file.h"
#include "platform/replacement_set.h"
#include "platform/run_error.h"

namespace qb {

namespace {

// Location numbers reported by the error trap for disk failures.
constexpr int kLocationDiskRead = 910;
constexpr int kLocationDiskWrite = 920;
constexpr int kLocationDriveLock = 930;

// The most a read takes in: the largest file of the program (a data file of
// 150 records) is some ten kilobytes, so a file past this is not one of its
// own, and a read of an endless file stops here.
constexpr size_t kMaxReadBytes = 1u << 20;

// A directory changed less than this long before it was read may change
// again without a new time stamp (file systems keep them to a second or
// two): unless the system reports its changes, its names are then read
// again at the next look-up that needs them.
constexpr int64_t kStampMarginNs = 2'000'000'000;

int64_t Nanoseconds(const FileTime& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool IsNameChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "NAME on drive X", as the program names a file of a drive.
std::string ShownFileName(char drive, std::string_view name) {
  return std::string(name) + " on drive " + std::string(1, drive);
}

// The run error of a failed read of a drive's file: the number of the
// error trap's table and, but for a file that is not there (for which
// every caller has its own words), what is wrong in words.
RunError ReadFailure(char drive, std::string_view name, const FileReadResult& read) {
  const std::string shown = ShownFileName(drive, name);
  int number = errors::kFileNotFound;
  switch (read.Fault) {
    case FileFault::Missing:
      return RunError(number, kLocationDiskRead, shown);
    case FileFault::TooLarge:
      number = errors::kOutOfMemory;
      break;
    case FileFault::Unreadable:
    case FileFault::ReadFailed:
      number = ErrorNumberOfErrno(read.Errno, false);
      break;
    default:
      break;
  }
  return RunErrorSaying(number, kLocationDiskRead, shown, shown + " " + FileFaultWords(read, kMaxReadBytes));
}

// A failed write in words, naming the file.
RunError WriteFailure(int err, char drive, const std::string& shown) {
  const int number = ErrorNumberOfErrno(err, true);
  if (number == errors::kDiskFull)
    return RunErrorSaying(number, kLocationDiskWrite, shown,
                          "no space left on drive " + std::string(1, drive) + " for " + shown);
  if (number == errors::kDiskWriteProtected)
    return RunErrorSaying(number, kLocationDiskWrite, shown, shown + " is write-protected");
  return RunErrorSaying(number, kLocationDiskWrite, shown, shown + " cannot be written (" + std::strerror(err) + ")");
}

}  // namespace

int ErrorNumberOfErrno(int err, bool writing) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return errors::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return writing ? errors::kDiskWriteProtected : errors::kDiskNotReady;
    case ENOENT:
      return errors::kFileNotFound;
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
      return errors::kDiskNotReady;
    case ENAMETOOLONG:
    case EINVAL:
      return errors::kBadFileName;
    case EMFILE:
    case ENFILE:
      return errors::kTooManyFiles;
    case EIO:
      return errors::kDiskMediaError;
    default:
      return errors::kDeviceIoError;
  }
}

std::string StoredFileName(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out += c;
  return out;
}

bool IsDiskFileName(std::string_view name) {
  std::string stored = StoredFileName(name);
  size_t dot = stored.find('.');
  std::string base = stored.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : stored.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  for (unsigned char c : base)
    if (!IsNameChar(c)) return false;
  for (unsigned char c : ext)
    if (!IsNameChar(c)) return false;
  return true;
}

void DirectoryDisk::SetDrive(char drive, const std::string& directory) {
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(drive)))] = directory;
}

const std::string& DirectoryDisk::DriveDirectory(char drive) const {
  static const std::string none;
  auto it = drives_.find(drive);
  return it == drives_.end() ? none : it->second;
}

// A directory that can be listed and searched is a ready drive.
bool DirectoryDisk::DriveReady(char drive) {
  const std::string& dir = DriveDirectory(drive);
  if (dir.empty()) return false;
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir.c_str(), R_OK | X_OK) == 0;
}

DirectoryDisk::~DirectoryDisk() {
  if (watcher_ >= 0) close(watcher_);
}

void DirectoryDisk::Forget(DriveNames& names) {
  if (names.Watch >= 0 && watcher_ >= 0) inotify_rm_watch(watcher_, names.Watch);
  names = DriveNames{};
}

void DirectoryDisk::TakeChangeNotices() {
  if (watcher_ < 0) return;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(watcher_, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      for (auto& [drive, names] : names_) {
        // A lost notice may have been about any of them.
        if (event->wd != names.Watch && (event->mask & IN_Q_OVERFLOW) == 0) continue;
        names.Read = false;
        if ((event->mask & IN_IGNORED) != 0) names.Watch = -1;
      }
    }
  }
}

const DirectoryDisk::DriveNames* DirectoryDisk::Names(char drive) {
  const std::string& dir = DriveDirectory(drive);
  if (dir.empty()) return nullptr;
  DriveNames& names = names_[drive];
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Forget(names);
    return nullptr;
  }
  TakeChangeNotices();
  // A watched directory is told to have changed by the system, also
  // within its time stamp; one without a watch is trusted only when its
  // stamp was old enough when it was read.
  if (names.Read && (names.Watch >= 0 || !names.Recent) && names.Device == st.st_dev && names.Inode == st.st_ino &&
      Nanoseconds(names.Modified) == Nanoseconds(st.st_mtim)) {
    return &names;
  }
  if (names.Device != st.st_dev || names.Inode != st.st_ino) Forget(names);
  if (watcher_ == -1) watcher_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watcher_ == -1) watcher_ = -2;
  // The watch starts before the names are read, so that a change while
  // they are read is noticed too.
  if (names.Watch < 0 && watcher_ >= 0)
    names.Watch = inotify_add_watch(
        watcher_, dir.c_str(),
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
  FileTime now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) {
    Forget(names);
    return nullptr;
  }
  ++walks_;
  names.ByUpper.clear();
  while (dirent* entry = readdir(d)) {
    std::string entry_name = entry->d_name;
    std::string upper = Upper(entry_name);
    auto [it, added] = names.ByUpper.try_emplace(upper, entry_name);
    if (!added && entry_name == upper) it->second = entry_name;
  }
  closedir(d);
  names.Read = true;
  names.Device = st.st_dev;
  names.Inode = st.st_ino;
  names.Modified = st.st_mtim;
  // A stamp in the future counts as recent too.
  names.Recent = Nanoseconds(now) - Nanoseconds(st.st_mtim) < kStampMarginNs;
  return &names;
}

std::string DirectoryDisk::FindFile(char drive, const std::string& name) {
  const std::string& dir = DriveDirectory(drive);
  if (dir.empty()) return "";
  // The spellings a file most likely has are looked up directly: upper
  // case (the program's own, which wins when there are several), as asked,
  // and lower case. Only another mix of cases needs the directory's names.
  const std::string upper = Upper(name);
  const std::string lower = Lower(name);
  for (const std::string* spelling : {&upper, &name, &lower}) {
    if (spelling != &upper && (*spelling == upper || (spelling == &lower && lower == name))) continue;
    std::string path = dir + "/" + *spelling;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) return path;
  }
  const DriveNames* names = Names(drive);
  if (names == nullptr) return "";
  auto it = names->ByUpper.find(upper);
  if (it == names->ByUpper.end()) return "";
  return dir + "/" + it->second;
}

bool DirectoryDisk::Exists(char drive, std::string_view name) {
  if (!IsDiskFileName(name) || !DriveReady(drive)) return false;
  std::string path = FindFile(drive, StoredFileName(name));
  if (path.empty()) return false;
  // Without O_NONBLOCK a named pipe bearing the file's name would block the
  // probe until something writes to it.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return regular;
}

bool DirectoryDisk::EntryExists(char drive, std::string_view name) {
  if (!IsDiskFileName(name) || !DriveReady(drive)) return false;
  // The listing names every entry, also one that cannot be opened.
  return !FindFile(drive, StoredFileName(name)).empty();
}

std::optional<std::string> Disk::ReadFileIfThere(char drive, std::string_view name) {
  try {
    return ReadFile(drive, name);
  } catch (const RunError& error) {
    if (error.Number == errors::kFileNotFound) return std::nullopt;
    throw;
  }
}

FileReadResult DirectoryDisk::ReadNamed(char drive, std::string_view name, std::string* bytes) {
  if (!IsDiskFileName(name)) throw RunError(errors::kBadFileName, kLocationDiskRead, ShownFileName(drive, name));
  if (!DriveReady(drive)) throw RunError(errors::kDiskNotReady, kLocationDiskRead, ShownFileName(drive, name));
  const std::string path = FindFile(drive, StoredFileName(name));
  if (path.empty()) return FileReadResult{FileFault::Missing, 0};
  return ReadRegularFile(path, kMaxReadBytes, bytes);
}

std::string DirectoryDisk::ReadFile(char drive, std::string_view name) {
  std::string contents;
  const FileReadResult read = ReadNamed(drive, name, &contents);
  if (!read.Ok()) throw ReadFailure(drive, name, read);
  return contents;
}

std::optional<std::string> DirectoryDisk::ReadFileIfThere(char drive, std::string_view name) {
  std::string contents;
  FileReadResult read;
  try {
    read = ReadNamed(drive, name, &contents);
  } catch (const RunError&) {
    // A bad name or a drive that is not ready holds no file.
    return std::nullopt;
  }
  if (read.Ok()) return contents;
  if (read.NotOpened()) return std::nullopt;
  throw ReadFailure(drive, name, read);
}

void DirectoryDisk::WriteFile(char drive, std::string_view name, std::string_view contents) {
  WriteFiles(drive, {FileWrite{std::string(name), std::string(contents)}});
}

void DirectoryDisk::WriteFiles(char drive, const std::vector<FileWrite>& files) {
  for (const FileWrite& f : files)
    if (!IsDiskFileName(f.Name)) throw RunError(errors::kBadFileName, kLocationDiskWrite, ShownFileName(drive, f.Name));
  if (!DriveReady(drive))
    throw RunError(errors::kDiskNotReady, kLocationDiskWrite, files.empty() ? "" : ShownFileName(drive, files[0].Name));

  // Each new file is written beside its old one and flushed, and each old
  // one checked, before the first is renamed over its old one: a failure
  // until then leaves every file exactly as it was. A new file keeps the
  // old one's permissions.
  ReplacementSet set;
  std::vector<std::string> shown;
  for (const FileWrite& f : files) {
    const std::string stored = StoredFileName(f.Name);
    std::string target = FindFile(drive, stored);
    if (target.empty()) target = DriveDirectory(drive) + "/" + Upper(stored);
    shown.push_back(target.substr(target.rfind('/') + 1));
    struct stat old;
    int err = 0;
    const ReplacementTarget there = CheckReplacementTarget(target, &old, &err);
    switch (there) {
      case ReplacementTarget::NotRegular:
        throw RunErrorSaying(errors::kDeviceIoError, kLocationDiskWrite, shown.back(),
                             shown.back() + " is not a regular file");
      case ReplacementTarget::WriteProtected:
        throw RunErrorSaying(errors::kDiskWriteProtected, kLocationDiskWrite, shown.back(),
                             shown.back() + " is write-protected");
      case ReplacementTarget::Unreachable:
        throw WriteFailure(err, drive, shown.back());
      case ReplacementTarget::Absent:
      case ReplacementTarget::Replaceable:
        break;
    }
    const bool replacing = there == ReplacementTarget::Replaceable;
    ReplacementFile* file = set.Add(DriveDirectory(drive), Upper(stored), target, 0644, &err);
    if (file == nullptr && (err == EACCES || err == EPERM || err == EROFS))
      throw RunErrorSaying(
          errors::kDiskWriteProtected, kLocationDiskWrite, shown.back(),
          "drive " + std::string(1, drive) + " is write-protected (" + shown.back() + " cannot be written)");
    if (file != nullptr && replacing) err = file->SetMode(old.st_mode);
    if (err == 0) err = WriteToDevice(*file, f.Contents);
    if (err == 0) err = FlushToDevice(*file);
    if (err != 0) throw WriteFailure(err, drive, shown.back());
  }
  size_t failed = 0;
  if (const int err = set.ReplaceAll(&failed); err != 0) throw WriteFailure(err, drive, shown[failed]);
}

bool DirectoryDisk::StampOf(char drive, std::string_view name, FileStamp* stamp) {
  if (!IsDiskFileName(name) || !DriveReady(drive)) return false;
  const std::string path = FindFile(drive, StoredFileName(name));
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp->Size = st.st_size;
  stamp->Modified = st.st_mtim;
  return true;
}

void DirectoryDisk::LockDrive(char drive) {
  HeldDrive& held = held_[drive];
  if (held.Holds++ > 0) return;
  pid_t holder = 0;
  if (held.Lock.Take(DriveDirectory(drive), lock_wait_, &holder) != EWOULDBLOCK) return;
  held.Holds = 0;
  std::string reason = "the return on drive " + std::string(1, drive) + " is being written by another quillbox";
  if (holder > 0) reason += " (process " + std::to_string(holder) + ")";
  throw RunErrorSaying(errors::kFileAlreadyOpen, kLocationDriveLock, "drive " + std::string(1, drive), reason);
}

void DirectoryDisk::UnlockDrive(char drive) {
  auto it = held_.find(drive);
  if (it == held_.end() || it->second.Holds == 0) return;
  if (--it->second.Holds == 0) it->second.Lock.Release();
}

int DirectoryDisk::WriteToDevice(ReplacementFile& file, std::string_view bytes) { return file.Write(bytes); }

int DirectoryDisk::FlushToDevice(ReplacementFile& file) { return file.Sync(); }

}  // namespace qb
