// Puts every run-wide record back to its state at program start, so that
// each run (and each test) starts afresh.
#include "calc/tax_table.h"
#include "editor/listing.h"
#include "output/output_settings.h"
#include "shell/state.h"
#include "store/form_store.h"

namespace qb {

void ResetRunState() {
  RunOptions = RunOptionsRecord{};
  Shell = ShellRecord{};
  ResetFormStore();
  ResetTaxTable();
  ResetOutputSettings();
  ResetListingState();
}

}  // namespace qb
