// The form sheet and the Common File in memory, the line flags, the files in
// use, and the Read and Write commands that move a sheet between memory and
// its data file, and the template load.
#include "store/form_store.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "platform/devices.h"
#include "platform/run_error.h"
#include "store/catalogue.h"
#include "store/number_layout.h"

namespace qb {

namespace {

constexpr int kLocationWriteBadName = 310;

const std::string& StemOf(FormIndex form) { return CatalogueEntry(form).FileStem; }

// The lines a sheet can hold, whatever its Capacity field says.
int LinesHeld(const SheetRecord& sheet) { return std::clamp(sheet.Capacity, 0, kFormSheetLines); }

// Record n (from 1) of a data file; the part beyond the end of a short file
// reads as blanks in the text and zeros in the amount.
std::string RecordOf(const std::string& bytes, int n, bool textRecord) {
  const size_t start = static_cast<size_t>(n - 1) * kRecordSize;
  std::string record = start < bytes.size() ? bytes.substr(start, kRecordSize) : std::string();
  if (textRecord) {
    record.resize(kRecordSize, ' ');
  } else {
    if (record.size() < static_cast<size_t>(kDescriptionSize)) record.resize(kDescriptionSize, ' ');
    record.resize(kRecordSize, '\0');
  }
  return record;
}

bool IsAllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Steps shared by Read and Write: the drive and the extension. Returns false
// when the user left with Esc.
bool AskDriveAndExtension() {
  for (;;) {
    ScreenEndLine();
    ScreenNewLine();
    ScreenPrintAfter(30, "Enter drive A, B or C");
    EditResult drive = AskChoice(std::string(1, RunOptions.DefaultDrive));
    if (drive.escaped) return false;
    if (drive.text == "A" || drive.text == "B" || drive.text == "C") {
      RunOptions.DataDrive = drive.text[0];
      break;
    }
  }
  for (;;) {
    ScreenEndLine();
    ScreenNewLine();
    ScreenPrintAfter(30, "Enter File Extension ");
    EditResult extension = EditText(FilesInUse.LastExtension.empty() ? "M84" : FilesInUse.LastExtension, 3);
    if (extension.escaped) return false;
    if (!extension.text.empty()) {
      FilesInUse.LastExtension = extension.text;
      return true;
    }
    ScreenEndLine();
    ScreenPrintAfter(30, "MUST USE EXTENSION");
    ScreenNewLine();
    Pause();
  }
}

// Whether a replacement is confirmed: the question twice, "Y" both times.
bool ConfirmReplace() {
  const std::string question =
      std::string("Do you want this file to REPLACE the file on drive ") + RunOptions.DataDrive + "? y/N";
  ScreenEndLine();
  ScreenNewLine();
  ScreenPrintAfter(10, question);
  if (AskChoice("N").text != "Y") return false;
  ScreenEndLine();
  ScreenPrintAfter(10, "AGAIN - ");
  ScreenNewLine();
  ScreenPrintAfter(10, question);
  return AskChoice("N").text == "Y";
}

// Whether the file on the drive is another than the one the Read found: its
// size, time or bytes differ. A file removed since holds nothing that a
// Write could lose.
bool ChangedSinceRead(const FileAsRead& read, bool there, const FileAsRead& now) {
  if (!there) return false;
  return now.Stamped != read.Stamped || (now.Stamped && !(now.Stamp == read.Stamp)) || now.Bytes != read.Bytes;
}

// Whether a file that changed on the drive since it was read is to be
// replaced all the same.
bool ConfirmReplaceChanged(const std::string& fileName) {
  ScreenEndLine();
  ScreenNewLine();
  ScreenPrintAfter(5, fileName + " has changed on the drive since it was read. Replace it? y/N");
  return AskChoice("N").text == "Y";
}

}  // namespace

// Anything but the characters of a diskette's file names (a path separator,
// a dot, a colon, a blank, a control character) would let the name leave the
// drive's directory or mean another file.
bool IsSafeExtension(const std::string& extension) {
  if (extension.empty() || extension.size() > 3) return false;
  for (unsigned char c : extension) {
    bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && (c == 0 || std::strchr("!#$%&'()-@^_`{}~", c) == nullptr)) return false;
  }
  return true;
}

SheetRecord EmptySheet(int capacity) {
  SheetRecord sheet;
  sheet.Capacity = capacity;
  return sheet;
}

