// The devices of the run: the console, the drives and the printer. Set once
// by the program's start (or by a test) and used by every subsystem.
#pragma once

#include "platform/console.h"
#include "platform/disk.h"
#include "platform/printer.h"

namespace qb {

struct DeviceSet {
  Console* Screen = nullptr;
  Disk* Drives = nullptr;
  Printer* Lpt = nullptr;
};

extern DeviceSet Devices;

inline Console& Con() { return *Devices.Screen; }
inline Screen& Scr() { return Devices.Screen->Display(); }
inline Disk& Drives() { return *Devices.Drives; }
inline Printer& Lpt() { return *Devices.Lpt; }

}  // namespace qb
