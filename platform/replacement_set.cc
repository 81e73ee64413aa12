// Several files replaced as one, each new file ready before any target is
// replaced.
#include "platform/replacement_set.h"

#include <unistd.h>

#include <cerrno>

namespace qb {

ReplacementTarget CheckReplacementTarget(const std::string& path, struct stat* st, int* err) {
  if (stat(path.c_str(), st) != 0) {
    *err = errno;
    return errno == ENOENT ? ReplacementTarget::Absent : ReplacementTarget::Unreachable;
  }
  if (!S_ISREG(st->st_mode)) return ReplacementTarget::NotRegular;
  // Renaming over a file would get round its own protection: a file
  // without write permission (the bits also bind a user whom access lets
  // write anything) is not replaced.
  if ((st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0)
    return ReplacementTarget::WriteProtected;
  return ReplacementTarget::Replaceable;
}

ReplacementFile* ReplacementSet::Add(const std::string& directory, std::string_view name, const std::string& target,
                                     mode_t mode, int* err) {
  auto file = std::make_unique<ReplacementFile>();
  *err = file->Create(directory, name, mode);
  if (*err != 0) return nullptr;
  entries_.push_back({std::move(file), target});
  return entries_.back().File.get();
}

int ReplacementSet::ReplaceAll(size_t* failed) {
  const EndingSignalsHeld held;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const int err = entries_[i].File->Replace(entries_[i].Target);
    if (err == 0) continue;
    *failed = i;
    for (size_t j = i + 1; j < entries_.size(); ++j) entries_[j].File->Discard();
    entries_.clear();
    return err;
  }
  entries_.clear();
  return 0;
}

}  // namespace qb
