// The list command: each form read as a Read reads it and listed by the
// listing engine with the answers given on the command line.
#include "shell/list_command.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/tax_table.h"
#include "core/services.h"
#include "core/state.h"
#include "editor/listing.h"
#include "forms/form_table.h"
#include "platform/devices.h"
#include "platform/run_error.h"
#include "shell/program.h"
#include "shell/return_files.h"
#include "shell/run_error_words.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "core/fixed_text.h"

namespace qb {

namespace {

constexpr int kLocationStdoutWrite = 950;
constexpr int kLocationStdoutFlush = 951;
constexpr const char* kStandardOutput = "standard output";

// Standard output as a printer target.
class StdoutPrinter : public Printer {
 public:
  void Open() override {}

 protected:
  void HandOver(std::string_view text) override {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) Fail(kLocationStdoutWrite);
  }
  void CloseDevice() override {
    errno = 0;
    if (std::fflush(stdout) != 0) Fail(kLocationStdoutFlush);
  }

 private:
  [[noreturn]] static void Fail(int location) {
    const int err = errno;
    const int number = err != 0 ? ErrorNumberOfErrno(err, true) : errors::kDeviceIoError;
    throw RunErrorSaying(number, location, kStandardOutput, StandardOutputFailure(err));
  }
};

}  // namespace

std::string ShownName(const std::string& name) { return NameOnDrive(name) + " on drive " + DriveOfFileName(name); }

std::string ReadFailureInWords(const std::string& name, const RunError& error) {
  if (error.Number == errors::kFileNotFound && error.Reason.empty()) return "no file " + ShownName(name);
  return RunErrorInWords(error);
}

bool ReadFileForCommand(const std::string& name, bool isTemplate, std::string* read, std::ostream& err, bool* missing) {
  std::string local;
  std::string& bytes = read != nullptr ? *read : local;
  try {
    bytes = Drives().ReadFile(DriveOfFileName(name), NameOnDrive(name));
  } catch (const RunError& error) {
    const bool notThere = error.Number == errors::kFileNotFound && error.Reason.empty();
    if (missing != nullptr) *missing = notThere;
    if (!notThere || missing == nullptr) err << "quillbox: " << ReadFailureInWords(name, error) << "\n";
    return false;
  }
  const std::string damage = isTemplate ? TemplateDamage(bytes) : DataFileDamage(bytes);
  if (damage.empty()) return true;
  err << "quillbox: " << ShownName(name) << " is damaged (" << damage << ")\n";
  return false;
}

FormIndex FormOfName(const std::string& name) {
  // One character is tried as a menu key first, so "a" is looked up as "A". If that finds nothing,
  // it still goes through the stem lookup like a longer name.
  FormIndex slot = name.size() == 1 ? FormSlotOfKey(UpperCase(name)) : 0;
  if (slot == 0) slot = FormOfStem(name);
  // A slot with a blank stem has no files and counts as unknown. Slot 0 is tested first, so its
  // catalogue entry is not consulted.
  if (slot == 0 || WithoutTrailingBlanks(FormCatalogue[slot].FileStem).empty()) return 0;
  return slot;
}

namespace {

// Makes the form current with its data file and template, read already,
// as a Read loads them.
void LoadCurrentForm(FormIndex form, std::string data, const std::string& flags, const std::string& extension) {
  Shell.CurrentForm = form;
  FileAsRead read;
  read.Bytes = std::move(data);
  LoadFormFile(std::move(read), extension);
  LoadTemplateRecords(flags);
}

// Reads the form's data file and template from the default drive, each in
// one read, and makes it current; false with a message when either is
// missing or damaged.
bool ReadCurrentForm(FormIndex form, const std::string& extension, std::ostream& err) {
  std::string data, flags;
  if (!ReadFileForCommand(DataFileName(RunOptions.DefaultDrive, form, extension), false, &data, err) ||
      !ReadFileForCommand(TemplateFileName(form), true, &flags, err))
    return false;
  LoadCurrentForm(form, std::move(data), flags, extension);
  return true;
}

// Lists the forms in their order after the Common File is read; 0, or 1
// when a file is missing or damaged.
int ListNamedForms(const std::vector<FormIndex>& forms, const std::string& extension, std::ostream& err) {
  if (!ReadCurrentForm(kCommonFileSlot, extension, err)) return 1;
  for (FormIndex form : forms) {
    if (!ReadCurrentForm(form, extension, err)) return 1;
    ListForm();
  }
  return 0;
}

// Lists every form of the return as compute reads it, in its order; 0, or
// 1 when a file is missing or damaged.
int ListReturn(const std::string& extension, std::ostream& err) {
  ReturnInMemory whole;
  if (!ReadReturnFiles(extension, {}, &whole, err)) return 1;
  // Form 1040 takes the figures of the worksheets of the return as compute
  // has it take them.
  std::vector<FormIndex> slots;
  for (const ReturnFile& file : whole.Forms) slots.push_back(file.Slot);
  for (FormIndex form : ReturnFormsInOrder(whole)) {
    const ReturnFile& file = whole.FileOf(form);
    LoadCurrentForm(form, file.Bytes, file.TemplateBytes, extension);
    ListForm(slots);
  }
  return 0;
}

}  // namespace

Printer& StandardOutputPrinter() {
  // Made at the first call and kept until the program exits, so the returned reference stays valid
  // for the whole run.
  static StdoutPrinter printer;
  return printer;
}

bool LoadTaxTableForCommand(std::ostream& err) {
  const std::string table = std::string(1, RunOptions.DefaultDrive) + ":" + kTaxTableFileName;
  const std::string notATable = ShownName(table) + " is not a tax table";
  std::string bytes;
  try {
    bytes = Drives().ReadFile(RunOptions.DefaultDrive, kTaxTableFileName);
  } catch (const RunError& error) {
    // A file larger than any tax table is none.
    err << "quillbox: " << (error.Number == errors::kOutOfMemory ? notATable : ReadFailureInWords(table, error))
        << "\n";
    return false;
  }
  if (!LoadTaxTableFromBytes(bytes)) {
    ResetTaxTable();
    err << "quillbox: " << notATable << "\n";
    return false;
  }
  return true;
}

int ListForms(const CommandLine& line, Console& console, Disk& disk, Printer& printer, std::ostream& err) {
  // The listing runs on the given devices in a run of its own; whoever
  // called gets back its devices and run state.
  const RunScope run(DeviceSet{&console, &disk, &printer});
  std::vector<FormIndex> forms;
  for (const std::string& name : line.Operands) {
    const FormIndex slot = FormOfName(name);
    if (slot == 0) {
      err << "quillbox: no form '" << name << "' (a menu key such as 1 or A, or a stem such as TXSCHA)\n";
      return 2;
    }
    forms.push_back(slot);
  }

  UnattendedListing.Active = true;
  UnattendedListing.IrsLayout = line.IrsLayout;
  UnattendedListing.Margin = line.Margin;
  UnattendedListing.HasTaxAdjustment = line.HasTaxAdjustment;
  UnattendedListing.TaxAdjustment = line.TaxAdjustment;
  UnattendedListing.BypassTax = line.BypassTax;

  int status = 0;
  try {
    if (!LoadTaxTableForCommand(err))
      status = 1;
    else
      status = line.Return ? ListReturn(line.Extension, err) : ListNamedForms(forms, line.Extension, err);
  } catch (const RunError& error) {
    err << "quillbox: " << RunErrorInWords(error) << "\n";
    status = 1;
  } catch (const std::exception& error) {
    err << "quillbox: " << error.what() << "\n";
    status = 1;
  }
  return status;
}

}  // namespace qb
