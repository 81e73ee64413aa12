// The Write command over a data file that another program changed on the
// drive since the Read (its bytes, its size or only its time): Write asks
// before replacing it, "N" keeps the other program's file, and a file that
// is as it was read, or as this program last wrote it, is written without
// the question.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/headless_console.h"
#include "shell/program.h"
#include "shell/run_state.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

constexpr const char* kQuestion = "MTXCOMN.M84 has changed on the drive since it was read. Replace it? y/N";
// W of the Common File to drive A with extension M84, both replace
// questions answered Y.
const std::string kWriteOverTheRead = "w{Enter}{Enter}yy";

// What another program does to the Common File after the Read.
enum class Change { None, Bytes, Size, Time };

void ChangeOnTheDrive(ProgramHarness& h, Change change) {
  const std::string path = h.DrivePath('A') + "/MTXCOMN.M84";
  struct stat read;
  ASSERT_EQ(stat(path.c_str(), &read), 0);
  std::string bytes = h.ReadDriveFile('A', "MTXCOMN.M84");
  if (change == Change::Bytes) bytes[0] = bytes[0] == 'X' ? 'Y' : 'X';
  if (change == Change::Size) bytes += "more";
  if (change == Change::None) return;
  h.WriteDriveFile('A', "MTXCOMN.M84", bytes);
  // Bytes changed within the same size and time are told by the bytes.
  timespec times[2] = {read.st_atim, read.st_mtim};
  if (change == Change::Time) times[1].tv_sec -= 60;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The keys typed on a console that does something on the drive when the
// program is about to read the first of the later keys.
class ChangingConsole : public HeadlessConsole {
 public:
  ChangingConsole(const std::string& before, const std::string& after, std::function<void()> change)
      : change_(std::move(change)) {
    Type(before);
    Type(after);
    HeadlessConsole probe;
    probe.Type(after);
    after_ = probe.KeysLeft();
  }
  Key ReadKey() override {
    if (change_ && KeysLeft() == after_) std::exchange(change_, nullptr)();
    return HeadlessConsole::ReadKey();
  }

 private:
  std::function<void()> change_;
  size_t after_ = 0;
};

// Runs the program on the harness's drives: the Read of the Common File,
// the change, then the keys after.
void RunWithChange(ProgramHarness& h, ChangingConsole& console) {
  const RunScope run(DeviceSet{&console, &h.Disk, &h.Printer});
  try {
    RunProgram();
  } catch (const ScriptExhausted&) {
  }
}

bool Saw(const HeadlessConsole& console, const std::string& text) {
  for (const std::string& row : console.Transcript())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

TEST(WriteOverAChangedFile, AsksBeforeReplacingWhatAnotherProgramChanged) {
  struct Case {
    const char* Name;
    Change What;
    const char* Answer;
    bool Asked;
    bool Written;
  };
  const Case cases[] = {
      {"unchanged", Change::None, "", false, true},
      {"other bytes, answered N", Change::Bytes, "n", true, false},
      {"other bytes, answered Enter", Change::Bytes, "{Enter}", true, false},
      {"another size, answered N", Change::Size, "n", true, false},
      {"another time, answered Y", Change::Time, "y", true, true},
      {"other bytes, answered Y", Change::Bytes, "y", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ProgramHarness h;
    const std::string asRead = h.ReadDriveFile('A', "MTXCOMN.M84");
    std::string changed;
    ChangingConsole console(kToProcessMenu, kWriteOverTheRead + c.Answer, [&] {
      ChangeOnTheDrive(h, c.What);
      changed = h.ReadDriveFile('A', "MTXCOMN.M84");
    });
    RunWithChange(h, console);
    EXPECT_EQ(Saw(console, kQuestion), c.Asked);
    EXPECT_EQ(Saw(console, "Writing A:MTXCOMN .M84 file"), c.Written);
    // The sheet holds what was read: a Write puts it back.
    EXPECT_EQ(h.ReadDriveFile('A', "MTXCOMN.M84"), c.Written ? asRead : changed);
    EXPECT_EQ(console.Display().RowTrimmed(1), std::string(35, ' ') + "PROCESS MENU");
  }
}

TEST(WriteOverAChangedFile, TheProgramsOwnWriteIsNoChange) {
  ProgramHarness h;
  // A second Write finds the file as the first left it: no question, back
  // at the menu when the keys run out.
  ChangingConsole console(kToProcessMenu, kWriteOverTheRead + "y" + kWriteOverTheRead,
                          [&h] { ChangeOnTheDrive(h, Change::Bytes); });
  RunWithChange(h, console);
  ASSERT_TRUE(Saw(console, kQuestion));
  EXPECT_EQ(console.Display().RowTrimmed(1), std::string(35, ' ') + "PROCESS MENU") << console.ScreenText();
  EXPECT_EQ(console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace qb
