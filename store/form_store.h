// The form sheet and the Common File in memory, the line flags of the
// template read last, the files in use, and the Read and Write commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/state.h"
#include "platform/disk.h"
#include "store/number_layout.h"

namespace qb {

constexpr int kFormSheetLines = 141;
constexpr int kCommonFileLines = 51;
constexpr int kMaxRecords = 150;
constexpr int kRecordSize = 67;
constexpr int kDescriptionSize = 59;
constexpr int kTemplateRecords = 141;
constexpr int kTemplateRecordSize = 2;

struct FormLine {
  std::string Description;
  double Amount = 0;
};

struct SheetRecord {
  // Lines 1 to Capacity; line 0 is not used.
  std::array<FormLine, kFormSheetLines + 1> Lines;
  int LineCount = 0;
  int Capacity = kFormSheetLines;
};
extern SheetRecord& FormSheet;
extern SheetRecord& CommonFile;

// Line n of the form sheet and its amount, as the forms' calculations and
// screens name them (n from 0 to 141).
inline FormLine& SheetLine(int n) { return FormSheet.Lines[n]; }
inline double& LineAmount(int n) { return FormSheet.Lines[n].Amount; }

// LineFlags bits.
constexpr int16_t AmountChangeable = 1;
constexpr int16_t DescriptionChangeable = 2;
constexpr int16_t TextOnly = 4;
constexpr int16_t BlankAfter = 8;
constexpr int16_t ShortDescription = 16;

// The LineFlags words of lines 1 to 141 from the template read last.
extern std::array<int16_t, kFormSheetLines + 1>& Flags;

// A data file as a Read found it, so that a Write over it can tell whether
// the file changed on the drive since.
struct FileAsRead {
  char Drive = 0;
  // As on the drive ("MTX1040.M84"); empty before a Read.
  std::string Name;
  bool Stamped = false;
  FileStamp Stamp;
  std::string Bytes;
};

struct FilesInUseRecord {
  std::string FormFileStem = "********";
  std::string FormFileExtension = "***";
  std::string CommonFileStem = "********";
  std::string CommonFileExtension = "***";
  std::string LastExtension;
  // The files the form sheet and the Common File were last read from.
  FileAsRead FormFileRead;
  FileAsRead CommonFileRead;
};
extern FilesInUseRecord& FilesInUse;

// The sheet the current form's lines live in: the Common File for slot 21.
SheetRecord& CurrentSheet();
// "B", "D", "A" or "N" from the line's flags.
char LineLetter(int line);
// The record layout of a form's data file, from its catalogue entry (the
// Common File has no text records).
RecordLayout RecordLayoutOf(FormIndex form);
// Whether record n of a form's data file is a text record.
bool IsTextRecord(FormIndex form, int line);
// A line record: the description blank padded or cut to 59 bytes, then the
// amount in the 8-byte number layout (raises Overflow like EncodeNumber).
std::string LineRecordBytes(std::string_view description, double amount);
// A text record: the text blank padded or cut to 67 bytes.
std::string TextRecordBytes(std::string_view text);
// Whether a record's first three bytes are "END".
bool IsEndRecord(std::string_view record);
// The first line of the sheet whose text begins with END, 0 for none: such
// a line would end the data file there and lose the lines after it at the
// next Read, so no writer writes the sheet while it holds one.
int FirstLineBeginningWithEnd(const SheetRecord& sheet);
// (The record builders live with the number layout, so that the generator
// of the supplied files uses the same layouts.)
// Whether the first 35 characters of a description are blank.
bool IsBlankDescription(const std::string& description);
// A line after the first whose description is blank holds no amount: the
// listing shows it empty and clears its amount.
inline bool HoldsNoAmount(const SheetRecord& sheet, int line) {
  return line != 1 && IsBlankDescription(sheet.Lines[line].Description);
}

// Whether a typed extension can be part of a file name on an old diskette:
// one to three letters, digits or ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool IsSafeExtension(const std::string& extension);
// Names with drive prefix, stems kept with their padding blanks.
std::string DataFileName(char drive, FormIndex form, const std::string& extension);
std::string TemplateFileName(FormIndex form);

// An empty sheet that holds the given number of lines.
SheetRecord EmptySheet(int capacity);

// Empty sheets with their capacities (141 lines for a form, 51 for the
// Common File), flags 0 and the files in use shown as not read.
void ResetFormStore();

void ReadFormFile();
// The part of a Read after its questions: the current form's data file, read
// whole as bytes, into its sheet, and the file recorded as in use (as read,
// for the Write's check of a change on the drive) with the extension. The
// template is not read.
void LoadFormFile(FileAsRead read, const std::string& extension);
void WriteFormFile();
// Loads the current form's template into Flags. report: whether a missing
// template is reported; recordStem: also record the current form's stem as
// the form file stem in use. Raises GoToEndSequence when the report of a
// missing template was left with Esc.
void ReadTemplate(bool report, bool recordStem);

// The LineFlags words of lines 1 to 141 of a template's bytes: a short
// template leaves the flags of the lines it lacks 0.
using LineFlagWords = std::array<int16_t, kFormSheetLines + 1>;
LineFlagWords TemplateFlagsOf(const std::string& bytes);
// Puts a template's bytes into Flags as a template load does.
void LoadTemplateRecords(const std::string& bytes);
// The damage tests of the commands for scripts. A data file is whole when
// an END record begins one of its first 150 records, as in every data file
// the program supplies or writes. A template is whole when it holds its 141
// records and nothing else, each a word of the known flag bits, and at
// least one line has a flag. Each returns the damage in words, or empty.
std::string DataFileDamage(std::string_view bytes);
std::string TemplateDamage(std::string_view bytes);
// Reads one whole record into its line as a Read does: a text record into
// the description whole, a line record's description and amount (no
// amount in a form's line without a description).
void LoadRecordIntoLine(bool common, bool text, std::string_view record, FormLine& line);
// Parses a data file's bytes into a sheet as a Read does (no clearing).
void LoadSheetRecords(FormIndex form, const std::string& bytes, SheetRecord& sheet);
// A fresh sheet of a data file's bytes.
SheetRecord SheetOfBytes(FormIndex form, const std::string& bytes);
// The bytes a Write makes of a sheet, keeping the old file's records after
// the last one written.
std::string BuildSheetRecords(FormIndex form, const SheetRecord& sheet, const std::string& old);
// The same into a string whose storage is reused.
void BuildSheetRecordsInto(FormIndex form, const SheetRecord& sheet, const std::string& old, std::string& bytes);

}  // namespace qb
