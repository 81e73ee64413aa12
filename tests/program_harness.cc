// The whole-program test harness.
#include "tests/program_harness.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/devices.h"
#include "shell/program.h"
#include "store/supplied_files.h"

namespace qb::testing {

namespace fs = std::filesystem;

// Gives each test a throwaway directory whose subdirectories serve as drives A, B and C. Run plays
// the queued keys through the program, and Saw and the drive file helpers then inspect the
// outcome. The helpers reach the files directly and not through Disk, so a test can prepare or
// compare exact bytes.
ProgramHarness::ProgramHarness(bool installSupplied) {
  std::string pattern = (fs::temp_directory_path() / "qbtest-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so Home can take the name only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary HOME");
  Home = pattern;
  for (char letter : {'A', 'B', 'C'}) {
    fs::create_directories(DrivePath(letter));
    Disk.SetDrive(letter, DrivePath(letter));
  }
  if (installSupplied) InstallSuppliedFiles(Disk, 'A');
}

ProgramHarness::~ProgramHarness() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(Home, ec);
}

bool ProgramHarness::Run() {
  try {
    RunProgram();
    return true;
  } catch (const ScriptExhausted&) {
    return false;
  }
}

bool ProgramHarness::Saw(std::string_view text) const {
  for (const std::string& row : Console.Transcript())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

std::string ProgramHarness::DrivePath(char drive) const { return Home + "/" + std::string(1, drive); }

std::string ProgramHarness::ReadDriveFile(char drive, const std::string& name) const {
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::ifstream in(DrivePath(drive) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ProgramHarness::WriteDriveFile(char drive, const std::string& name, const std::string& bytes) const {
  std::ofstream out(DrivePath(drive) + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool ProgramHarness::DriveFileExists(char drive, const std::string& name) const {
  return fs::exists(DrivePath(drive) + "/" + name);
}

}  // namespace qb::testing
