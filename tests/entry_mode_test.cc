// The two entry modes through the whole program: an amount typed over an
// amount, a line index typed over the offered one, and the 1984 editor
// unchanged when replace mode is not chosen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/state.h"
#include "editor/line_change.h"
#include "store/form_store.h"
#include "tests/entry_mode_scope.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::EntryModeScope;
using testing::kToProcessMenu;
using testing::ProgramHarness;

struct ModeCase {
  const char* name;
  EntryMode mode;
  double line33;     // 19100 typed over the offered 19,100.00
  int lineIndex;     // 5 typed over the offered 34
  bool refusedLine;  // line 54 cannot be changed
  // The key that answers "Press any key to continue" after a full amount
  // field and Enter: the Enter itself when the field ended by itself.
  uint8_t keyAfterFullField;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class EntryModeProgram : public ::testing::TestWithParam<ModeCase> {};

TEST_P(EntryModeProgram, TypingOverOfferedAmountAndLineIndex) {
  const ModeCase& c = GetParam();
  EntryModeScope mode(c.mode);
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "my1{Enter}{Enter}"
      "c"
      "33{Enter}"
      "19100{S-Enter}"
      "x"
      "33{Enter}"
      "19100{Enter}"
      "x"
      "5{Enter}"
      "{Esc}"
      "{Esc}"
      "xyy");
  ASSERT_TRUE(h.Run());
  EXPECT_DOUBLE_EQ(FormSheet.Lines[33].Amount, c.line33);
  EXPECT_EQ(LineChange.LineIndex, c.lineIndex);
  EXPECT_EQ(h.Saw("N LINE - CAN NOT BE CHANGED"), c.refusedLine);
  EXPECT_EQ(h.Saw("Check [Box]? Yes or No"), !c.refusedLine);
}

// Replace mode: a field typed to its last cell waits for Enter, so the
// Enter typed after it does not answer the next question.
TEST_P(EntryModeProgram, FullAmountField) {
  const ModeCase& c = GetParam();
  EntryModeScope mode(c.mode);
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(
      "my1{Enter}{Enter}"
      "c"
      "33{Enter}"
      "999999.99"
      "{Enter}"
      "x"
      "{Esc}"
      "xyy");
  ASSERT_TRUE(h.Run());
  EXPECT_DOUBLE_EQ(FormSheet.Lines[33].Amount, 999999.99);
  EXPECT_EQ(RunOptions.LastKey, c.keyAfterFullField);
}

INSTANTIATE_TEST_SUITE_P(Modes, EntryModeProgram,
                         ::testing::Values(ModeCase{"Classic", EntryMode::Classic, 191000, 54, true, '\r'},
                                           ModeCase{"Replace", EntryMode::Replace, 19100, 5, false, 'x'}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qb
