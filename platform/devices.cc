// The devices of the run.
#include "platform/devices.h"

namespace qb {

DeviceSet Devices;

}  // namespace qb
