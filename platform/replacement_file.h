// A new file written beside the file it is to replace: a hidden name no one
// can guess, created exclusively and never through a link, removed on any
// failure, and never left behind when a signal ends the program.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace qb {

// Holds the signals that end a program (interrupt, quit, terminate,
// hang-up) while it lives; holds nest, and the signals take their course
// when the last one ends.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

class ReplacementFile {
 public:
  // The random part of the hidden name (eight letters and digits); the
  // system's random source unless another is given.
  using NamePart = std::function<std::string()>;

  ReplacementFile() = default;
  explicit ReplacementFile(NamePart namePart) : name_part_(std::move(namePart)) {}
  // Removes the file unless it has taken its target's place.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates ".NAME.XXXXXXXX" (eight random letters and digits) in the
  // directory, with MODE less the umask; a name already taken (whatever
  // is there) is left alone and another tried. The signals that end a
  // program are held from here until the file has replaced its target or
  // is removed, so that none can leave it behind; a held signal takes its
  // course right after. Returns 0 or the errno of the failure.
  int Create(const std::string& directory, std::string_view name, mode_t mode);
  int Descriptor() const { return fd_; }
  const std::string& Path() const { return path_; }

  // Gives the new file these permission bits (those of the file it
  // replaces). Returns 0 or the errno.
  int SetMode(mode_t mode);
  // Writes all of the bytes. Returns 0 or the errno.
  int Write(std::string_view bytes);
  // Asks the device to keep what was written (a device that cannot is no
  // failure). Returns 0 or the errno.
  int Sync();
  // Closes the file and renames it over the target in one step. Returns 0
  // or the errno; on failure the new file is removed and the target stays
  // as it was.
  int Replace(const std::string& target);
  // Closes and removes the file.
  void Discard() noexcept;

 private:
  void ReleaseSignals() noexcept;

  NamePart name_part_;
  int fd_ = -1;
  std::string path_;
  bool holding_signals_ = false;
};

}  // namespace qb
