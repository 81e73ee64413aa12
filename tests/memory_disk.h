// Drives held as a map in memory, for the benchmarks that compute returns
// without the cost of a disk.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disk.h"
#include "platform/run_error.h"

namespace qb::testing {

// Drives as a map in memory, names matched as the program stores them.
class MemoryDisk : public Disk {
 public:
  std::map<std::pair<char, std::string>, std::string> Files;

  static std::string Key(std::string_view name) {
    std::string key = StoredFileName(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
  }
  bool DriveReady(char) override { return true; }
  bool Exists(char drive, std::string_view name) override { return Files.count({drive, Key(name)}) != 0; }
  bool EntryExists(char drive, std::string_view name) override { return Exists(drive, name); }
  std::string ReadFile(char drive, std::string_view name) override {
    auto file = Files.find({drive, Key(name)});
    if (file == Files.end()) throw RunError(errors::kFileNotFound, 990);
    return file->second;
  }
  void WriteFile(char drive, std::string_view name, std::string_view contents) override {
    Files[{drive, Key(name)}] = std::string(contents);
  }
  void WriteFiles(char drive, const std::vector<FileWrite>& files) override {
    for (const FileWrite& f : files) WriteFile(drive, f.Name, f.Contents);
  }
};

}  // namespace qb::testing
