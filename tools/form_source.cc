// Form sources: one readable line per record of a form's first data file and
// template, compiled into the data file M<stem>.M84 and the template
// D<stem>.T84.
//
//   # a comment; blank lines are ignored
//   form TXCOMN 21
//   # record  flags  amount   |description|
//        1    DA     1        |                                  |
//       10    A      0        |Adjusted gross income             |
//       51    -      0        |END                               |
//
// The "form" line names the file stem and the catalogue slot. Record 1 (the
// title) is a text record (67 characters, no amount: write "-" as the
// amount), the others line records (59 characters and an amount); the
// Common File's slot has no text records, and a line "text-records N"
// after the form line makes every record from N on a text record.
// Flags are letters: A amount changeable, D description changeable, T text
// only, B blank line after, S short description; "-" for none. The
// description stands between the first and the last "|" of the line, blanks
// kept, and is blank padded to its record. Records must come in ascending
// order; records left out are blank with flags 0. The first record whose
// description begins with "END" ends the file and must be the last one.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tools/generator.h"

namespace qb::gen {

namespace {

constexpr int kMaxSlot = 30;
constexpr int kMaxStem = 7;
// Whole cents of the largest amount the program accepts as typed.
constexpr int64_t kMaxAmountCents = 99'999'999;

struct SourceRecord {
  int Number = 0;
  int16_t Flags = 0;
  double Amount = 0;
  std::string Description;
};

std::string Where(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool IsStemChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string("!#$%&'()-@^_`{}~").find(c) != std::string::npos;
}

bool ParseWhole(const std::string& text, int* out) {
  if (text.empty() || text.size() > 4) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *out = value;
  return true;
}

bool ParseFlags(const std::string& text, int16_t* out) {
  if (text == "-") {
    *out = 0;
    return true;
  }
  int16_t flags = 0;
  for (char c : text) {
    int16_t bit = 0;
    switch (c) {
      case 'A':
        bit = AmountChangeable;
        break;
      case 'D':
        bit = DescriptionChangeable;
        break;
      case 'T':
        bit = TextOnly;
        break;
      case 'B':
        bit = BlankAfter;
        break;
      case 'S':
        bit = ShortDescription;
        break;
      default:
        return false;
    }
    if ((flags & bit) != 0) return false;
    flags = static_cast<int16_t>(flags | bit);
  }
  *out = flags;
  return !text.empty();
}

// "-12", "0", "1234.5", "999999.99": whole cents, at most the typed limit.
bool ParseAmount(const std::string& text, double* out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t cents = 0;
  int digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    if (digits >= 6) return false;
    cents = cents * 10 + (text[i] - '0');
  }
  if (digits == 0) return false;
  cents *= 100;
  if (i < text.size()) {
    if (text[i] != '.') return false;
    ++i;
    int decimals = 0;
    int64_t fraction = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++decimals)
      fraction = fraction * 10 + (text[i] - '0');
    if (decimals < 1 || decimals > 2 || i != text.size()) return false;
    cents += decimals == 1 ? fraction * 10 : fraction;
  }
  if (cents > kMaxAmountCents) return false;
  // The nearest double to the decimal amount, as the program's own entry
  // gives it.
  *out = static_cast<double>(negative ? -cents : cents) / 100;
  return true;
}

}  // namespace

