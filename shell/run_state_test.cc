// The one run state: every run-wide name refers into it, one reset puts every
// record back to its state at program start, and a run scope gives its own
// devices and state and puts back the ones it found.
#include "shell/run_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "calc/tax_questions.h"
#include "output/page_header.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "shell/program.h"

namespace qb {
namespace {

// Compares addresses as integers to see whether the record is stored within the run state. A
// run-wide name is a reference, so taking its address gives that of the member it is bound to; a
// record defined on its own elsewhere gives false.
template <class T>
bool InsideRunState(const T& record) {
  const auto begin = reinterpret_cast<std::uintptr_t>(&Run());
  const auto at = reinterpret_cast<std::uintptr_t>(&record);
  // The record's end is checked as well as its start, so one that begins inside but runs past the
  // end does not count.
  return at >= begin && at + sizeof(T) <= begin + sizeof(RunState);
}

// One record: how a run changes it, and whether it is as in a fresh state.
struct RecordCase {
  // Printed with a failed check, to tell which row of the table it came from.
  const char* Name;
  bool Inside;
  // Writes through the run-wide name, so the live record changes and not a copy.
  std::function<void()> Change;
  // Compares the live record with the start state passed in. The same function must therefore give
  // false after Change and true after the reset.
  std::function<bool(const RunState& start)> AtStart;
};

// Changes every listed record first and resets once afterwards, so that a single reset has to undo
// all the changes together.
TEST(RunState, ResetPutsEveryRecordBackToItsStart) {
  ResetRunState();
  // A separate run state, not the one the names refer to, so the changes below leave it as the
  // measure of a fresh start.
  const RunState start;
  // Inside is worked out while this table is built; Change and AtStart run only when the loops
  // call them.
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
         // The capacity is changed too, so a reset that cleared only the lines would be caught.
         FormSheet.Capacity = 3;
       },
       [](const RunState& s) {
         return FormSheet.Lines[7].Amount == s.FormSheet.Lines[7].Amount && FormSheet.Capacity == s.FormSheet.Capacity;
       }},
      {"CommonFile", InsideRunState(CommonFile), [] { CommonFile.Lines[2].Description = "12 ELM STREET"; },
       [](const RunState& s) {
         // The capacity is held against the Common File's own constant, since both sheets have the
         // same type but are made with different line counts.
         return CommonFile.Lines[2].Description == s.CommonFile.Lines[2].Description &&
                CommonFile.Capacity == kCommonFileLines;
       }},
      {"Flags", InsideRunState(Flags), [] { Flags[40] = AmountChangeable; },
       [](const RunState& s) { return Flags == s.Flags; }},
      {"FilesInUse", InsideRunState(FilesInUse), [] { FilesInUse.FormFileStem = "TX1040 "; },
       [](const RunState& s) { return FilesInUse.FormFileStem == s.FilesInUse.FormFileStem; }},
      {"FormCatalogue", InsideRunState(FormCatalogue), [] { BuildFormCatalogue({}); },
       [](const RunState& s) {
         // Building from an empty table blanks the stem of every slot, so one installed form in
         // the start state is enough to make this differ.
         for (int slot = 0; slot <= kFormSlots; ++slot)
           if (FormCatalogue[slot].FileStem != s.FormCatalogue[slot].FileStem) return false;
         // Equal stems say nothing of the handlers, so one is looked at as well.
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

  // Nothing is put back between records; the changes pile up until the reset below.
  for (const RecordCase& record : records) {
    EXPECT_TRUE(record.Inside) << record.Name;
    record.Change();
    // Guards the test itself: a Change that wrote the start value would let the check after the
    // reset pass without proving anything.
    EXPECT_FALSE(record.AtStart(start)) << record.Name << " kept its start value";
  }
  ResetRunState();
  for (const RecordCase& record : records) EXPECT_TRUE(record.AtStart(start)) << record.Name;
}

// Nests two scopes and checks that neither run sees the other's devices, records or output
// channel.
TEST(RunScope, InstallsAFreshRunAndPutsBackTheOneItFound) {
  HeadlessConsole outerConsole;
  CapturePrinter outerPrinter;
  // The console and printer are declared before the scope, so they outlive it; its destructor may
  // still have to close the printer.
  const RunScope outer(DeviceSet{&outerConsole, nullptr, &outerPrinter});
  Shell.CurrentForm = 10;
  FormSheet.Lines[5].Amount = 700;
  // Left open on purpose, so that the inner scope begins while the outer run is in the middle of
  // printing.
  OpenOutputChannel("LPT1:");

  HeadlessConsole innerConsole;
  CapturePrinter innerPrinter;
  {
    const RunScope inner(DeviceSet{&innerConsole, nullptr, &innerPrinter});
    EXPECT_EQ(Devices.Screen, &innerConsole);
    EXPECT_EQ(Devices.Lpt, &innerPrinter);
    EXPECT_EQ(Shell.CurrentForm, kCommonFileSlot);
    EXPECT_EQ(FormSheet.Lines[5].Amount, 0);
    // The channel state belongs to the run state, so the inner run starts with it closed although
    // the outer printer is still open.
    EXPECT_FALSE(OutputChannelOpen());
    EXPECT_TRUE(outerPrinter.IsOpen()) << "the outer printer is left to the outer run";
    // Must vanish with the inner run: after the block the form is 10 again, not 3.
    Shell.CurrentForm = 3;
  }
  EXPECT_EQ(Devices.Screen, &outerConsole);
  EXPECT_EQ(Devices.Lpt, &outerPrinter);
  EXPECT_EQ(Shell.CurrentForm, 10);
  EXPECT_EQ(FormSheet.Lines[5].Amount, 700);
  // The channel state comes back along with the records, so the close below acts on the outer
  // printer.
  EXPECT_TRUE(OutputChannelIsPrinter());
  CloseOutputChannel();
}

TEST(RunScope, PutsBackWhenAnExceptionPassesAndClosesThePrinterLeftOpen) {
  const DeviceSet before = Devices;
  // Marks the state outside the scope; finding 12 again at the end shows that this state was put
  // back and not merely a fresh one made.
  Shell.ShownForm = 12;
  HeadlessConsole console;
  CapturePrinter printer;
  try {
    const RunScope scope(DeviceSet{&console, nullptr, &printer});
    OpenOutputChannel("LPT1:");
    OutputLine("page one");
    ListingState.PageNumber = 2;
    // Leaves the scope with the channel open, so only the destructor can close the printer.
    throw GoToEndSequence();
  } catch (const GoToEndSequence&) {
  }
  // Unwinding has already run the scope's destructor by the time the handler is entered, so the
  // printer is closed here.
  EXPECT_FALSE(printer.IsOpen());
  EXPECT_EQ(printer.Text(), "page one\n");
  EXPECT_EQ(Devices.Screen, before.Screen);
  EXPECT_EQ(Devices.Lpt, before.Lpt);
  EXPECT_EQ(Shell.ShownForm, 12);
  // The 2 was set in the scope's own state and went with it.
  EXPECT_EQ(ListingState.PageNumber, 1);
  EXPECT_FALSE(OutputChannelOpen());
  // The 12 was written to the program's shared run state, so it is cleared before another test can
  // meet it.
  ResetRunState();
}

}  // namespace
}  // namespace qb
