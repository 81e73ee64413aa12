// The return of drive A read whole, as compute, export --return and list
// --return read it.
#include "shell/return_files.h"

#include <algorithm>
#include <utility>

#include "forms/form1040.h"
#include "forms/form_table.h"
#include "shell/list_command.h"
#include "store/catalogue.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr char kReturnDrive = 'A';

}  // namespace

bool ReadReturnFiles(const std::string& extension, const std::vector<FormIndex>& named, ReturnInMemory* out,
                     std::ostream& err) {
  ReturnInMemory whole;
  whole.Extension = extension;
  whole.Common.Slot = kCommonFileSlot;
  if (!ReadFileForCommand(DataFileName(kReturnDrive, kCommonFileSlot, extension), false, &whole.Common.Bytes, err) ||
      !ReadFileForCommand(TemplateFileName(kCommonFileSlot), true, &whole.Common.TemplateBytes, err))
    return false;
  for (const FormEntry* entry : FormTable()) {
    if (!entry->InReturn) continue;
    const bool explicitlyNamed =
        entry->Slot == kForm1040Slot || std::find(named.begin(), named.end(), entry->Slot) != named.end();
    if (!named.empty() && !explicitlyNamed) continue;
    ReturnFile form;
    form.Slot = entry->Slot;
    // A form that is not named and has no data file is no part of the
    // return; one that is there but cannot be read stops the command.
    bool missing = false;
    if (!ReadFileForCommand(DataFileName(kReturnDrive, entry->Slot, extension), false, &form.Bytes, err,
                            explicitlyNamed ? nullptr : &missing)) {
      if (missing) continue;
      return false;
    }
    if (!ReadFileForCommand(TemplateFileName(entry->Slot), true, &form.TemplateBytes, err)) return false;
    if (explicitlyNamed || HoldsAFigure(form)) whole.Forms.push_back(std::move(form));
  }
  *out = std::move(whole);
  return true;
}

std::vector<FormIndex> ReturnFormsInOrder(const ReturnInMemory& whole) {
  std::vector<FormIndex> slots;
  for (const ReturnFile& form : whole.Forms) slots.push_back(form.Slot);
  const ComputeOrder order = OrderOfComputation(slots);
  std::vector<FormIndex> forms = {kCommonFileSlot};
  forms.insert(forms.end(), order.Before.begin(), order.Before.end());
  forms.push_back(kForm1040Slot);
  forms.insert(forms.end(), order.After.begin(), order.After.end());
  return forms;
}

}  // namespace qb
