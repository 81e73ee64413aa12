// The line browser of the Change command: at the line prompt PgDn or PgUp
// shows the current form's lines a screenful at a time, as a work copy
// shows them, so that the user sees which line index is which.
#pragma once

#include <string>

#include "platform/console.h"

namespace qb {

// Whether a key typed at the line prompt opens the browser.
bool OpensLineBrowser(const Key& key);

// Shows the lines from the page holding the offered line until a key that
// does not page; the screen is then as it was. Returns the key the prompt
// is to act on: none (Key{}) after Esc or Enter, else the key itself, so
// that no key typed in the browser is lost.
Key BrowseLines(int offeredLine);

// A line as the browser shows it: the line letter and index, the
// description with its printed label, and the amount or amounts.
std::string BrowserLineText(int line);

}  // namespace qb
