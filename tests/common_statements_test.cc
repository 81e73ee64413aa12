// Every form's entry states the Common File amounts its listing reads and
// posts; listing each form on random figures with a watch on the Common
// File holds the statements to what the calculations do.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "calc/cross_form.h"
#include "calc/tax_table.h"
#include "core/fixed_text.h"
#include "core/state.h"
#include "editor/listing.h"
#include "forms/form_table.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "platform/printer.h"
#include "platform/unattended_console.h"
#include "shell/program.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/supplied_files.h"

namespace qb {
namespace {

// Compares the Common File amounts each form states in its table entry with those its listing
// touches. The fixture fills the form and the Common File with random figures, points the global
// CommonWatch at a local record, and lists the form once. The main test checks each trial for
// unstated amounts, then the union of the trials for stated amounts that were not touched.
std::set<int> AsSet(std::span<const int> amounts) { return std::set<int>(amounts.begin(), amounts.end()); }

// A set iterates in ascending order, so equal sets give equal text, and a failed comparison prints
// both lists whole. An empty set gives {}.
std::string Listed(const std::set<int>& amounts) {
  std::string text;
  for (int a : amounts) {
    if (!text.empty()) text += ", ";
    text += std::to_string(a);
  }
  return "{" + text + "}";
}

// A random figure: often 0, else whole or with cents, gains and losses.
double RandomFigure(std::mt19937& random) {
  switch (random() % 4) {
    case 0:
      return 0;
    case 1:
      // The cast to int comes before the subtraction because the generator's result is unsigned:
      // 5000 - 20000 would wrap instead of giving -15000. The range is -20000 to 39999.
      return static_cast<double>(static_cast<int>(random() % 60000) - 20000);
    default:
      return static_cast<double>(static_cast<int>(random() % 5000000)) / 100;
  }
}

class CommonStatements : public ::testing::Test {
 protected:
  // The watch is a local of the function that set it, so a test that ends early must not leave the
  // pointer for the next one.
  void TearDown() override { CommonWatch = nullptr; }

  // The form as supplied, its figures and the Common File's amounts
  // random, listed once under the watch.
  CommonFileWatch ListOnRandomFigures(const FormEntry& entry, std::mt19937& random) {
    ResetRunState();
    UnattendedListing.Active = true;
    UnattendedListing.IrsLayout = random() % 2 == 0;
    LoadTaxTableFromBytes(SuppliedFileBytes("QB-TXTBL.T84"));
    LoadSheetRecords(kCommonFileSlot, SuppliedFileBytes("MTXCOMN.M84"), CommonFile);
    for (int n = 1; n <= kCommonListedLines; ++n) CommonFile.Lines[n].Amount = RandomFigure(random);
    // These three hold codes, not money, so they are set after the loop that gives every listed
    // line a random figure. The status runs from 0 to 5, each method is 1 or 2.
    CommonFile.Lines[kCommonFilingStatus].Amount = static_cast<double>(random() % 6);
    CommonFile.Lines[kCommonScheduleFMethod].Amount = static_cast<double>(1 + random() % 2);
    CommonFile.Lines[kCommonScheduleSEMethod].Amount = static_cast<double>(1 + random() % 2);
    const std::string stem = entry.Stem;
    Shell.CurrentForm = entry.Slot;
    Shell.ShownForm = entry.Slot;
    LoadSheetRecords(entry.Slot, SuppliedFileBytes("M" + stem + ".M84"), FormSheet);
    LoadTemplateRecords(SuppliedFileBytes("D" + stem + ".T84"));
    FilesInUse.FormFileStem = FixedWidth(stem, 7);
    FilesInUse.FormFileExtension = "M84";
    // The loop needs the sheet's line count and the template's flags, so both loads come first.
    // Only changeable amounts are filled; text records keep their supplied contents.
    for (int n = 2; n <= FormSheet.LineCount; ++n)
      if ((Flags[n] & AmountChangeable) && !IsTextRecord(entry.Slot, n))
        FormSheet.Lines[n].Amount = RandomFigure(random);

    CommonFileWatch watch;
    // Set only around the listing, so the random figures planted above do not count as posts.
    CommonWatch = &watch;
    ListForm();
    CommonWatch = nullptr;
    return watch;
  }

 private:
  UnattendedConsole console_;
  CapturePrinter printer_;
  // Declared last because it holds pointers to the console and the printer: members are built in
  // this order and destroyed in reverse.
  const RunScope run_{DeviceSet{&console_, nullptr, &printer_}};
};

TEST_F(CommonStatements, EveryFormReadsAndPostsWhatItsEntryStates) {
  std::mt19937 random(1984);
  for (const FormEntry* entry : FormTable()) {
    if (std::string(entry->Stem).empty() || entry->Slot == kCommonFileSlot) continue;
    SCOPED_TRACE(entry->Title);
    const std::set<int> reads = AsSet(entry->ReadsCommon);
    const std::set<int> posts = AsSet(entry->PostsCommon);
    std::set<int> allRead, allPosted;
    // One listing takes only the branches its figures lead to, so the amounts are gathered over 60
    // trials. The fixed seed repeats the same figures on each run.
    for (int trial = 0; trial < 60; ++trial) {
      const CommonFileWatch watch = ListOnRandomFigures(*entry, random);
      for (int amount : watch.Read)
        EXPECT_EQ(reads.count(amount), 1u) << "reads Common amount " << amount << ", not in its statement";
      for (int amount : watch.Posted)
        EXPECT_EQ(posts.count(amount), 1u) << "posts Common amount " << amount << ", not in its statement";
      allRead.insert(watch.Read.begin(), watch.Read.end());
      allPosted.insert(watch.Posted.begin(), watch.Posted.end());
    }
    EXPECT_EQ(Listed(allRead), Listed(reads)) << "stated reads that no listing made";
    EXPECT_EQ(Listed(allPosted), Listed(posts)) << "stated posts that no listing made";
  }
}

TEST_F(CommonStatements, AReadAfterTheFormsOwnPostIsNoRead) {
  CommonFileWatch watch;
  CommonWatch = &watch;
  CommonAmount(kCommonTaxableIncome) = 5;
  // The post above must come first: this read gets back the form's own 5 and is not recorded,
  // while the next amount, not posted, is.
  const double own = CommonAmount(kCommonTaxableIncome);
  const double other = CommonAmount(kCommonAdjustedGrossIncome);
  CommonWatch = nullptr;
  EXPECT_EQ(own, 5);
  EXPECT_EQ(other, CommonFile.Lines[kCommonAdjustedGrossIncome].Amount);
  EXPECT_EQ(Listed(watch.Read), Listed({kCommonAdjustedGrossIncome}));
  EXPECT_EQ(Listed(watch.Posted), Listed({kCommonTaxableIncome}));
}

}  // namespace
}  // namespace qb
