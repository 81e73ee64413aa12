// The benchmarks' set-up of a form as supplied: its data file and template
// read into the sheet and the flags, with the supplied Common File and tax
// table, as the current form.
#pragma once

#include <string>

#include "calc/tax_table.h"
#include "core/fixed_text.h"
#include "core/state.h"
#include "shell/program.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/supplied_files.h"

namespace qb {

inline std::string StemOf(const FormEntry& entry) { return std::string(entry.Stem); }

// "M" or "D", the stem and the extension: the names of a form's files.
inline std::string FileName(char kind, const FormEntry& entry, const char* extension) {
  std::string name = StemOf(entry);
  name.insert(0, 1, kind);
  name.append(extension);
  return name;
}

// The form as read from its supplied files, with the Common File and the
// tax table, as the current form.
inline void LoadSuppliedForm(const FormEntry& entry) {
  ResetRunState();
  LoadTaxTableFromBytes(SuppliedFileBytes("QB-TXTBL.T84"));
  LoadSheetRecords(kCommonFileSlot, SuppliedFileBytes("MTXCOMN.M84"), CommonFile);
  FilesInUse.CommonFileStem = FixedWidth("TXCOMN", 7);
  FilesInUse.CommonFileExtension = "M84";
  Shell.CurrentForm = entry.Slot;
  Shell.ShownForm = entry.Slot;
  if (entry.Slot != kCommonFileSlot)
    LoadSheetRecords(entry.Slot, SuppliedFileBytes(FileName('M', entry, ".M84")), FormSheet);
  const std::string flags = SuppliedFileBytes(FileName('D', entry, ".T84"));
  LoadTemplateRecords(flags);
  FilesInUse.FormFileStem = FixedWidth(StemOf(entry), 7);
  FilesInUse.FormFileExtension = "M84";
}

}  // namespace qb
