// The run-wide records of the program gathered in one record, so that a reset
// is one assignment and no record can be left out of it; and the scope that
// gives a command or a test its own devices and a fresh run state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "calc/tax_table.h"
#include "core/state.h"
#include "editor/line_change.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

// Every record of a run, each at its state at program start. The run-wide
// names (FormSheet, Shell, ...) refer to the members of the one run state,
// so that code reads and writes them as before. A record that a later part
// of the program needs joins here, and the reset takes it along.
struct RunState {
  RunOptionsRecord RunOptions;
  ShellRecord Shell;
  UnattendedListingRecord UnattendedListing;
  SheetRecord FormSheet = EmptySheet(kFormSheetLines);
  SheetRecord CommonFile = EmptySheet(kCommonFileLines);
  std::array<int16_t, kFormSheetLines + 1> Flags{};
  FilesInUseRecord FilesInUse;
  // The table of forms installed: a run starts with every form in its slot.
  FormCatalogueSlots FormCatalogue = InstalledCatalogue();
  TaxTableRecord TaxTable;
  OutputSettingsRecord OutputSettings;
  OutputChannelState OutputChannel = OutputChannelState::Closed;
  ListingStateRecord ListingState;
  std::string HeadingSuffix;
  bool BypassTaxCalculation = false;
  LineChangeRecord LineChange;

 private:
  static FormCatalogueSlots InstalledCatalogue();
};

// The run state of the program.
RunState& Run();

// Installs devices and a fresh run state for a command or a test, and on the
// way out (also when an exception passes) closes the output channel it
// leaves open and puts back the devices and the run state it found. Scopes
// nest; each ends before the one around it.
class RunScope {
 public:
  // A fresh run state on the devices installed now.
  RunScope();
  // A fresh run state on the given devices.
  explicit RunScope(const DeviceSet& devices);
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  DeviceSet devices_;
  // The run state found, kept aside until the scope ends.
  std::unique_ptr<RunState> state_;
};

}  // namespace qb
