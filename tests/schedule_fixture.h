// Whole-program test fixture of a schedule: the harness with the Common File on
// drive A prepared for the schedule, and helpers for keys and the printout.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/amount.h"
#include "core/fixed_text.h"
#include "store/number_layout.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"

namespace qb {

class ScheduleProgram : public ::testing::Test {
 protected:
  static constexpr int kRecordSize = 67;
  static constexpr int kAmountOffset = 59;

  // The taxpayer's name line of the Common File (names, then the social
  // security number from character 42).
  static std::string NameLine() { return FixedWidth("JOHN Q AND MARY R PUBLIC", 41) + "123-45-6789"; }

  void SetUp() override { SetCommonRecord(1, NameLine(), 1); }

  // Replaces record n of the Common File on drive A before the run.
  void SetCommonRecord(int n, const std::string& description, double amount) {
    std::string bytes = Harness.ReadDriveFile('A', "MTXCOMN.M84");
    ASSERT_GE(bytes.size(), static_cast<size_t>(n * kRecordSize));
    bytes.replace((n - 1) * kRecordSize, kRecordSize, testing::Desc(description) + EncodeNumber(amount));
    Harness.WriteDriveFile('A', "MTXCOMN.M84", bytes);
  }
  // Replaces only the amount of record n of the Common File on drive A.
  void SetCommonAmount(int n, double amount) {
    std::string bytes = Harness.ReadDriveFile('A', "MTXCOMN.M84");
    ASSERT_GE(bytes.size(), static_cast<size_t>(n * kRecordSize));
    bytes.replace((n - 1) * kRecordSize + kAmountOffset, 8, EncodeNumber(amount));
    Harness.WriteDriveFile('A', "MTXCOMN.M84", bytes);
  }

  // From the start to the Process menu of the schedule of the menu key,
  // read from drive A with extension M84.
  void StartWith(const std::string& menuKey) {
    Type(testing::kToProcessMenu);
    Type("my" + menuKey + "{Enter}{Enter}");
  }

  void Type(const std::string& keys) { Harness.Type(keys); }
  void Run() { Harness.Run(); }

  std::vector<std::string> PrintedLines() const { return testing::SplitLines(Harness.Printer.Text()); }
  bool Printed(const std::string& text) const { return Harness.Printer.Text().find(text) != std::string::npos; }
  bool Saw(const std::string& text) const { return Harness.Saw(text); }

  // A listed line: the label, the 59-character description and the amount.
  static std::string Listed(const std::string& label, const std::string& text, double amount) {
    return label + testing::Desc(text) + MaskAmount(amount) + " ";
  }
  // The same line as a screen row keeps it, without its trailing blanks.
  static std::string Shown(const std::string& label, const std::string& text, double amount) {
    std::string row = Listed(label, text, amount);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }

  testing::ProgramHarness Harness;
};

}  // namespace qb
