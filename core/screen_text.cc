// Writing prompt and menu text on the screen.
#include "core/screen_text.h"

#include <string>

#include "platform/devices.h"

namespace qb {

// Passes each call to the one shared screen, so all of them move the same cursor.
void ScreenPrint(std::string_view text) { Scr().Write(text); }

void ScreenNewLine() { Scr().NewLine(); }

void ScreenPrintAfter(int blanks, std::string_view text) {
  Scr().Write(std::string(blanks > 0 ? blanks : 0, ' '));
  Scr().Write(text);
}

void ScreenEndLine() {
  // Column 1 counts as a fresh line only within the scrolling rows.
  if (Scr().Column() != 1 || Scr().Row() > kScrollRows) Scr().NewLine();
}

void ScreenClear() { Scr().Clear(); }

void ScreenSetAttribute(uint8_t attribute) { Scr().SetAttribute(attribute); }

}  // namespace qb
