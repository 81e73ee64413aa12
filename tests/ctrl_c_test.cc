// Ctrl+C through the whole program on the headless console: it asks the end
// questions wherever it is typed, and typed at them it ends the program at
// once with the status of an interrupt.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "platform/devices.h"
#include "shell/program.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

TEST(CtrlC, AsksTheEndQuestionsThenEnds) {
  const struct {
    const char* Name;
    std::string Keys;
    int Status;
    const char* Question;  // the end question shown, or empty
  } cases[] = {
      {"at the start-up notice, with nothing read", "{C-c}", 130, ""},
      {"at the menu, twice", std::string(kToProcessMenu) + "{C-c}{C-c}", 130, "Did you write the Common File"},
      {"at the menu, declined, then X", std::string(kToProcessMenu) + "{C-c}{Enter}xy", 0,
       "Did you write the Common File"},
      {"in a field of a Read", std::string(kToProcessMenu) + "my1{C-c}{C-c}", 130, "Did you write the Form 1040"},
      {"at the second end question", std::string(kToProcessMenu) + "my1{Enter}{Enter}xy{C-c}", 130,
       "Did you write the Common File"},
      {"while a listing flows", std::string(kToProcessMenu) + "pd{Enter}~{C-c}{C-c}", 130,
       "Did you write the Common File"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramHarness h;
    h.Type(c.Keys);
    int status = -1;
    try {
      status = RunProgram();
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << h.ScreenText();
    }
    EXPECT_EQ(status, c.Status);
    if (*c.Question != '\0') {
      EXPECT_TRUE(h.Saw(c.Question)) << h.ScreenText();
    }
    EXPECT_EQ(h.Saw("END QUILLBOX PROGRAM"), c.Status == 0);
  }
}

}  // namespace
}  // namespace qb
