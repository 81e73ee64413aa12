// Schedule F on the screen and the printer: its listing handler (the name
// heading with the method at the title record, the combined check-box line
// of the IRS layout, the column headings, the resale and inventory tables)
// and its change handler with the entry screens of the two tables.
#pragma once

#include <string>

#include "store/steps.h"

namespace qb {

// The listing handler of Schedule F (catalogue slot 6).
ListingStep ScheduleFListing(int& line);
// The change handler of Schedule F (catalogue slot 6).
ChangeStep ScheduleFChange(int line);

// A resale row: description, sales and cost; Esc at the sales or the cost
// ends the change without the rest.
ChangeStep EnterResaleRow(int line);
// An inventory row: kind (when the template opens it), the columns and the
// end inventory; Esc stops none of them. The sales-only row takes its
// sales alone, and its amount becomes 0.
ChangeStep EnterInventoryRow(int line);

// The column heading the listing prints before the line, without the
// margin; empty for a line without one.
std::string ScheduleFColumnHeading(int line, bool irsLayout);

}  // namespace qb
