// The state of the listing that runs: page counters, date and time, and the
// label of the line being shown. Shared by the listing, the page header and
// the forms' handlers that print lines of their own.
#pragma once

#include <array>
#include <string>

#include "store/catalogue.h"

namespace qb {

struct ListingStateRecord {
  int PageNumber = 1;
  // Lines on the current printed page; set by the page header, counted by
  // the listing and by handlers that print lines of their own.
  int PageLines = 0;
  int PageLength = 58;
  std::string ListingDate;  // "01-15-1985"
  std::string ListingTime;  // "10:30:00"
  // " A  7", or empty on the printer in IRS layout.
  std::string LineLabel;
  // The forms listed in this run, by slot.
  std::array<bool, kFormSlots + 1> ListedInRun{};
};
extern ListingStateRecord& ListingState;

}  // namespace qb
