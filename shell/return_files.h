// The return of drive A as the commands read it: the Common File and the
// forms that make the return, each data file with its template, and the
// order in which compute takes them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/state.h"
#include "engine/whole_return.h"

namespace qb {

// Reads the return from drive A with the extension into whole: the Common
// File, then in the order of the form table Form 1040 and the forms named,
// or with none named Form 1040 and every form of the return whose data
// file is there and holds a figure. False with one line on err when the
// Common File, Form 1040, a named form or a template is missing, or a file
// is damaged or cannot be read.
bool ReadReturnFiles(const std::string& extension, const std::vector<FormIndex>& named, ReturnInMemory* whole,
                     std::ostream& err);

// The forms of the return in the order compute first takes them: the
// Common File, the forms computed before Form 1040, Form 1040, and the
// forms computed after it.
std::vector<FormIndex> ReturnFormsInOrder(const ReturnInMemory& whole);

}  // namespace qb
