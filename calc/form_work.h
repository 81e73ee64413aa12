// What a form's calculation works on: the form's own sheet, the Common File
// of the same return, and where its notices go. A calculation reads and
// writes nothing else, so that two returns can be computed side by side.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cross_form.h"
#include "store/form_store.h"

namespace qb {

struct FormWork {
  SheetRecord& Sheet;
  SheetRecord& Common;
  // The notices of the calculation are kept here when it is given;
  // otherwise they are shown on the screen.
  std::vector<std::string>* Notices = nullptr;
  // The tax is left as entered (the listing's "Bypass tax calculations?"
  // answered Y): the forms that compute a tax keep the one on the sheet.
  bool BypassTax = false;
  // The forms of the return when it is computed whole, none when the form
  // is listed on its own: Form 1040 takes the figures of a worksheet among
  // them whatever they are.
  std::span<const FormIndex> WholeReturn = {};
  // What the listing shows in the course of the calculation, where the
  // calculation calls ShowListingPart (Form 1040's identity block after
  // the exemptions), so that it comes among the notices in the order of
  // the steps; nothing outside a listing.
  void (*ListingPart)() = nullptr;

  // The amount of a line of the form: work[kWagesLine7].
  double& operator[](int line) const { return Sheet.Lines[line].Amount; }
  FormLine& Line(int line) const { return Sheet.Lines[line]; }
  // A Common File amount: reading it gives the amount, assigning posts it.
  CommonAmountRef CommonAmount(int line) const { return CommonAmountRef(Common, line); }
  const std::string& CommonDescription(int line) const { return Common.Lines[line].Description; }
  // A notice of the calculation: kept, or shown on the screen.
  void Notice(std::string_view text) const;
  void ShowListingPart() const {
    if (ListingPart != nullptr) ListingPart();
  }
};

// The work of the form in memory: the run's form sheet and Common File,
// with the notices on the screen and the bypass answer of the listing.
FormWork WorkInMemory();

}  // namespace qb
