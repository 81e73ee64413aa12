// The Process menu: the main loop's menu with its commands, refusals and
// the end questions.
#include "shell/process_menu.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "console/line_editor.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "editor/line_change.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "shell/forms_menu.h"
#include "shell/process_command.h"
#include "shell/startup.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

// Free memory for "FRE=": what the system has available, within the
// process's own address-space limit.
unsigned long long FreeMemoryBytes() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for a value it cannot tell, and that counts as no free memory.
  unsigned long long free_bytes = pages > 0 && page_size > 0 ? static_cast<unsigned long long>(pages) * page_size : 0;
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    unsigned long long used = 0;
    std::ifstream statm("/proc/self/statm");
    unsigned long long vm_pages = 0;
    // The first number in statm is the process's whole virtual size in pages. With 4096-byte
    // pages, 1000 pages are 4096000 bytes used, so a limit of 10000000 leaves room for 5904000.
    if (statm >> vm_pages && page_size > 0) used = vm_pages * static_cast<unsigned long long>(page_size);
    // The values are unsigned: without the comparison, a use above the limit would wrap round to a
    // huge amount of room.
    unsigned long long room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    if (room < free_bytes) free_bytes = room;
  }
  return free_bytes;
}

// The notice of a command refused because its data is not in memory:
// characters 3 to 14 of the form's menu title and " file not active".
void RefuseNotActive(const std::string& what) {
  ShowNotice(what + " file not active");
  Pause();
  Shell.CurrentForm = Shell.ShownForm;
}

bool IsReadOnlyForm(FormIndex form) { return CatalogueEntry(form).ReadOnly; }

// Whether the form file in use is one of a read-only form.
bool ReadOnlyFileInUse() {
  // Looks at the file in memory, which need not belong to the current form; EndSequence therefore
  // tests both.
  for (int slot = 1; slot <= kFormSlots; ++slot) {
    const FormCatalogueEntry& entry = FormCatalogue[slot];
    if (entry.ReadOnly && FilesInUse.FormFileStem == entry.FileStem) return true;
  }
  return false;
}

// F: the free memory after "FRE=".
NextStep ShowFreeMemory() {
  ScreenPrintAfter(30, "FRE=" + std::to_string(FreeMemoryBytes()));
  Con().Refresh();
  Pause();
  return NextStep::ProcessMenu;
}

// M: the Forms and Schedules menu, once the user says the form was written
// back (the read-only forms are never written).
NextStep GoToFormsMenu() {
  if (IsReadOnlyForm(Shell.CurrentForm)) return NextStep::FormsMenu;
  if (AskWrittenBack(Shell.ShownForm) == "Y") return NextStep::FormsMenu;
  return NextStep::ProcessMenu;
}

// A command that comes back to the Process menu.
template <void (*Command)()>
NextStep AndBack() {
  Command();
  return NextStep::ProcessMenu;
}

// One key of the Process menu, in the order of MenuChoice: the line the
// menu shows for it (none for F), the data it needs in memory, and what it
// does.
struct ProcessMenuEntry {
  char Key;
  const char* MenuLine;
  // Refused while the current form's file is not the one in use.
  bool NeedsFormInMemory;
  // Refused while the Common File has not been read.
  bool NeedsCommonFile;
  NextStep (*Run)();
};

const ProcessMenuEntry kProcessMenu[] = {
    {'R', "R  Read", false, false, AndBack<ReadFormFile>},
    {'W', "W  Write", true, false, AndBack<WriteFormFile>},
    {'P', "P  Process", true, true, AndBack<ProcessCurrentForm>},
    {'C', "C  Change", true, false, AndBack<ChangeLines>},
    {'M', "M  F and S Menu", false, false, GoToFormsMenu},
    {'X', "X  End Program", false, false, [] { return NextStep::EndSequence; }},
    {'F', nullptr, false, false, ShowFreeMemory},
};

std::string KeysOf(bool shownOnly) {
  std::string keys;
  for (const ProcessMenuEntry& entry : kProcessMenu)
    if (!shownOnly || entry.MenuLine != nullptr) keys += entry.Key;
  return keys;
}

// The notice for a key not in the menu names the keys it shows.
const std::string kNotAMenuKey = "Not " + KeysOf(true) + " - try again";