bool CompileFormSource(const std::string& path, const std::string& text, std::vector<GeneratedFile>* out,
                       std::string* error) {
  std::string stem;
  int slot = 0;
  int capacity = 0;
  RecordLayout layout;
  std::vector<SourceRecord> records;
  bool ended = false;

  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string where = Where(path, lineNumber);
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    const size_t bar = raw.find('|');
    std::vector<std::string> words = Words(raw.substr(0, bar));

    if (!words.empty() && words[0] == "form") {
      if (slot != 0) {
        *error = where + "a second form line";
        return false;
      }
      if (words.size() != 3 || bar != std::string::npos) {
        *error = where + "the form line is \"form STEM SLOT\"";
        return false;
      }
      stem = words[1];
      bool stemOk = !stem.empty() && stem.size() <= kMaxStem;
      for (char c : stem) stemOk = stemOk && IsStemChar(c);
      if (!stemOk) {
        *error = where + "bad file stem \"" + stem + "\" (1 to 7 capitals, digits or file name signs)";
        return false;
      }
      if (!ParseWhole(words[2], &slot) || slot < 1 || slot > kMaxSlot) {
        *error = where + "bad slot \"" + words[2] + "\" (1 to 30)";
        slot = 0;
        return false;
      }
      capacity = slot == kCommonFileSlot ? kCommonFileLines : kFormSheetLines;
      layout.TitleIsText = slot != kCommonFileSlot;
      continue;
    }

    if (!words.empty() && words[0] == "text-records") {
      if (slot == 0 || !records.empty() || bar != std::string::npos || words.size() != 2 ||
          !ParseWhole(words[1], &layout.FirstTextRecord) || layout.FirstTextRecord < 1 ||
          layout.FirstTextRecord > capacity) {
        *error = where + "the text-records line is \"text-records N\" after the form line, before the records";
        return false;
      }
      continue;
    }

    if (slot == 0) {
      *error = where + "a record before the form line";
      return false;
    }
    if (ended) {
      *error = where + "a record after the END record";
      return false;
    }
    if (words.size() != 3 || bar == std::string::npos) {
      *error = where + "a record is \"NUMBER FLAGS AMOUNT |description|\"";
      return false;
    }
    const size_t closing = raw.rfind('|');
    if (closing == bar) {
      *error = where + "the description is not closed with \"|\"";
      return false;
    }
    if (raw.find_first_not_of(" \t", closing + 1) != std::string::npos) {
      *error = where + "text after the closing \"|\"";
      return false;
    }

    SourceRecord record;
    if (!ParseWhole(words[0], &record.Number) || record.Number < 1) {
      *error = where + "bad record number \"" + words[0] + "\"";
      return false;
    }
    if (record.Number > capacity) {
      *error = where + "record " + std::to_string(record.Number) + " is beyond the " + std::to_string(capacity) +
               " lines of the sheet";
      return false;
    }
    if (!records.empty() && record.Number == records.back().Number) {
      *error = where + "record " + std::to_string(record.Number) + " is given twice";
      return false;
    }
    if (!records.empty() && record.Number < records.back().Number) {
      *error = where + "record " + std::to_string(record.Number) + " is out of order (after record " +
               std::to_string(records.back().Number) + ")";
      return false;
    }
    if (!ParseFlags(words[1], &record.Flags)) {
      *error = where + "unknown flags \"" + words[1] + "\" (letters A D T B S, or -)";
      return false;
    }
    const bool textRecord = IsTextRecord(layout, record.Number);
    if (textRecord) {
      if (words[2] != "-") {
        *error = where + "record " + std::to_string(record.Number) + " is a text record and has no amount (write -)";
        return false;
      }
    } else if (!ParseAmount(words[2], &record.Amount)) {
      *error = where + "bad amount \"" + words[2] + "\" (digits, up to 2 decimals, at most 999999.99)";
      return false;
    }

    record.Description = raw.substr(bar + 1, closing - bar - 1);
    for (char c : record.Description) {
      if (c < ' ' || c > '~') {
        *error = where + "the description holds a character that is not printable ASCII";
        return false;
      }
    }
    const size_t room = textRecord ? kRecordSize : kDescriptionSize;
    if (record.Description.size() > room) {
      *error = where + "the description has " + std::to_string(record.Description.size()) + " characters; record " +
               std::to_string(record.Number) + " holds " + std::to_string(room);
      return false;
    }
    ended = IsEndRecord(record.Description);
    records.push_back(record);
  }

  if (slot == 0) {
    *error = Where(path, lineNumber) + "no form line";
    return false;
  }
  if (!ended) {
    *error = Where(path, lineNumber) + "no END record";
    return false;
  }

  std::string data;
  std::vector<int16_t> flags(kTemplateRecords + 1, 0);
  size_t next = 0;
  for (int n = 1; n <= records.back().Number; ++n) {
    SourceRecord record;
    if (records[next].Number == n) record = records[next++];
    data += IsTextRecord(layout, n) ? TextRecordBytes(record.Description)
                                    : LineRecordBytes(record.Description, record.Amount);
    if (n <= kTemplateRecords) flags[n] = record.Flags;
  }
  std::string templateBytes;
  for (int n = 1; n <= kTemplateRecords; ++n) templateBytes += EncodeWord(flags[n]);

  out->push_back({"M" + stem + ".M84", data});
  out->push_back({"D" + stem + ".T84", templateBytes});
  return true;
}

}  // namespace qb::gen
