// The fixed table of the 30 form slots. Each form states its own facts in
// one FormEntry (file stem, menu title, sequence number, handlers and the
// facts that the listing, the page header, the store and the menus read);
// start-up installs the table of entries into the catalogue.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "store/steps.h"

namespace qb {

// What a form's calculation works on (calc/form_work.h).
struct FormWork;

constexpr int kFormSlots = 30;
// The menu functions of the Forms and Schedules menu, which are not forms.
constexpr FormIndex kEndProgramSlot = 22;
constexpr FormIndex kHelpSlot = 23;

constexpr int kStandardPageLength = 58;
// A header line count that stays as the first page's.
constexpr int kSameHeaderLines = -1;

// The layouts a listing rule applies in.
enum class InLayout { Both, Work, Irs };

// A page break the listing forces on the printer after a line, or the early
// end of the listing there (no stamp, no page foot).
struct ForcedBreak {
  int Line = 0;
  InLayout Layout = InLayout::Both;
  bool StopListing = false;
  // When not 0, the page's line count is set to this before the break.
  int PageLinesBefore = 0;
};

// A range of line indexes; empty when First > Last.
struct LineRange {
  int First = 0;
  int Last = -1;
  bool Holds(int line) const { return line >= First && line <= Last; }
};

// Lines whose descriptions pack amounts in the 8-byte number layout: one
// second amount in characters 52 to 59, or three property columns in
// characters 36 to 43, 44 to 51 and 52 to 59.
struct PackedLines {
  LineRange Lines;
  int Columns = 1;
  // The names under which the export of data files gives the packed
  // columns (as many as Columns) and the line's amount on these lines: the
  // form's own column headings.
  std::array<const char*, 3> ColumnNames = {};
  const char* AmountName = nullptr;
};

// Lines whose text says what their amount is (a payer, an item, a
// property). Such a line left empty (its description blank in its first
// 35 characters) does not count its amount, as no empty line does; the
// words say what the text must name: "the payer's name", and what to give:
// "the name".
struct NamedAmountLines {
  LineRange Lines;
  const char* Without = "";
  const char* Give = "";
};

// How the page header of a form prints its title.
enum class TitleStyle {
  // The two IRS title lines with the attachment text and the page number.
  IrsTitleLines,
  // The whole title line on one row (with the page number in work layout).
  TitleLine,
  // The IRS title lines are a single empty line.
  EmptyLine,
};

struct FormEntry {
  FormIndex Slot = 0;
  const char* Stem = "";
  const char* Title = "";
  int SequenceNumber = 0;
  ListingHandler Listing = nullptr;
  ChangeHandler Change = nullptr;
  // The form's calculation: every computed line of its sheet and the Common
  // File amounts it posts. The listing runs it before its first line, and
  // the whole-return engine on the return's own sheets.
  void (*Calculate)(const FormWork& work) = nullptr;
  // What the listing shows where the calculation calls for it (the work's
  // ListingPart), among the calculation's notices.
  void (*ListedWithinCalculation)() = nullptr;
  // What the listing writes into the sheet at a line it shows, beside the
  // display (marks and figures in descriptions): the listing handler writes
  // it, and the whole-return engine, which shows nothing, writes it after
  // the calculation at every line the listing shows, with the date of the
  // listing.
  void (*WritesWhenListed)(const FormWork& work, int line, const std::string& date) = nullptr;

  // Listing: the page length on the printer and the forced page breaks.
  int PageLength = kStandardPageLength;
  std::span<const ForcedBreak> ForcedBreaks = {};
  // In work layout the listing ends with the processing stamps of the forms
  // instead of the page foot.
  bool EndsWithStamps = false;

  // Page header: the question asked before a page, the title's style, and
  // the lines the work-layout header counts (first and second page).
  HeaderQuestion AskBeforePage = nullptr;
  TitleStyle HeaderTitle = TitleStyle::IrsTitleLines;
  int WorkHeaderLines = 4;
  int WorkSecondPageHeaderLines = kSameHeaderLines;
  // A fixed title line for the header, in place of line 1 of the sheet.
  const char* FixedTitleLine = nullptr;
  // The Common File line whose name heads the form, and whether the heading
  // ends with the method (HeadingSuffix) instead of the social security
  // number.
  int NameHeadingLine = 1;
  bool NameHeadingWithMethod = false;

  // Output questions: whether work or IRS layout is asked, and whether the
  // pre-printed IRS form is offered.
  bool AsksLayout = true;
  bool OffersPrintedForm = false;

  // Read-only text forms: listed in IRS layout with their own first page,
  // never written, changed only through their own screen, and all records
  // text records.
  bool ReadOnly = false;
  // Data file records from this one on are 67-character text records
  // (0: only the title line, record 1).
  int FirstTextRecord = 0;
  // Check boxes with a text of their own: after the box the description is
  // changed, and the line's amount is not asked.
  LineRange CheckBoxesWithText = {};
  // The lines that hold packed amounts (read by the export and the import
  // of data files).
  std::span<const PackedLines> PackedAmounts = {};
  // The lines whose text names what their amount is, in the words that ask
  // for the text (read by the import of data files, which refuses an
  // amount that the empty line would not count).
  std::span<const NamedAmountLines> NamedAmounts = {};

  // A form of the return: the whole-return computation lists it when it
  // holds a figure (Form 1040 always).
  bool InReturn = false;
  // The Common File amounts (named in calc/cross_form.h) that the form's
  // listing reads as the other forms or the Common File entry left them,
  // and those it posts. From them the forms are ordered and a listing
  // tells which listed forms it put out of date.
  std::span<const int> ReadsCommon = {};
  std::span<const int> PostsCommon = {};
  // The warnings of the checks across forms that the form's listing can
  // tell with only its own sheet and the Common File in memory.
  std::vector<std::string> (*WarningsWhenListed)(FormIndex form) = nullptr;
};

// A catalogue slot: the form's entry with its stem and title in their fixed
// widths.
struct FormCatalogueEntry : FormEntry {
  std::string FileStem;   // 7 characters, blank padded
  std::string MenuTitle;  // 14 characters: key, two blanks, name
};

// Slots 1 to 30; slot 0 is not used.
using FormCatalogueSlots = std::array<FormCatalogueEntry, kFormSlots + 1>;
extern FormCatalogueSlots& FormCatalogue;
extern const std::string MenuKeys;

// Every slot as an empty slot, then each entry of the table in its slot.
FormCatalogueSlots CatalogueOf(std::span<const FormEntry* const> table);
// Fills the catalogue from the table, as CatalogueOf makes it.
void BuildFormCatalogue(std::span<const FormEntry* const> table);
// The entry of a slot; an empty slot's entry for a number outside 1 to 30.
const FormCatalogueEntry& CatalogueEntry(FormIndex slot);
// The current form's entry.
const FormCatalogueEntry& CurrentEntry();
// The slot whose file stem, without its padding blanks, is the text,
// matched without regard to case; 0 for none (or an empty text).
FormIndex FormOfStem(std::string_view stem);
// Position of the key's first occurrence in MenuKeys, 0 when none.
FormIndex FormSlotOfKey(std::string_view key);
// Characters 4 to 14 of the slot's menu title.
std::string FormName(FormIndex slot);
ListingStep RunListingHandler(FormIndex form, int& line);
ChangeStep RunChangeHandler(FormIndex form, int line);

}  // namespace qb
