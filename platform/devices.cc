// The devices of the run.
#include "platform/devices.h"

namespace qb {

DeviceSet Devices;

void Console::BeforeWait() {
  if (Devices.Lpt != nullptr) Devices.Lpt->Flush();
}

}  // namespace qb
