// Damaged files through the whole program: every reader (data file,
// template, tax table, help file) given a truncated, oversized, garbage or
// empty file, or a directory, a dangling link or a named pipe in the file's
// place; and writes whose last step, the rename over the old file, fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "core/state.h"
#include "shell/program.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "tests/drive_snapshot.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ChangedEntries;
using testing::kToProcessMenu;
using testing::ProgramHarness;
using testing::SnapshotDrives;

enum class Damage { Truncated, Oversized, PastReadLimit, Garbage, Empty, Directory, DanglingLink, NamedPipe };
constexpr std::array<Damage, 8> kDamages = {Damage::Truncated,    Damage::Oversized, Damage::PastReadLimit,
                                            Damage::Garbage,      Damage::Empty,     Damage::Directory,
                                            Damage::DanglingLink, Damage::NamedPipe};

const char* DamageName(Damage d) {
  switch (d) {
    case Damage::Truncated:
      return "Truncated";
    case Damage::Oversized:
      return "Oversized";
    case Damage::PastReadLimit:
      return "PastReadLimit";
    case Damage::Garbage:
      return "Garbage";
    case Damage::Empty:
      return "Empty";
    case Damage::Directory:
      return "Directory";
    case Damage::DanglingLink:
      return "DanglingLink";
    case Damage::NamedPipe:
      return "NamedPipe";
  }
  return "";
}
void PrintTo(Damage d, std::ostream* os) { *os << DamageName(d); }

// Puts the damaged form of a good file in its place on drive A.
void DamageFile(ProgramHarness& h, const std::string& name, Damage damage) {
  const std::string path = h.DrivePath('A') + "/" + name;
  const std::string good = h.ReadDriveFile('A', name);
  fs::remove_all(path);
  switch (damage) {
    case Damage::Truncated:  // a third of it, cut inside a record or line
      h.WriteDriveFile('A', name, good.substr(0, good.size() / 3 + 1));
      break;
    case Damage::Oversized: {  // far longer than any file of the program
      std::string bytes;
      while (bytes.size() < 200000) bytes += good;
      h.WriteDriveFile('A', name, bytes);
      break;
    }
    case Damage::PastReadLimit:
      h.WriteDriveFile('A', name, std::string(3u << 20, 'x'));
      break;
    case Damage::Garbage: {  // bytes of every value but the line end
      std::mt19937 rng(static_cast<unsigned>(good.size()));
      std::string bytes(good.size(), '\0');
      for (char& c : bytes) {
        c = static_cast<char>(rng() % 256);
        if (c == '\n') c = '\r';
      }
      h.WriteDriveFile('A', name, bytes);
      break;
    }
    case Damage::Empty:
      h.WriteDriveFile('A', name, "");
      break;
    case Damage::Directory:
      fs::create_directory(path);
      h.WriteDriveFile('A', name + "/INSIDE.TXT", good);
      break;
    case Damage::DanglingLink:
      fs::create_symlink(h.Home + "/nowhere/" + name, path);
      break;
    case Damage::NamedPipe:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
  }
}

// What the rules say of a damaged file: it is taken (read as far as it
// goes), reported missing, reported damaged, or the error trap.
enum class Outcome { Taken, NoFile, Damaged, OutOfMemory, InputPastEnd };

struct Reader {
  const char* Name;
  // The outcome for each kind of damage, in the order of kDamages.
  std::array<Outcome, kDamages.size()> Expected;
};

constexpr Outcome T = Outcome::Taken, N = Outcome::NoFile, D = Outcome::Damaged, M = Outcome::OutOfMemory,
                  E = Outcome::InputPastEnd;
//                                         Trunc Over Limit Garb Empty Dir Link Pipe
const Reader kDataFile{"data file", {T, T, M, T, T, N, N, N}};
const Reader kTemplate{"template", {T, T, M, T, T, N, N, N}};
const Reader kTaxTable{"tax table", {D, D, D, D, D, N, N, N}};
const Reader kHelpAtStart{"help file at start", {E, T, M, E, E, N, N, N}};
const Reader kHelpFromMenu{"help file from the menu", {E, T, M, E, E, N, N, N}};

std::string StemOf(FormIndex slot) {
  std::string stem = CatalogueEntry(slot).FileStem;
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  return stem;
}

// The slots of the catalogue that hold a form.
std::vector<FormIndex> FormSlots() {
  ResetRunState();
  std::vector<FormIndex> slots;
  for (FormIndex slot = 1; slot <= kFormSlots; ++slot)
    if (!StemOf(slot).empty()) slots.push_back(slot);
  return slots;
}

