// The form sheet, the Common File and their files (to be completed).
#include "store/form_store.h"

namespace qb {

SheetRecord FormSheet;
SheetRecord CommonFile;
std::array<int16_t, kFormSheetLines + 1> Flags{};
FilesInUseRecord FilesInUse;

SheetRecord& CurrentSheet() { return Shell.CurrentForm == kCommonFileSlot ? CommonFile : FormSheet; }
char LineLetter(int) { return 'N'; }
bool IsTextRecord(FormIndex, int) { return false; }
bool IsBlankDescription(const std::string&) { return true; }
std::string DataFileName(char, FormIndex, const std::string&) { return ""; }
std::string TemplateFileName(FormIndex) { return ""; }
void ReadFormFile() {}
void WriteFormFile() {}
void ReadTemplate(bool, bool) {}
void LoadSheetRecords(FormIndex, const std::string&, SheetRecord&) {}
std::string BuildSheetRecords(FormIndex, const SheetRecord&, const std::string&) { return ""; }

}  // namespace qb
