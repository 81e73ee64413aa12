// The table of forms. A form joins the program with its own files and one
// row here.
#include "forms/form_table.h"

#include "forms/common_file.h"
#include "forms/form1040.h"
#include "forms/form2441.h"
#include "forms/form4562.h"
#include "forms/schedule_a.h"
#include "forms/schedule_b.h"
#include "forms/schedule_c.h"
#include "forms/schedule_d.h"
#include "forms/schedule_e.h"
#include "forms/schedule_f.h"
#include "forms/schedule_g.h"
#include "forms/schedule_se.h"
#include "forms/schedule_w.h"
#include "forms/side_forms.h"
#include "forms/worksheet_17b.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_21b.h"
#include "store/form_handlers.h"

namespace qb {

namespace {

// The menu functions that share the menu with the forms.
const FormEntry kEndProgramEntry{
    .Slot = kEndProgramSlot,
    .Title = "X  End Program",
    .Listing = EndProgramListing,
    .Change = EndProgramChange,
};

const FormEntry kHelpEntry{
    .Slot = kHelpSlot,
    .Title = "H  Help Prompt",
    .Listing = EmptySlotListing,
    .Change = EmptySlotChange,
};

const FormEntry* const kFormTable[] = {
    &kScheduleAEntry,    &kScheduleBEntry,    &kScheduleCEntry,  &kScheduleDEntry,     &kScheduleEEntry,
    &kScheduleFEntry,    &kScheduleGEntry,    &kScheduleSEEntry, &kScheduleWEntry,     &kForm1040Entry,
    &kForm2441Entry,     &kForm4562Entry,     &kOrderFormEntry,  &kAppraisalFormEntry, &kWorksheet17bEntry,
    &kWorksheet20bEntry, &kWorksheet21bEntry, &kCommonFileEntry, &kEndProgramEntry,    &kHelpEntry,
};

}  // namespace

std::span<const FormEntry* const> FormTable() { return kFormTable; }

void InstallFormTable() { BuildFormCatalogue(FormTable()); }

}  // namespace qb
