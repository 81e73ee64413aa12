// The compute command run in a test on a harness's drives (or a disk of the
// test's own over them) with a fixed clock, and the returns the compute
// tests start from: a golden case's entered files, or a single filer's
// wages on drive A.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/whole_return.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/compute_command.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "tests/drive_snapshot.h"
#include "tests/golden_case.h"
#include "tests/program_harness.h"

namespace qb::testing {

struct Computed {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// compute with the options on the harness's home, on DISK when given.
inline Computed Compute(ProgramHarness& h, std::vector<std::string> options = {}, int maxRounds = kComputeRounds,
                        Disk* disk = nullptr) {
  std::vector<std::string> args = {"compute", "--home", h.Home};
  args.insert(args.end(), options.begin(), options.end());
  CommandLine line;
  std::string error;
  Computed c;
  if (!ParseCommandLine(args, {}, &line, &error)) {
    c.Status = 2;
    c.Err = error;
    return c;
  }
  UnattendedConsole console;
  console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
  std::ostringstream out, err;
  c.Status = ComputeReturn(line, console, disk != nullptr ? *disk : h.Disk, out, err, maxRounds);
  c.Out = out.str();
  c.Err = err.str();
  return c;
}

// Copies every file a run wrote to drive B over drive A's.
inline void MoveReturnToDriveA(ProgramHarness& h, const DriveSnapshot& before) {
  for (const auto& [key, entry] : SnapshotDrives(h))
    if (key.first == 'B' && (before.count(key) == 0 || !(before.at(key) == entry)))
      h.WriteDriveFile('A', key.second, entry.Bytes);
}

// The files of drive A that differ from the snapshot.
inline std::map<std::string, std::string> ChangedOnA(ProgramHarness& h, const DriveSnapshot& before) {
  std::map<std::string, std::string> changed;
  for (const auto& [key, entry] : SnapshotDrives(h))
    if (key.first == 'A' && (before.count(key) == 0 || !(before.at(key) == entry))) changed[key.second] = entry.Bytes;
  return changed;
}

// A case's entered files on drive A, as the return stands before any
// listing.
inline void EnterCase(ProgramHarness& h, const std::string& name) {
  for (const GoldenCase& c : FindGoldenCases()) {
    if (c.Name != name) continue;
    const DriveSnapshot start = SnapshotDrives(h);
    h.Type(EntryKeys(c));
    ASSERT_TRUE(h.Run()) << h.ScreenText();
    MoveReturnToDriveA(h, start);
    return;
  }
  FAIL() << "no case " << name;
}

// Drive A's Form 1040 as a single filer's, himself his one exemption, with
// the given wages.
inline void PlantSingleFilerWages(ProgramHarness& h, double wages) {
  const std::string form1040 = h.ReadDriveFile('A', "MTX1040.M84");
  SheetRecord sheet;
  LoadSheetRecords(kForm1040Slot, form1040, sheet);
  sheet.Lines[form1040::kSingleBoxLine1].Amount = 1;
  sheet.Lines[form1040::kYourselfBoxLine6a].Amount = 1;
  sheet.Lines[form1040::kWagesLine7].Amount = wages;
  h.WriteDriveFile('A', "MTX1040.M84", BuildSheetRecords(kForm1040Slot, sheet, form1040));
}

}  // namespace qb::testing
