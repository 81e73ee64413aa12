// The one run state and the run-wide names that refer to its members.
#include "shell/run_state.h"

#include "calc/tax_questions.h"
#include "forms/form_table.h"
#include "output/page_header.h"
#include "shell/program.h"

namespace qb {

namespace {

RunState TheRun;

}  // namespace

// Bound before any code runs (constant initialisation), so that no other
// file's start-up code can meet an unbound name.
constinit RunOptionsRecord& RunOptions = TheRun.RunOptions;
constinit ShellRecord& Shell = TheRun.Shell;
constinit UnattendedListingRecord& UnattendedListing = TheRun.UnattendedListing;
constinit SheetRecord& FormSheet = TheRun.FormSheet;
constinit SheetRecord& CommonFile = TheRun.CommonFile;
constinit std::array<int16_t, kFormSheetLines + 1>& Flags = TheRun.Flags;
constinit FilesInUseRecord& FilesInUse = TheRun.FilesInUse;
constinit FormCatalogueSlots& FormCatalogue = TheRun.FormCatalogue;
constinit TaxTableRecord& TaxTable = TheRun.TaxTable;
constinit OutputSettingsRecord& OutputSettings = TheRun.OutputSettings;
constinit OutputChannelState& OutputChannel = TheRun.OutputChannel;
constinit ListingStateRecord& ListingState = TheRun.ListingState;
constinit std::string& HeadingSuffix = TheRun.HeadingSuffix;
constinit bool& BypassTaxCalculation = TheRun.BypassTaxCalculation;
constinit LineChangeRecord& LineChange = TheRun.LineChange;

FormCatalogueSlots RunState::InstalledCatalogue() { return CatalogueOf(FormTable()); }

RunState& Run() { return TheRun; }

RunScope::RunScope() : RunScope(Devices) {}

RunScope::RunScope(const DeviceSet& devices) : devices_(Devices), state_(std::make_unique<RunState>(std::move(Run()))) {
  Run() = RunState();
  Devices = devices;
}

RunScope::~RunScope() {
  try {
    CloseOutputChannel();
  } catch (...) {
    // A printer that fails as the scope ends has nobody left to tell.
  }
  Run() = std::move(*state_);
  Devices = devices_;
}

void ResetRunState() {
  // The printer is closed before its channel is forgotten.
  CloseOutputChannelQuietly();
  Run() = RunState();
}

}  // namespace qb
