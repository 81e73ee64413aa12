// How a form's handlers tell the listing and the change screen to go on
// with a line, and what a form's page-header question decided.
#pragma once

namespace qb {

enum class ListingStep {
  ShowByFlags,
  ShowYesNoBox,
  ShowCheckBox,
  AlreadyShown,
  CheckPageOnly,
  CheckKeysOnly,
  SkipLine,
  ListingEnded,
};

enum class ChangeStep {
  ChangeByFlags,
  ChangeYesNo,
  ChangeCheckBox,
  StoreEnteredAmount,
  ChangeFinished,
  AskLineAgain,
  EnterCount,
  BackToProcessMenu,
};

// What the question a form's page header asks before a page decided.
enum class HeaderAnswer {
  GoOn,
  // The page goes onto a pre-printed form: no header at all.
  NoHeader,
  // Esc: the listing starts over with the output questions.
  StartOver,
  // Esc: the listing ends.
  EndListing,
};

// A listing handler is called for line i of the current form and may move
// i on; a change handler is called for the line being changed.
using ListingHandler = ListingStep (*)(int& line);
using ChangeHandler = ChangeStep (*)(int line);
// Asked by the page header before the page of the given number.
using HeaderQuestion = HeaderAnswer (*)(int pageNumber);

}  // namespace qb
