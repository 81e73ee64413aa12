// The list command: each form read as a Read reads it and listed by the
// listing engine with the answers given on the command line.
#include "shell/list_command.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/tax_table.h"
#include "core/services.h"
#include "core/state.h"
#include "editor/listing.h"
#include "forms/form_table.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/run_error.h"
#include "shell/program.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "core/fixed_text.h"

namespace qb {

namespace {

constexpr const char* kExtension = "M84";

// Standard output as a printer target.
class StdoutPrinter : public Printer {
 public:
  void Open() override {}

 protected:
  void HandOver(std::string_view text) override {
    const std::string utf8 = Cp437ToUtf8(text);
    if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) != utf8.size()) throw RunError(errors::kDeviceIoError, 950);
  }
  void CloseDevice() override {
    if (std::fflush(stdout) != 0) throw RunError(errors::kDeviceIoError, 951);
  }
};

// A menu key ("1", "A") or a stem ("TXSCHA", any case) of a form with files.
FormIndex FormOfName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  FormIndex slot = upper.size() == 1 ? FormSlotOfKey(upper) : 0;
  if (slot == 0) slot = FormOfStem(upper);
  if (slot == 0 || WithoutTrailingBlanks(FormCatalogue[slot].FileStem).empty()) return 0;
  return slot;
}

// Reads the current form's data file and template from the default drive;
// false with a message when either is missing.
bool ReadCurrentForm(std::ostream& err) {
  const std::string data = DataFileName(RunOptions.DefaultDrive, Shell.CurrentForm, kExtension);
  const std::string flags = TemplateFileName(Shell.CurrentForm);
  for (const std::string& name : {data, flags}) {
    if (!CheckFileExists(name, false)) {
      err << "quillbox: no file " << NameOnDrive(name) << " on drive " << DriveOfFileName(name) << "\n";
      return false;
    }
  }
  LoadFormFile(RunOptions.DefaultDrive, kExtension);
  ReadTemplate(false, false);
  return true;
}

}  // namespace

Printer& StandardOutputPrinter() {
  static StdoutPrinter printer;
  return printer;
}

int ListForms(const CommandLine& line, Console& console, Disk& disk, Printer& printer, std::ostream& err) {
  ResetRunState();
  std::vector<FormIndex> forms;
  for (const std::string& name : line.Operands) {
    const FormIndex slot = FormOfName(name);
    if (slot == 0) {
      err << "quillbox: no form '" << name << "' (a menu key such as 1 or A, or a stem such as TXSCHA)\n";
      return 2;
    }
    forms.push_back(slot);
  }

  Devices.Screen = &console;
  Devices.Drives = &disk;
  Devices.Lpt = &printer;
  UnattendedListing.Active = true;
  UnattendedListing.IrsLayout = line.IrsLayout;
  UnattendedListing.Margin = line.Margin;
  UnattendedListing.HasTaxAdjustment = line.HasTaxAdjustment;
  UnattendedListing.TaxAdjustment = line.TaxAdjustment;
  UnattendedListing.BypassTax = line.BypassTax;

  int status = 0;
  try {
    const std::string table = std::string(1, RunOptions.DefaultDrive) + ":" + kTaxTableFileName;
    if (!CheckFileExists(table, false)) {
      err << "quillbox: no file " << kTaxTableFileName << " on drive " << RunOptions.DefaultDrive << "\n";
      status = 1;
    } else if (!LoadTaxTable()) {
      err << "quillbox: " << kTaxTableFileName << " on drive " << RunOptions.DefaultDrive << " is damaged\n";
      status = 1;
    }
    Shell.CurrentForm = kCommonFileSlot;
    if (status == 0 && !ReadCurrentForm(err)) status = 1;
    for (FormIndex form : forms) {
      if (status != 0) break;
      Shell.CurrentForm = form;
      if (!ReadCurrentForm(err)) {
        status = 1;
        break;
      }
      ListForm();
    }
  } catch (const RunError& error) {
    err << "quillbox: ERROR " << error.Number << " AT " << error.Location << " (" << error.what() << ")\n";
    status = 1;
  } catch (const std::exception& error) {
    err << "quillbox: " << error.what() << "\n";
    status = 1;
  }
  UnattendedListing = UnattendedListingRecord{};
  return status;
}

}  // namespace qb
