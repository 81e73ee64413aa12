// The end of a listing: what the display showed kept for a look back, and
// the final "Press any key to continue", at which PgUp scrolls back through
// a display listing and a printed one says where its output went.
#pragma once

namespace qb {

// Keeps the rows a listing scrolls off the screen from its start to the
// end of its final prompt.
class ListingLookBack {
 public:
  ListingLookBack();
  ~ListingLookBack();
  ListingLookBack(const ListingLookBack&) = delete;
  ListingLookBack& operator=(const ListingLookBack&) = delete;
};

// The final prompt. On the display PgUp there opens the look back (PgUp,
// PgDn, Home, End scroll); any other key ends the wait, also in the look
// back, which puts the screen back first. On the printer the prompt is
// preceded by one line naming where the output went.
void FinalListingPrompt(bool toPrinter);

}  // namespace qb
