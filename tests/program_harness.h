// Runs the whole program in tests: a temporary HOME with drives A, B and C
// (A holding the supplied files), the headless console and a captured
// printer.
#pragma once

#include <string>
#include <string_view>

#include "platform/disk.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "shell/run_state.h"

namespace qb::testing {

// Keys from the start of the program to the Process menu with the Common
// File read from drive A: the notice, no beep, drive A, no help, then the
// drive and extension of the first Read.
inline constexpr const char* kToProcessMenu = "{Enter}n{Enter}{Enter}{Enter}{Enter}";

class ProgramHarness {
 public:
  // With installSupplied false, drive A starts empty.
  explicit ProgramHarness(bool installSupplied = true);
  ~ProgramHarness();
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  void Type(std::string_view keys) { Console.Type(keys); }
  // Runs the program from its start with the keys typed so far. Returns true
  // when the program ended; false when it waited for a key after the keys
  // ran out (the screen then shows where it waited).
  bool Run();

  std::string Row(int row) { return Console.Display().RowTrimmed(row); }
  std::string ScreenText() const { return Console.ScreenText(); }
  // Whether any screen line seen during the run (scrolled off or still on
  // the screen) contains the text.
  bool Saw(std::string_view text) const;

  std::string DrivePath(char drive) const;
  std::string ReadDriveFile(char drive, const std::string& name) const;
  void WriteDriveFile(char drive, const std::string& name, const std::string& bytes) const;
  bool DriveFileExists(char drive, const std::string& name) const;

  HeadlessConsole Console;
  DirectoryDisk Disk;
  CapturePrinter Printer;
  std::string Home;

 private:
  // The harness's devices and a run state of its own, for as long as it
  // lives.
  const RunScope run_{DeviceSet{&Console, &Disk, &Printer}};
};

}  // namespace qb::testing