// Refuses the command when the data it needs is not in memory: the notice
// and back to the menu.
bool RefusedForWhatIsNotRead(const ProcessMenuEntry& entry) {
  const FormCatalogueEntry& current = FormCatalogue[Shell.CurrentForm];
  const FormCatalogueEntry& common = FormCatalogue[kCommonFileSlot];
  if (entry.NeedsCommonFile && FilesInUse.CommonFileStem != common.FileStem) {
    RefuseNotActive(common.FileStem);
    return true;
  }
  if (!entry.NeedsFormInMemory) return false;
  if (Shell.CurrentForm < kCommonFileSlot && FilesInUse.FormFileStem != current.FileStem) {
    RefuseNotActive(current.MenuTitle.substr(2, 12));
    return true;
  }
  if (Shell.CurrentForm == kCommonFileSlot && FilesInUse.CommonFileStem != common.FileStem) {
    RefuseNotActive(common.MenuTitle.substr(2, 12));
    return true;
  }
  return false;
}

}  // namespace

const std::string kProcessMenuKeys = KeysOf(false);

void CloseAllFiles() {
  try {
    CloseOutputChannel();
  } catch (const RunError&) {
    // Closing after a failure: the failure itself has been reported.
  }
}

void ShowHeaderLine() {
  // The M is put before the stem for display: stem TXSCHA with extension M84 shows as MTXSCHA.M84.
  ScreenPrintAfter(5, "Process Segment - " + FormName(Shell.CurrentForm) + "  Files in Use M" +
                          FilesInUse.FormFileStem + "." + FilesInUse.FormFileExtension + " M" +
                          FilesInUse.CommonFileStem + "." + FilesInUse.CommonFileExtension);
  ScreenNewLine();
  ScreenNewLine();
  Shell.ShownForm = Shell.CurrentForm;
}

std::string AskWrittenBack(FormIndex form) {
  ScreenEndLine();
  ScreenNewLine();
  ScreenPrintAfter(10, "Did you write the " + FormName(form) + " file back to diskette? Y/n ");
  // Callers compare the answer with "Y" only, so anything else counts as not written back and
  // keeps the user in the program.
  return AskChoice("N").text;
}

NextStep EndSequence() {
  // A read-only form has nothing to write back, so no question is asked. X does not end the
  // program here but returns to the menu with the Common File selected.
  if (IsReadOnlyForm(Shell.CurrentForm) || ReadOnlyFileInUse()) {
    Shell.CurrentForm = kCommonFileSlot;
    ReadTemplate(false, true);
    return NextStep::ProcessMenu;
  }
  // While the questions are asked, Ctrl+C ends the program at once.
  struct QuestionsOpen {
    // Tied to the scope, so the flag is cleared on every way out, also when an exception leaves
    // the questions.
    QuestionsOpen() { Shell.EndQuestionOpen = true; }
    ~QuestionsOpen() { Shell.EndQuestionOpen = false; }
  } open;
  // The Common File needs one question, any other form two: its own and then the Common File's. Y
  // followed by N leads back to the menu, and after a first N the second is not asked.
  if (Shell.CurrentForm == kCommonFileSlot) {
    if (AskWrittenBack(kCommonFileSlot) == "Y") EndProgram();
  } else if (AskWrittenBack(Shell.ShownForm) == "Y") {
    if (AskWrittenBack(kCommonFileSlot) == "Y") EndProgram();
  }
  Shell.CurrentForm = Shell.ShownForm;
  return NextStep::ProcessMenu;
}

NextStep ProcessMenuPass() {
  ScreenClear();
  CloseAllFiles();
  ScreenPrintAfter(35, "PROCESS MENU");
  ScreenNewLine();
  ScreenNewLine();
  ShowHeaderLine();
  for (const ProcessMenuEntry& entry : kProcessMenu) {
    if (entry.MenuLine == nullptr) continue;
    ScreenPrintAfter(30, entry.MenuLine);
    ScreenNewLine();
  }
  ScreenNewLine();
  ScreenPrintAfter(22, "Press a letter key for function");

  std::string key(1, kProcessMenu[0].Key);
  if (Shell.ReadPending) {
    Shell.ReadPending = false;
    ScreenPrint(std::string(" ") + kProcessMenu[0].Key);
    ScreenNewLine();
  } else {
    key = AskChoice("").text;
  }
  size_t position = key.size() == 1 ? kProcessMenuKeys.find(key[0]) : std::string::npos;
  Shell.MenuChoice = position == std::string::npos ? 0 : static_cast<int>(position) + 1;
  if (Shell.MenuChoice == 0) {
    ShowNotice(kNotAMenuKey);
    Pause();
    Shell.CurrentForm = Shell.ShownForm;
    return NextStep::ProcessMenu;
  }

  CloseAllFiles();
  OpenOutputChannel("SCRN:");
  const ProcessMenuEntry& entry = kProcessMenu[Shell.MenuChoice - 1];
  if (RefusedForWhatIsNotRead(entry)) return NextStep::ProcessMenu;
  return entry.Run();
}

}  // namespace qb
