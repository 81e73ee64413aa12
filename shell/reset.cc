// Puts every run-wide record back to its state at program start, so that
// each run (and each test) starts afresh.
#include "calc/tax_table.h"
#include "core/state.h"
#include "editor/listing.h"
#include "forms/form_table.h"
#include "output/output_settings.h"
#include "shell/program.h"
#include "store/form_store.h"

namespace qb {

void ResetRunState() {
  RunOptions = RunOptionsRecord{};
  Shell = ShellRecord{};
  UnattendedListing = UnattendedListingRecord{};
  ResetFormStore();
  ResetTaxTable();
  ResetOutputSettings();
  ResetListingState();
  InstallFormTable();
}

}  // namespace qb
