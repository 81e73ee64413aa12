// The watch on the Common File amounts (none while the program runs) and
// the processing stamps that a listing leaves in the Common File.
#include "calc/cross_form.h"

#include <cstdio>

#include "core/fixed_text.h"

namespace qb {

CommonFileWatch* CommonWatch = nullptr;

namespace {

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

}  // namespace

std::string ListingDateOf(const DateTime& when) {
  return TwoDigits(when.Month) + "-" + TwoDigits(when.Day) + "-" + std::to_string(when.Year);
}

std::string ListingTimeOf(const DateTime& when) {
  return TwoDigits(when.Hour) + ":" + TwoDigits(when.Minute) + ":" + TwoDigits(when.Second);
}

void StampProcessedForm(SheetRecord& common, FormIndex form, const std::string& stem, const std::string& extension,
                        const std::string& when) {
  if (form < 1 || form > kLastStampedForm) return;
  std::string& description = common.Lines[kCommonStampBase + form].Description;
  if (description.empty()) return;
  description = FixedWidth("M" + stem + "." + extension + " " + when, description.size());
}

}  // namespace qb
