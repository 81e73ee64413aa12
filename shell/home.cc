// The drives of a home made ready: folders and the supplied files.
#include "shell/home.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/disk.h"
#include "shell/run_error_words.h"
#include "store/supplied_files.h"

namespace qb {

namespace {

// Makes a drive's folder when it is missing; the reason when it cannot be.
std::string MakeDriveFolder(const std::string& directory) {
  std::error_code ec;
  // An existing folder is no error here, and missing parent folders are made too. With ec given, a
  // failure comes back as a code instead of an exception.
  std::filesystem::create_directories(directory, ec);
  return ec ? ec.message() : std::string();
}

}  // namespace

void SetUpDrives(const CommandLine& line, DirectoryDisk& disk) {
  const bool usesDriveA = UsesDriveA(line);
  for (const auto& [letter, directory] : line.DriveDirectories) {
    if (line.Mode == Command::Run || (usesDriveA && letter == 'A')) MakeDriveFolder(directory);
    disk.SetDrive(letter, directory);
  }
  // This waits for the loop, since the disk must know drive A's folder before files are written to
  // it.
  if (usesDriveA) InstallSuppliedFiles(disk, 'A');
}

int InitHome(const CommandLine& line, DirectoryDisk& disk, std::ostream& out, std::ostream& err) {
  std::string driveA;
  for (const auto& [letter, directory] : line.DriveDirectories) {
    const std::string why = MakeDriveFolder(directory);
    // The reason is only kept here; it is reported if the drive then proves not ready.
    if (letter == 'A') driveA = why.empty() ? why : "cannot make drive A (" + directory + "): " + why;
    disk.SetDrive(letter, directory);
  }
  const SuppliedFilesWritten done = InstallSuppliedFiles(disk, 'A');
  if (!done.DriveReady) {
    err << "quillbox: " << (driveA.empty() ? "drive A (" + disk.DriveDirectory('A') + ") is not ready" : driveA)
        << "\n";
    return 1;
  }
  for (const std::string& name : done.Written) out << "wrote " << name << " on drive A\n";
  for (const auto& [name, error] : done.Failed)
    err << "quillbox: cannot write " << name << " on drive A: " << RunErrorInWords(error) << "\n";
  // Both lists must be empty: with one failed file and none written, something was missing after
  // all.
  if (done.Written.empty() && done.Failed.empty())
    out << "nothing to write: drive A (" << disk.DriveDirectory('A') << ") has every supplied file\n";
  // Flushing brings out a failed write of buffered lines while the status can still change;
  // supplied files already written stay.
  if (!out.flush()) {
    err << "quillbox: cannot write to standard output\n";
    return 1;
  }
  return done.Failed.empty() ? 0 : 1;
}

}  // namespace qb
