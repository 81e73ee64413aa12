// Whole-program test fixture of a schedule: the harness with the Common File on
// drive A prepared for the schedule, and helpers for keys and the printout.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/amount.h"
#include "core/fixed_text.h"
#include "store/form_store.h"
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

  // From the schedule's Process menu: writes the form to drive B, reads
  // drive A's copy over it and then drive B's back, and runs the program.
  // Checks the messages of both, that the file holds the lines and its END
  // record, and that the Read brought every line back.
  void WriteToDriveBAndReadBack(const std::string& stem, int lines) {
    Type("wb{Enter}");
    Type("ra{Enter}");
    Type("rb{Enter}");
    Run();
    const std::string shown = "B:M" + FixedWidth(stem, 7) + ".M84 file";
    EXPECT_TRUE(Saw("Writing " + shown));
    EXPECT_TRUE(Saw("Reading " + shown));
    const std::string bytes = Harness.ReadDriveFile('B', "M" + stem + ".M84");
    ASSERT_EQ(bytes.size(), static_cast<size_t>((lines + 1) * kRecordSize));
    EXPECT_EQ(bytes.substr(static_cast<size_t>(lines * kRecordSize), 3), "END");
    EXPECT_EQ(FormSheet.LineCount, lines);
  }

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
