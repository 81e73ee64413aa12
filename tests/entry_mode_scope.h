// Sets the entry mode of the line editor for one test and puts the classic
// editor back afterwards, so that no other test sees the mode.
#pragma once

#include "console/line_editor.h"

namespace qb::testing {

class EntryModeScope {
 public:
  explicit EntryModeScope(EntryMode mode) { SetEntryMode(mode); }
  ~EntryModeScope() { SetEntryMode(EntryMode::Classic); }
  EntryModeScope(const EntryModeScope&) = delete;
  EntryModeScope& operator=(const EntryModeScope&) = delete;
};

}  // namespace qb::testing
