// Run-wide records of the program.
#include "core/state.h"

namespace qb {

RunOptionsRecord RunOptions;
ShellRecord Shell;
UnattendedListingRecord UnattendedListing;

}  // namespace qb
