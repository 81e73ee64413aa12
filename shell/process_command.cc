// The Process command of the screen: the listing, then the notices after it.
#include "shell/process_command.h"

#include <array>
#include <string>
#include <vector>

#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/services.h"
#include "editor/listing.h"
#include "engine/whole_return.h"
#include "calc/cross_form.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Whether the form's processing stamp in the Common File holds a date.
bool CarriesStamp(FormIndex form) {
  if (form < 1 || form > kLastStampedForm) return false;
  const std::string& stamp = CommonDescription(kCommonStampBase + form);
  return stamp.size() > 4 && stamp.find_first_not_of(' ', 4) != std::string::npos &&
         stamp.find_first_not_of(' ', 4) < 13;
}

// After a listing that changed Common File amounts: the other forms that
// read one of them and were listed before in this run, or carry a stamp,
// show figures from before; the first of them is named, with how many more.
void NoticeFormsOutOfDate(FormIndex listed, const std::array<double, kCommonFileLines + 1>& before) {
  std::array<bool, kCommonFileLines + 1> changed{};
  bool any = false;
  for (int n = 1; n <= kCommonFileLines; ++n) {
    const double now = CommonFile.Lines[n].Amount;
    const double was = before[static_cast<size_t>(n)];
    changed[static_cast<size_t>(n)] = !(now == was || (now != now && was != was));
    any = any || changed[static_cast<size_t>(n)];
  }
  if (!any) return;
  FormIndex first = 0;
  int more = 0;
  for (FormIndex form : FormsReadingChanged(listed, changed)) {
    if (!ListingState.ListedInRun[static_cast<size_t>(form)] && !CarriesStamp(form)) continue;
    if (first == 0)
      first = form;
    else
      ++more;
  }
  if (first == 0) return;
  const std::string name = UpperCase(WithoutTrailingBlanks(FormName(first)));
  ShowNotice(more == 0 ? name + " USES CHANGED FIGURES - LIST IT AGAIN"
                       : name + " AND " + std::to_string(more) + " MORE USE CHANGED FIGURES - LIST THEM AGAIN");
  Pause();
}

}  // namespace

void ProcessCurrentForm() {
  const FormIndex form = Shell.CurrentForm;
  std::array<double, kCommonFileLines + 1> before{};
  for (int n = 1; n <= kCommonFileLines; ++n) before[static_cast<size_t>(n)] = CommonFile.Lines[n].Amount;
  ListForm();
  NoticeFormsOutOfDate(form, before);
  const FormEntry& entry = CatalogueEntry(form);
  if (entry.WarningsWhenListed == nullptr) return;
  for (const std::string& warning : entry.WarningsWhenListed(form)) {
    ShowNotice(warning);
    Pause();
  }
}

}  // namespace qb