void ResetFormStore() {
  FormSheet = EmptySheet(kFormSheetLines);
  CommonFile = EmptySheet(kCommonFileLines);
  Flags.fill(0);
  FilesInUse = FilesInUseRecord{};
}

SheetRecord& CurrentSheet() { return Shell.CurrentForm == kCommonFileSlot ? CommonFile : FormSheet; }

char LineLetter(int line) {
  int16_t flags = line >= 1 && line <= kFormSheetLines ? Flags[line] : 0;
  bool amount = (flags & AmountChangeable) != 0;
  bool description = (flags & DescriptionChangeable) != 0;
  if (amount && description) return 'B';
  if (description) return 'D';
  if (amount) return 'A';
  return 'N';
}

RecordLayout RecordLayoutOf(FormIndex form) {
  if (form == kCommonFileSlot) return RecordLayout{false, 0};
  const FormCatalogueEntry& entry = CatalogueEntry(form);
  return RecordLayout{true, entry.ReadOnly ? 1 : entry.FirstTextRecord};
}

bool IsTextRecord(FormIndex form, int line) { return IsTextRecord(RecordLayoutOf(form), line); }

bool IsBlankDescription(const std::string& description) {
  return IsAllBlank(std::string_view(description).substr(0, 35));
}

std::string DataFileName(char drive, FormIndex form, const std::string& extension) {
  return std::string(1, drive) + ":M" + StemOf(form) + "." + extension;
}

std::string TemplateFileName(FormIndex form) {
  return std::string(1, RunOptions.DefaultDrive) + ":D" + StemOf(form) + ".T84";
}

SheetRecord SheetOfBytes(FormIndex form, const std::string& bytes) {
  SheetRecord sheet;
  LoadSheetRecords(form, bytes, sheet);
  return sheet;
}

void LoadRecordIntoLine(bool common, bool text, std::string_view record, FormLine& line) {
  if (text) {
    line.Description.assign(record);
    return;
  }
  line.Description.assign(record.substr(0, kDescriptionSize));
  line.Amount = DecodeNumber(record.substr(kDescriptionSize, 8));
  if (!common && IsAllBlank(line.Description)) line.Amount = 0;
}

void LoadSheetRecords(FormIndex form, const std::string& bytes, SheetRecord& sheet) {
  const bool common = form == kCommonFileSlot;
  const int held = LinesHeld(sheet);
  const RecordLayout layout = RecordLayoutOf(form);
  int stop = kMaxRecords + 1;
  for (int n = 1; n <= kMaxRecords; ++n) {
    const bool text = IsTextRecord(layout, n);
    // A whole record is read where it lies, into the strings the sheet
    // already has; a short one is padded first.
    const size_t start = static_cast<size_t>(n - 1) * kRecordSize;
    std::string padded;
    std::string_view record;
    if (start + kRecordSize <= bytes.size()) {
      record = std::string_view(bytes).substr(start, kRecordSize);
    } else {
      padded = RecordOf(bytes, n, text);
      record = padded;
    }
    if (n <= held) LoadRecordIntoLine(common, text, record, sheet.Lines[n]);
    if (IsEndRecord(record)) {
      stop = n;
      break;
    }
  }
  sheet.LineCount = std::min(stop - 1, held);
}

std::string BuildSheetRecords(FormIndex form, const SheetRecord& sheet, const std::string& old) {
  std::string bytes;
  BuildSheetRecordsInto(form, sheet, old, bytes);
  return bytes;
}

void BuildSheetRecordsInto(FormIndex form, const SheetRecord& sheet, const std::string& old, std::string& bytes) {
  bytes.clear();
  const int last = std::min(kMaxRecords, LinesHeld(sheet));
  const RecordLayout layout = RecordLayoutOf(form);
  bytes.reserve(std::max(old.size(), static_cast<size_t>(last) * kRecordSize));
  for (int n = 1; n <= last; ++n) {
    const FormLine& line = sheet.Lines[n];
    const size_t at = bytes.size();
    // Each record is put together where it lies in the file: a text record
    // blank padded to its whole size, a line record's description to the
    // amount, which follows it.
    const bool text = IsTextRecord(layout, n);
    const size_t width = static_cast<size_t>(text ? kRecordSize : kDescriptionSize);
    const std::string_view shown = std::string_view(line.Description).substr(0, width);
    bytes += shown;
    bytes.append(width - shown.size(), ' ');
    if (!text) bytes += EncodeNumber(line.Amount);
    if (IsEndRecord(std::string_view(bytes).substr(at))) break;
  }
  if (old.size() > bytes.size()) bytes.append(old, bytes.size());
}

