// How a form's handlers tell the listing and the change screen to go on
// with a line.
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

// A listing handler is called for line i of the current form and may move
// i on; a change handler is called for the line being changed.
using ListingHandler = ListingStep (*)(int& line);
using ChangeHandler = ChangeStep (*)(int line);

}  // namespace qb
