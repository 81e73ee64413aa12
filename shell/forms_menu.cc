// The Forms and Schedules menu: three columns of ten slots, one key.
#include "shell/forms_menu.h"

#include <string>

#include "console/line_editor.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "core/state.h"
#include "shell/process_menu.h"
#include "shell/startup.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Also the heading line's spacing: "Schedules" plus 12 blanks and "Forms" plus 16 are 21 each, so
// changing one means changing the other.
constexpr int kCellWidth = 21;

std::string Cell(FormIndex slot) {
  std::string title = FormCatalogue[slot].MenuTitle;
  // Pads a short title and cuts a long one, so the next column starts at the same place in every
  // row.
  title.resize(kCellWidth, ' ');
  return title;
}

}  // namespace

NextStep FormsMenu() {
  for (;;) {
    ScreenClear();
    ScreenPrintAfter(28, "FORMS and SCHEDULES MENU");
    ScreenNewLine();
    ScreenNewLine();
    ShowHeaderLine();
    ScreenPrintAfter(13, "Schedules" + std::string(12, ' ') + "Forms" + std::string(16, ' ') + "Functions");
    ScreenNewLine();
    ScreenNewLine();
    // Row 1 shows slots 1, 11 and 21, and row 10 shows 10, 20 and 30.
    for (int r = 1; r <= 10; ++r) {
      ScreenPrintAfter(10, Cell(r) + Cell(10 + r) + Cell(20 + r));
      ScreenNewLine();
    }
    ScreenNewLine();
    ScreenPrintAfter(20, "Press letter/number key to select");

    if (Shell.ReadPending) {
      // The first time, at start-up: the Common File is read at once.
      ScreenNewLine();
      Shell.CurrentForm = kCommonFileSlot;
      return NextStep::ProcessMenu;
    }

    FormIndex slot = FormSlotOfKey(AskChoice("").text);
    if (slot == 0) {
      // Slot 0 means the key chose nothing; the pause holds the notice before the loop clears the
      // screen.
      ShowNotice("Not a valid Letter/Number");
      Pause();
      continue;
    }
    if (slot == kEndProgramSlot) return NextStep::EndSequence;
    if (slot == kHelpSlot) {
      ShowHelp();
      continue;
    }
    if (slot == kCommonFileSlot) {
      Shell.CurrentForm = kCommonFileSlot;
      ReadTemplate(false, true);
      return NextStep::ProcessMenu;
    }
    Shell.CurrentForm = slot;
    // No template is read here, unlike for the Common File; the pending flag goes with the new
    // form to the process menu.
    Shell.ReadPending = true;
    return NextStep::ProcessMenu;
  }
}

}  // namespace qb