std::string DataFileDamage(std::string_view bytes) {
  for (int n = 1; n <= kMaxRecords; ++n) {
    const size_t start = static_cast<size_t>(n - 1) * kRecordSize;
    if (start >= bytes.size()) break;
    if (IsEndRecord(bytes.substr(start, 3))) return "";
  }
  return "no END record";
}

std::string TemplateDamage(std::string_view bytes) {
  constexpr size_t kTemplateSize = static_cast<size_t>(kTemplateRecords) * kTemplateRecordSize;
  if (bytes.size() != kTemplateSize) {
    return std::to_string(bytes.size()) + " bytes instead of " + std::to_string(kTemplateRecords) + " records of " +
           std::to_string(kTemplateRecordSize) + " bytes";
  }
  constexpr int kKnownFlags = AmountChangeable | DescriptionChangeable | TextOnly | BlankAfter | ShortDescription;
  bool anyFlag = false;
  for (int n = 1; n <= kTemplateRecords; ++n) {
    const int16_t word = DecodeWord(bytes.substr(static_cast<size_t>(n - 1) * kTemplateRecordSize, 2));
    if ((word & ~kKnownFlags) != 0) return "line " + std::to_string(n) + " has flags that no line can have";
    anyFlag = anyFlag || word != 0;
  }
  return anyFlag ? "" : "no line has a flag";
}

LineFlagWords TemplateFlagsOf(const std::string& bytes) {
  LineFlagWords flags{};
  for (int n = 1; n <= kTemplateRecords; ++n) {
    const size_t start = static_cast<size_t>(n - 1) * kTemplateRecordSize;
    std::string record = start < bytes.size() ? bytes.substr(start, kTemplateRecordSize) : std::string();
    record.resize(kTemplateRecordSize, '\0');
    flags[static_cast<size_t>(n)] = DecodeWord(record);
  }
  return flags;
}

void LoadTemplateRecords(const std::string& bytes) {
  const LineFlagWords flags = TemplateFlagsOf(bytes);
  for (int n = 1; n <= kTemplateRecords; ++n) Flags[n] = flags[static_cast<size_t>(n)];
}

void ReadTemplate(bool report, bool recordStem) {
  const FormIndex form = Shell.CurrentForm;
  const std::string name = TemplateFileName(form);
  const std::optional<std::string> bytes = ReadFileIfExists(name, report);
  if (!bytes && report && RunOptions.EscPressed) throw GoToEndSequence();
  if (!bytes) return;

  LoadTemplateRecords(*bytes);
  if (recordStem) FilesInUse.FormFileStem = StemOf(form);
}

void LoadFormFile(FileAsRead read, const std::string& extension) {
  const FormIndex form = Shell.CurrentForm;
  const std::string& bytes = read.Bytes;
  const bool common = form == kCommonFileSlot;
  SheetRecord& sheet = common ? CommonFile : FormSheet;
  if (!common) {
    for (int n = 1; n <= kFormSheetLines - 1; ++n) sheet.Lines[n] = FormLine{};
  }
  LoadSheetRecords(form, bytes, sheet);

  if (common) {
    FilesInUse.CommonFileStem = StemOf(kCommonFileSlot);
    FilesInUse.CommonFileExtension = extension;
    FilesInUse.CommonFileRead = std::move(read);
  } else {
    FilesInUse.FormFileStem = StemOf(form);
    FilesInUse.FormFileExtension = extension;
    FilesInUse.FormFileRead = std::move(read);
  }
}

