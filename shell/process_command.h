// The Process command of the screen: the current form listed, then the
// notices the listing calls for (forms whose figures it put out of date,
// and the warnings the form allows with its own sheet in memory).
#pragma once

namespace qb {

void ProcessCurrentForm();

}  // namespace qb