// A good data file and template on drive A for every form that has none
// supplied.
void GiveEveryFormItsFiles(ProgramHarness& h) {
  for (FormIndex slot : FormSlots()) {
    const std::string stem = StemOf(slot);
    if (!h.DriveFileExists('A', "M" + stem + ".M84")) {
      std::string bytes;
      for (int n = 1; n <= 30; ++n) {
        std::string number = std::to_string(n);
        bytes += IsTextRecord(slot, n) ? TextRecordBytes(number.insert(0, "Line "))
                                       : LineRecordBytes(number.insert(0, 1, 'L').append("  line"), 100.0 * n);
      }
      bytes += IsTextRecord(slot, 31) ? TextRecordBytes("END") : LineRecordBytes("END", 0);
      h.WriteDriveFile('A', "M" + stem + ".M84", bytes);
    }
    if (!h.DriveFileExists('A', "D" + stem + ".T84")) {
      std::string flags;
      for (int n = 1; n <= kTemplateRecords; ++n) flags += std::string("\x03\x00", 2);
      h.WriteDriveFile('A', "D" + stem + ".T84", flags);
    }
  }
}

// Files of the user's on B and C, which no reader of drive A may touch.
void GiveTheUserFiles(ProgramHarness& h) {
  h.WriteDriveFile('B', "MTXCOMN.M84", h.ReadDriveFile('A', "MTXCOMN.M84"));
  h.WriteDriveFile('C', "LETTER.TXT", "Dear Sir,\r\n");
}

// Enters enough to end any report, listing or question that the run
// meets; Enter in a menu is refused and asks again.
const std::string kEnters = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
// Process the current form on the screen.
const std::string kListOnScreen = "p" + kEnters;

std::string NoFileText(const std::string& name) { return " No file " + name + " on drive A"; }

// Checks what the run showed against the outcome.
void ExpectOutcome(ProgramHarness& h, Outcome outcome, const std::string& shownName, const std::string& context) {
  const bool noFile = h.Saw(NoFileText(shownName));
  switch (outcome) {
    case Outcome::Taken:
      EXPECT_FALSE(noFile) << context;
      EXPECT_FALSE(h.Saw("ERROR  7  AT ")) << context;
      EXPECT_FALSE(h.Saw("ERROR  53  AT ")) << context;
      EXPECT_FALSE(h.Saw("ERROR  62  AT ")) << context;
      break;
    case Outcome::NoFile:
      EXPECT_TRUE(noFile) << context;
      // The error trap's report, "ERROR  n  AT  m" (a form's own text may
      // speak of an error).
      EXPECT_FALSE(h.Saw("ERROR  ")) << context;
      break;
    case Outcome::Damaged:
      EXPECT_TRUE(h.Saw(" " + shownName + " on drive A is damaged")) << context;
      break;
    case Outcome::OutOfMemory:
      EXPECT_TRUE(h.Saw("ERROR  7  AT ")) << context;
      break;
    case Outcome::InputPastEnd:
      EXPECT_TRUE(h.Saw("ERROR  62  AT ")) << context;
      break;
  }
}

bool AtMenu(ProgramHarness& h) {
  return h.Row(1) == std::string(35, ' ') + "PROCESS MENU" ||
         h.Row(1) == std::string(28, ' ') + "FORMS and SCHEDULES MENU";
}

class DamagedFiles : public ::testing::TestWithParam<Damage> {
 protected:
  Outcome Expected(const Reader& reader) const {
    for (size_t i = 0; i < kDamages.size(); ++i)
      if (kDamages[i] == GetParam()) return reader.Expected[i];
    return Outcome::Taken;
  }
  std::string Context(const Reader& reader, const std::string& file) const {
    return std::string(reader.Name) + " " + file + ", " + DamageName(GetParam());
  }
};

// A form's data file, read at start (the Common File) or after the form is
// chosen in the menu, then listed: read as far as it goes or reported, and
// the Process menu comes back with the user's files untouched.
TEST_P(DamagedFiles, DataFileOfEveryForm) {
  for (FormIndex slot : FormSlots()) {
    ProgramHarness h;
    GiveEveryFormItsFiles(h);
    GiveTheUserFiles(h);
    const std::string stem = StemOf(slot);
    DamageFile(h, "M" + stem + ".M84", GetParam());
    const testing::DriveSnapshot before = SnapshotDrives(h);

    h.Type(kToProcessMenu);
    if (slot != kCommonFileSlot) h.Type("{Enter}my" + std::string(1, MenuKeys[slot - 1]) + "{Enter}{Enter}");
    h.Type("{Enter}" + kListOnScreen);
    const std::string context = Context(kDataFile, stem);
    ASSERT_FALSE(h.Run()) << context;

    const Outcome outcome = Expected(kDataFile);
    ExpectOutcome(h, outcome, "M" + CatalogueEntry(slot).FileStem + ".M84", context);
    const std::string& stemInUse = slot == kCommonFileSlot ? FilesInUse.CommonFileStem : FilesInUse.FormFileStem;
    if (outcome == Outcome::Taken) {
      EXPECT_EQ(stemInUse, CatalogueEntry(slot).FileStem) << context;
    } else {
      // Memory as it was: the form counts as not read.
      EXPECT_NE(stemInUse, CatalogueEntry(slot).FileStem) << context;
    }
    EXPECT_TRUE(AtMenu(h)) << context << "\n" << h.ScreenText();
    EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "") << context;
  }
}

