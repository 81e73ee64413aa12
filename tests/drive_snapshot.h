// Every directory entry of drives A, B and C as a test left it (a file's
// bytes, a link's target, a directory's names), to tell afterwards which of
// the user's entries the program changed, removed or added.
#pragma once

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "tests/program_harness.h"

namespace qb::testing {

struct DriveEntry {
  char Type = 'f';    // f file, d directory, l link, p pipe, o other
  std::string Bytes;  // a file's bytes, a link's target, a directory's names
  bool operator==(const DriveEntry&) const = default;
};

// By drive and upper-case name.
using DriveSnapshot = std::map<std::pair<char, std::string>, DriveEntry>;

inline DriveSnapshot SnapshotDrives(const ProgramHarness& h) {
  namespace fs = std::filesystem;
  DriveSnapshot snapshot;
  for (char drive : {'A', 'B', 'C'}) {
    for (const fs::directory_entry& e : fs::directory_iterator(h.DrivePath(drive))) {
      DriveEntry entry;
      const std::string path = e.path().string();
      struct stat st;
      if (lstat(path.c_str(), &st) != 0) continue;
      if (S_ISLNK(st.st_mode)) {
        entry.Type = 'l';
        entry.Bytes = fs::read_symlink(e.path()).string();
      } else if (S_ISDIR(st.st_mode)) {
        entry.Type = 'd';
        for (const fs::directory_entry& inner : fs::directory_iterator(e.path()))
          entry.Bytes += inner.path().filename().string() + "\n";
      } else if (S_ISFIFO(st.st_mode)) {
        entry.Type = 'p';
      } else if (S_ISREG(st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        entry.Bytes = s.str();
      } else {
        entry.Type = 'o';
      }
      std::string name = e.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      snapshot[{drive, name}] = entry;
    }
  }
  return snapshot;
}

// The entries that differ between two snapshots, one per line: "B:NAME".
inline std::string ChangedEntries(const DriveSnapshot& before, const DriveSnapshot& after) {
  std::string changed;
  for (const auto& [key, entry] : before) {
    auto now = after.find(key);
    if (now == after.end() || !(now->second == entry)) changed += std::string(1, key.first) + ":" + key.second + "\n";
  }
  for (const auto& [key, entry] : after)
    if (before.count(key) == 0) changed += std::string(1, key.first) + ":" + key.second + "\n";
  return changed;
}

}  // namespace qb::testing
