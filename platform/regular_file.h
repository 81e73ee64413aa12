// A file read whole through one open: never blocking on a named pipe, and
// checked by its descriptor to be a regular file, so that nothing put in
// its place between a look and the read can hold the program or be read.
#pragma once

#include <cstddef>
#include <string>

namespace qb {

// What kept a file from being read.
enum class FileFault {
  None,
  Missing,     // no entry of that name (or a link that leads nowhere)
  Folder,      // a directory
  NamedPipe,   // a named pipe
  NotRegular,  // a device, a socket
  Unreadable,  // it cannot be opened for reading (Errno tells why)
  TooLarge,    // larger than the reader takes
  ReadFailed,  // opened, but a read failed (Errno tells why)
};

struct FileReadResult {
  FileFault Fault = FileFault::None;
  int Errno = 0;
  bool Ok() const { return Fault == FileFault::None; }
  // Whether the file could not be opened as a regular file at all, as
  // against one that was opened and then failed.
  bool NotOpened() const {
    return Fault != FileFault::None && Fault != FileFault::TooLarge && Fault != FileFault::ReadFailed;
  }
};

// Reads the file at path into bytes: opened once for reading without
// blocking and without becoming the controlling terminal, checked through
// its descriptor to be a regular file of at most largest bytes, read to its
// end (a file that grows past largest while it is read stops there too).
// A final symbolic link is followed, as the system opens files.
FileReadResult ReadRegularFile(const std::string& path, size_t largest, std::string* bytes);

// The fault in words, to stand after the file's name: "is a folder", "is a
// named pipe", "is larger than 4 MiB", "cannot be read (permission
// denied)". Empty for None.
std::string FileFaultWords(const FileReadResult& result, size_t largest);

}  // namespace qb