// A form's template, loaded after its data file: taken as far as it goes,
// a missing template reported, an endless one the error trap.
TEST_P(DamagedFiles, TemplateOfEveryForm) {
  for (FormIndex slot : FormSlots()) {
    ProgramHarness h;
    GiveEveryFormItsFiles(h);
    GiveTheUserFiles(h);
    const std::string stem = StemOf(slot);
    DamageFile(h, "D" + stem + ".T84", GetParam());
    const testing::DriveSnapshot before = SnapshotDrives(h);

    h.Type(kToProcessMenu);
    if (slot != kCommonFileSlot) h.Type("{Enter}my" + std::string(1, MenuKeys[slot - 1]) + "{Enter}{Enter}");
    h.Type("{Enter}" + kListOnScreen);
    const std::string context = Context(kTemplate, stem);
    ASSERT_FALSE(h.Run()) << context;

    ExpectOutcome(h, Expected(kTemplate), "D" + CatalogueEntry(slot).FileStem + ".T84", context);
    // The data file was read whatever became of its template.
    const std::string& stemInUse = slot == kCommonFileSlot ? FilesInUse.CommonFileStem : FilesInUse.FormFileStem;
    EXPECT_EQ(stemInUse, CatalogueEntry(slot).FileStem) << context;
    EXPECT_TRUE(AtMenu(h)) << context << "\n" << h.ScreenText();
    EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "") << context;
  }
}

// The tax table at start: a damaged table is reported as damaged and a
// missing one as missing, and start-up asks for the drive again (Esc there
// ends the program).
TEST_P(DamagedFiles, TaxTable) {
  ProgramHarness h;
  GiveTheUserFiles(h);
  DamageFile(h, "QB-TXTBL.T84", GetParam());
  const testing::DriveSnapshot before = SnapshotDrives(h);
  h.Type(
      "{Enter}n{Enter}{Enter}"
      "{Enter}"
      "{Esc}");
  const std::string context = Context(kTaxTable, "QB-TXTBL.T84");
  EXPECT_TRUE(h.Run()) << context << "\n" << h.ScreenText();
  ExpectOutcome(h, Expected(kTaxTable), "QB-TXTBL.T84", context);
  EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "") << context;
}

// The help file asked for at start: shown, reported missing, or the error
// trap's report; then the drive question again and on to the Process menu.
TEST_P(DamagedFiles, HelpFileAtStart) {
  ProgramHarness h;
  GiveTheUserFiles(h);
  DamageFile(h, "QB-TXHLP.T84", GetParam());
  const testing::DriveSnapshot before = SnapshotDrives(h);
  h.Type("{Enter}n{Enter}y" + kEnters);
  const std::string context = Context(kHelpAtStart, "QB-TXHLP.T84");
  ASSERT_FALSE(h.Run()) << context;
  ExpectOutcome(h, Expected(kHelpAtStart), "QB-TXHLP.T84", context);
  EXPECT_EQ(h.Row(1), std::string(35, ' ') + "PROCESS MENU") << context << "\n" << h.ScreenText();
  EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "") << context;
}

// The help file asked for in the Forms and Schedules menu.
TEST_P(DamagedFiles, HelpFileFromTheMenu) {
  ProgramHarness h;
  GiveTheUserFiles(h);
  DamageFile(h, "QB-TXHLP.T84", GetParam());
  const testing::DriveSnapshot before = SnapshotDrives(h);
  h.Type(kToProcessMenu);
  h.Type("myh" + kEnters);
  const std::string context = Context(kHelpFromMenu, "QB-TXHLP.T84");
  ASSERT_FALSE(h.Run()) << context;
  ExpectOutcome(h, Expected(kHelpFromMenu), "QB-TXHLP.T84", context);
  EXPECT_TRUE(AtMenu(h)) << context << "\n" << h.ScreenText();
  EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "") << context;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFiles, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& p) { return DamageName(p.param); });

