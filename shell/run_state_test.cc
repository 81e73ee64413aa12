// The one run state: every run-wide name refers into it, and one reset puts
// every record back to its state at program start.
#include "shell/run_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "calc/tax_questions.h"
#include "output/page_header.h"
#include "shell/program.h"

namespace qb {
namespace {

template <class T>
bool InsideRunState(const T& record) {
  const auto begin = reinterpret_cast<std::uintptr_t>(&Run());
  const auto at = reinterpret_cast<std::uintptr_t>(&record);
  return at >= begin && at + sizeof(T) <= begin + sizeof(RunState);
}

// One record: how a run changes it, and whether it is as in a fresh state.
struct RecordCase {
  const char* Name;
  bool Inside;
  std::function<void()> Change;
  std::function<bool(const RunState& start)> AtStart;
};

TEST(RunState, ResetPutsEveryRecordBackToItsStart) {
  ResetRunState();
  const RunState start;
  const RecordCase records[] = {
      {"RunOptions", InsideRunState(RunOptions), [] { RunOptions.DataDrive = 'C'; },
       [](const RunState& s) { return RunOptions.DataDrive == s.RunOptions.DataDrive; }},
      {"Shell", InsideRunState(Shell), [] { Shell.CurrentForm = 10; },
       [](const RunState& s) { return Shell.CurrentForm == s.Shell.CurrentForm; }},
      {"UnattendedListing", InsideRunState(UnattendedListing), [] { UnattendedListing.Active = true; },
       [](const RunState& s) { return UnattendedListing.Active == s.UnattendedListing.Active; }},
      {"FormSheet", InsideRunState(FormSheet),
       [] {
         FormSheet.Lines[7].Amount = 1234.5;
         FormSheet.Capacity = 3;
       },
       [](const RunState& s) {
         return FormSheet.Lines[7].Amount == s.FormSheet.Lines[7].Amount && FormSheet.Capacity == s.FormSheet.Capacity;
       }},
      {"CommonFile", InsideRunState(CommonFile), [] { CommonFile.Lines[2].Description = "12 ELM STREET"; },
       [](const RunState& s) {
         return CommonFile.Lines[2].Description == s.CommonFile.Lines[2].Description &&
                CommonFile.Capacity == kCommonFileLines;
       }},
      {"Flags", InsideRunState(Flags), [] { Flags[40] = AmountChangeable; },
       [](const RunState& s) { return Flags == s.Flags; }},
      {"FilesInUse", InsideRunState(FilesInUse), [] { FilesInUse.FormFileStem = "TX1040 "; },
       [](const RunState& s) { return FilesInUse.FormFileStem == s.FilesInUse.FormFileStem; }},
      {"FormCatalogue", InsideRunState(FormCatalogue), [] { BuildFormCatalogue({}); },
       [](const RunState& s) {
         for (int slot = 0; slot <= kFormSlots; ++slot)
           if (FormCatalogue[slot].FileStem != s.FormCatalogue[slot].FileStem) return false;
         return FormCatalogue[kCommonFileSlot].Listing != nullptr;
       }},
      {"TaxTable", InsideRunState(TaxTable), [] { TaxTable.LowerBound[3] = 3400; },
       [](const RunState& s) { return TaxTable.LowerBound == s.TaxTable.LowerBound; }},
      {"OutputSettings", InsideRunState(OutputSettings), [] { OutputSettings.Device = "LPT1:"; },
       [](const RunState& s) { return OutputSettings.Device == s.OutputSettings.Device; }},
      {"OutputChannel", InsideRunState(OutputChannel), [] { OutputChannel = OutputChannelState::Screen; },
       [](const RunState&) { return !OutputChannelOpen(); }},
      {"ListingState", InsideRunState(ListingState), [] { ListingState.PageNumber = 4; },
       [](const RunState& s) { return ListingState.PageNumber == s.ListingState.PageNumber; }},
      {"HeadingSuffix", InsideRunState(HeadingSuffix), [] { HeadingSuffix = " Accrual"; },
       [](const RunState& s) { return HeadingSuffix == s.HeadingSuffix; }},
      {"BypassTaxCalculation", InsideRunState(BypassTaxCalculation), [] { BypassTaxCalculation = true; },
       [](const RunState& s) { return BypassTaxCalculation == s.BypassTaxCalculation; }},
      {"LineChange", InsideRunState(LineChange), [] { LineChange.EnteredNumber = 99; },
       [](const RunState& s) { return LineChange.EnteredNumber == s.LineChange.EnteredNumber; }},
  };

  for (const RecordCase& record : records) {
    EXPECT_TRUE(record.Inside) << record.Name;
    record.Change();
    EXPECT_FALSE(record.AtStart(start)) << record.Name << " kept its start value";
  }
  ResetRunState();
  for (const RecordCase& record : records) EXPECT_TRUE(record.AtStart(start)) << record.Name;
}

}  // namespace
}  // namespace qb
