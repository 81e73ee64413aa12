// The one disk fake of the tests: files held in memory, or those of another
// disk it stands in front of, with the failures a test asks for.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disk.h"
#include "platform/run_error.h"

namespace qb::testing {

class ScriptedDisk : public Disk {
 public:
  ScriptedDisk() = default;
  explicit ScriptedDisk(Disk& inner) : inner_(&inner) {}

  // Run error numbers that reads and writes raise (0: none), at this
  // location, for files whose name starts with FailPrefix (all when empty).
  int FailRead = 0;
  int FailWrite = 0;
  int FailLocation = 990;
  std::string FailPrefix;
  // Reads fail with an exception that is not a run error.
  bool ReadFailsOtherwise = false;
  // Every name is there, whether or not it holds anything.
  bool EveryFileExists = false;
  // The files of a disk in memory, by drive and name.
  std::map<std::pair<char, std::string>, std::string> Files;
  // Called before each write with the drive and the name, before a failure
  // is raised; a test checks there what led to the write.
  std::function<void(char, std::string_view)> BeforeWrite;
  // The files read and written in full, by drive and name as asked.
  std::vector<std::pair<char, std::string>> Reads;
  std::vector<std::pair<char, std::string>> Writes;

  bool DriveReady(char drive) override { return inner_ == nullptr || inner_->DriveReady(drive); }
  bool Exists(char drive, std::string_view name) override {
    if (EveryFileExists) return true;
    if (inner_ != nullptr) return inner_->Exists(drive, name);
    return Files.count({drive, std::string(name)}) != 0;
  }
  bool EntryExists(char drive, std::string_view name) override {
    if (EveryFileExists) return true;
    if (inner_ != nullptr) return inner_->EntryExists(drive, name);
    return Files.count({drive, std::string(name)}) != 0;
  }
  std::string ReadFile(char drive, std::string_view name) override {
    if (Chosen(name) && ReadFailsOtherwise) throw std::out_of_range("damaged record");
    if (Chosen(name) && FailRead != 0) throw RunError(FailRead, FailLocation);
    if (inner_ != nullptr) {
      std::string contents = inner_->ReadFile(drive, name);
      Reads.emplace_back(drive, std::string(name));
      return contents;
    }
    auto file = Files.find({drive, std::string(name)});
    if (file == Files.end()) throw RunError(errors::kFileNotFound, FailLocation);
    Reads.emplace_back(drive, std::string(name));
    return file->second;
  }
  void WriteFile(char drive, std::string_view name, std::string_view contents) override {
    if (BeforeWrite) BeforeWrite(drive, name);
    if (Chosen(name) && FailWrite != 0) throw RunError(FailWrite, FailLocation + 1);
    if (inner_ != nullptr) {
      inner_->WriteFile(drive, name, contents);
    } else {
      Files[{drive, std::string(name)}] = std::string(contents);
    }
    Writes.emplace_back(drive, std::string(name));
  }
  // The failures a test asks for come before any file is written, as a
  // failed preparation of the files leaves them all as they were.
  void WriteFiles(char drive, const std::vector<FileWrite>& files) override {
    for (const FileWrite& f : files) {
      if (BeforeWrite) BeforeWrite(drive, f.Name);
      if (Chosen(f.Name) && FailWrite != 0) throw RunError(FailWrite, FailLocation + 1);
    }
    if (inner_ != nullptr) inner_->WriteFiles(drive, files);
    for (const FileWrite& f : files) {
      if (inner_ == nullptr) Files[{drive, f.Name}] = f.Contents;
      Writes.emplace_back(drive, f.Name);
    }
  }
  bool StampOf(char drive, std::string_view name, FileStamp* stamp) override {
    return inner_ != nullptr && inner_->StampOf(drive, name, stamp);
  }
  void LockDrive(char drive) override {
    if (inner_ != nullptr) inner_->LockDrive(drive);
  }
  void UnlockDrive(char drive) override {
    if (inner_ != nullptr) inner_->UnlockDrive(drive);
  }

 private:
  bool Chosen(std::string_view name) const { return name.substr(0, FailPrefix.size()) == FailPrefix; }

  Disk* inner_ = nullptr;
};

}  // namespace qb::testing