// ---------------------------------------------------------------------------
// Writes onto entries that are not files, and a rename over the old file
// that fails.

// Temporary files the write left on a drive (names starting with a dot).
std::string LeftBehind(ProgramHarness& h, char drive) {
  std::string names;
  for (const fs::directory_entry& e : fs::directory_iterator(h.DrivePath(drive)))
    if (e.path().filename().string()[0] == '.') names += e.path().filename().string() + "\n";
  return names;
}

// Write of the Common File to B:MTXCOMN.M84 (the replace questions answered
// with the keys given), with a key for the report that may follow.
const std::string kWriteCommonFileToB = std::string(kToProcessMenu) + "wb{Enter}";

// A directory, a dangling link or a named pipe bearing the data file's name
// is the user's entry: Write asks whether to replace it, as for a file, and
// "N" leaves it as it is.
TEST(WriteOverAnEntry, ThatIsNoFileAsksBeforeReplacing) {
  for (Damage kind : {Damage::Directory, Damage::DanglingLink, Damage::NamedPipe}) {
    ProgramHarness h;
    h.WriteDriveFile('B', "MTXCOMN.M84", "old");
    const std::string path = h.DrivePath('B') + "/MTXCOMN.M84";
    fs::remove(path);
    if (kind == Damage::Directory) {
      fs::create_directory(path);
      h.WriteDriveFile('B', "MTXCOMN.M84/INSIDE.TXT", "kept");
    } else if (kind == Damage::DanglingLink) {
      fs::create_symlink(h.Home + "/nowhere", path);
    } else {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
    const testing::DriveSnapshot before = SnapshotDrives(h);
    h.Type(kWriteCommonFileToB + "n");
    h.Run();
    EXPECT_TRUE(h.Saw("Do you want this file to REPLACE the file on drive B? y/N")) << DamageName(kind);
    EXPECT_FALSE(h.Saw("NEW FILE WILL BE CREATED")) << DamageName(kind);
    EXPECT_FALSE(h.Saw("Writing ")) << DamageName(kind);
    EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "") << DamageName(kind);
  }
}

// The rename over a non-empty directory of the data file's name fails
// after the new contents were written beside it: the error trap reports
// it, the directory keeps what it held, and no temporary file stays.
TEST(WriteOverAnEntry, FailedRenameOverADirectoryIsReported) {
  ProgramHarness h;
  fs::create_directory(h.DrivePath('B') + "/MTXCOMN.M84");
  h.WriteDriveFile('B', "MTXCOMN.M84/INSIDE.TXT", "kept");
  h.WriteDriveFile('B', "OTHER.M84", "other");
  const testing::DriveSnapshot before = SnapshotDrives(h);
  h.Type(kWriteCommonFileToB +
         "yy"
         "{Enter}");
  h.Run();
  EXPECT_TRUE(h.Saw("Writing B:MTXCOMN .M84 file"));
  EXPECT_TRUE(h.Saw("ERROR  57  AT  920"));
  EXPECT_EQ(h.Row(1), std::string(35, ' ') + "PROCESS MENU");
  EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "");
  EXPECT_EQ(LeftBehind(h, 'B'), "");
}

// An old file that may only be appended to cannot be renamed over: the
// write fails at its last step, reported as a write-protected diskette, and
// the old file keeps its bytes. Needs a file system and rights that allow
// the append-only attribute.
TEST(WriteOverAnEntry, FailedRenameOverAnAppendOnlyFileKeepsIt) {
  ProgramHarness h;
  const std::string path = h.DrivePath('B') + "/MTXCOMN.M84";
  h.WriteDriveFile('B', "MTXCOMN.M84", "the old Common File");
  int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int flags = 0;
  bool appendOnly =
      ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= FS_APPEND_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  struct ClearFlag {
    int fd;
    int flags;
    ~ClearFlag() {
      int cleared = flags & ~FS_APPEND_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &cleared);
      close(fd);
    }
  } clear{fd, flags};
  if (!appendOnly) GTEST_SKIP() << "the append-only attribute cannot be set here";

  const testing::DriveSnapshot before = SnapshotDrives(h);
  h.Type(kWriteCommonFileToB +
         "yy"
         "{Enter}");
  h.Run();
  EXPECT_TRUE(h.Saw("Writing B:MTXCOMN .M84 file"));
  EXPECT_TRUE(h.Saw("ERROR  70  AT  920"));
  EXPECT_EQ(h.ReadDriveFile('B', "MTXCOMN.M84"), "the old Common File");
  EXPECT_EQ(ChangedEntries(before, SnapshotDrives(h)), "");
  EXPECT_EQ(LeftBehind(h, 'B'), "");
}

}  // namespace
}  // namespace qb
