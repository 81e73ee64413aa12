// The Order Form and the Appraisal Form, read-only texts listed with the
// version mark in line 54: their handlers and their entries in the table.
#pragma once

#include "store/catalogue.h"

namespace qb {

constexpr FormIndex kOrderFormSlot = 15;
constexpr FormIndex kAppraisalFormSlot = 16;
extern const FormEntry kOrderFormEntry;
extern const FormEntry kAppraisalFormEntry;

// The line the listing writes the version mark into, and the mark.
constexpr int kSideFormVersionLine = 54;
constexpr const char* kSideFormVersionMark = "QBX 84.8C 15 Jan 1985";

// Line 1: the version mark into line 54; the Order Form then counts one
// line more on the page, the Appraisal Form prints the name heading. Every
// other line by its flags.
ListingStep OrderFormListing(int& line);
ListingStep AppraisalFormListing(int& line);

// The change screen of both forms: "No changes for Form"; the Change
// command then waits for a key and ends.
ChangeStep SideFormChange(int line);

}  // namespace qb
