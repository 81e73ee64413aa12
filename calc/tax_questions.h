// The two tax questions the page header asks before the first page of
// Form 1040 (the tax adjustment of line 119) and at every page of
// Schedule G (whether to bypass its tax calculations), asked through the
// forms' entries.
#pragma once

namespace qb {

// The Schedule G answer; its calculation skips the table lookups when set.
extern bool& BypassTaxCalculation;

// "Adjust tax amount? +/-" and the amount of the form sheet line that holds
// the tax adjustment. Returns true on Esc (the listing then starts over
// with the output questions); the line keeps its amount then.
bool AskTaxAdjustment(int line);

// "Bypass tax calculations? y/N". Returns true on Esc (the listing ends);
// BypassTaxCalculation is false then.
bool AskBypassTaxCalculation();

}  // namespace qb
