// A Schedule W of a chosen length on drive A, for the tests of listings
// long enough to page and scroll.
#pragma once

#include <string>

#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb::testing {

// The title record of that Schedule W.
inline const std::string kScheduleWTitle = [] {
  std::string t = "SCHEDULE W         Deduction for a Married Couple";
  t.resize(54, ' ');
  return t + "OMB 1545-0074";
}();

// Schedule W's data file MTXSCHW.M84 and template DTXSCHW.T84 on drive A:
// the title, lineCount - 1 amount lines and the END record.
inline void WriteScheduleW(ProgramHarness& h, int lineCount) {
  std::string data = TextRecordBytes(kScheduleWTitle);
  std::string flags = EncodeWord(0);
  for (int i = 2; i <= lineCount; ++i) {
    data += LineRecordBytes(Desc("    Line " + std::to_string(i)), i);
    flags += EncodeWord(AmountChangeable);
  }
  data += LineRecordBytes(Desc("END"), 0);
  while (flags.size() < 2 * 141) flags += EncodeWord(0);
  h.WriteDriveFile('A', "MTXSCHW.M84", data);
  h.WriteDriveFile('A', "DTXSCHW.T84", flags);
}

// From the Process menu of the Common File to Schedule W read from drive A.
constexpr const char* kToScheduleW =
    "my"
    "w"
    "{Enter}{Enter}";

}  // namespace qb::testing