void ReadFormFile() {
  const FormIndex form = Shell.CurrentForm;
  if (!AskDriveAndExtension()) return;
  const std::string extension = FilesInUse.LastExtension;
  const std::string name = DataFileName(RunOptions.DataDrive, form, extension);
  if (!IsSafeExtension(extension)) {
    // Such a name is never opened; to the user it is a file that is not there.
    RunOptions.FileStatus = "NF";
    ReportMissingFile(name);
    return;
  }
  // The whole file is read before the sheet is touched, so a failing drive
  // leaves memory as it was. The stamp is taken first: a change while the
  // file is read then shows at the Write as a change since the Read.
  FileAsRead read;
  read.Drive = RunOptions.DataDrive;
  read.Name = NameOnDrive(name);
  read.Stamped = Drives().StampOf(read.Drive, read.Name, &read.Stamp);
  std::optional<std::string> bytes = ReadFileIfExists(name, true);
  if (!bytes) return;
  read.Bytes = std::move(*bytes);

  ScreenEndLine();
  ScreenNewLine();
  ScreenPrintAfter(30, "Reading " + name + " file");
  ScreenNewLine();

  LoadFormFile(std::move(read), extension);
  ReadTemplate(true, false);
}

int FirstLineBeginningWithEnd(const SheetRecord& sheet) {
  const int lastLine = std::min(sheet.LineCount, LinesHeld(sheet));
  for (int n = 1; n <= lastLine; ++n)
    if (IsEndRecord(sheet.Lines[n].Description)) return n;
  return 0;
}

void WriteFormFile() {
  const FormIndex form = Shell.CurrentForm;
  if (CatalogueEntry(form).ReadOnly) {
    ShowNotice("Read ONLY File");
    PressAnyKey();
    return;
  }
  // A line whose text begins with END would end the data file there: the
  // lines after it would be lost at the next Read. Such a sheet is not
  // written until the line is changed.
  const SheetRecord& written = form == kCommonFileSlot ? CommonFile : FormSheet;
  if (const int n = FirstLineBeginningWithEnd(written); n != 0) {
    ShowNotice("Line " + std::to_string(n) + " begins with END - change it before Write");
    PressAnyKey();
    return;
  }
  if (!AskDriveAndExtension()) return;
  const std::string extension = FilesInUse.LastExtension;
  if (!IsSafeExtension(extension)) throw RunError(errors::kBadFileName, kLocationWriteBadName);
  const std::string name = DataFileName(RunOptions.DataDrive, form, extension);
  const bool readable = CheckFileExists(name, false);
  // Any entry of the name is the user's: one that cannot be read as a file
  // (a directory, a link to nothing, a named pipe) is not replaced without
  // the questions asked for a file.
  const bool exists = readable || Drives().EntryExists(RunOptions.DataDrive, NameOnDrive(name));

  if (exists) {
    if (!ConfirmReplace()) return;
  } else {
    ScreenEndLine();
    ScreenNewLine();
    ScreenPrintAfter(30, "NEW FILE WILL BE CREATED");
    ScreenNewLine();
  }
  // The drive is held from the look at the file on it to the write, so
  // that no other writer comes between; it is not held while a question
  // waits for the user.
  const char drive = RunOptions.DataDrive;
  const std::string onDrive = NameOnDrive(name);
  FileAsRead& asRead = form == kCommonFileSlot ? FilesInUse.CommonFileRead : FilesInUse.FormFileRead;
  const bool overRead = asRead.Drive == drive && UpperCase(asRead.Name) == UpperCase(onDrive);
  for (bool changeConfirmed = false;;) {
    {
      const DriveLock hold(Drives(), drive);
      FileAsRead now;
      const bool there = Drives().Exists(drive, onDrive);
      if (there) {
        now.Stamped = Drives().StampOf(drive, onDrive, &now.Stamp);
        now.Bytes = Drives().ReadFile(drive, onDrive);
      }
      if (changeConfirmed || !overRead || !ChangedSinceRead(asRead, there, now)) {
        ScreenEndLine();
        ScreenNewLine();
        ScreenPrintAfter(30, "Writing " + name + " file");
        ScreenNewLine();
        // The old file's records after the last one written are kept. The
        // new contents replace the old file in one step: a failed write
        // leaves it as it was.
        const std::string bytes = BuildSheetRecords(form, written, now.Bytes);
        Drives().WriteFile(drive, onDrive, bytes);
        // What is on the drive now is this Write's.
        if (overRead) {
          asRead.Bytes = bytes;
          asRead.Stamped = Drives().StampOf(drive, onDrive, &asRead.Stamp);
        }
        return;
      }
    }
    if (!ConfirmReplaceChanged(StoredFileName(onDrive))) return;
    changeConfirmed = true;
  }
}

}  // namespace qb
