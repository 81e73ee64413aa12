// Random keys through the whole program: seeded streams of keys over both
// menus, every form and all three drives. A run fails on a crash, a hang, a
// file of the user's changed without a write he confirmed, or an error trap
// that leaves the program unusable; it prints its seed and its last keys.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "platform/devices.h"
#include "shell/process_menu.h"
#include "shell/program.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/drive_snapshot.h"
#include "tests/program_harness.h"
#include "tests/scripted_disk.h"
#include "core/fixed_text.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;
using testing::ScriptedDisk;
using testing::SnapshotDrives;

// The fixed runs of the suite: seeds 1 to kFixedRuns, kFixedKeys keys each.
constexpr uint64_t kFixedRuns = 10;
constexpr size_t kFixedKeys = 40000;
// Work the program may do between two keys before the run counts as hung:
// console calls (polls, pauses, redraws, beeps), screen changes and printed
// bytes. A whole listing of the longest form stays far below each.
constexpr uint64_t kMaxConsoleCallsPerKey = 200000;
constexpr uint64_t kMaxScreenChangesPerKey = 2000000;
constexpr size_t kMaxPrintedBytesPerKey = 8u << 20;
// A wait this long without a key taken is a loop that calls nothing at all.
constexpr auto kWatchdogTimeout = std::chrono::seconds(60);
// Keys shown when a run fails.
constexpr size_t kKeysShown = 60;
// Device failures come and go in windows of this many keys.
constexpr uint64_t kFailureWindow = 1500;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ---------------------------------------------------------------------------
// The key stream: one key per token, in the notation of HeadlessConsole::Type.
// The stream of a seed does not depend on its length, so a longer run starts
// with the keys of a shorter one.

class KeyStream {
 public:
  explicit KeyStream(uint64_t seed) : rng_(seed) {
    for (char key : MenuKeys)
      if (formKeys_.find(key) == std::string::npos) formKeys_ += key;
  }

  std::vector<std::string> Take(size_t count) {
    std::vector<std::string> keys;
    while (keys.size() < count) {
      if (Chance(20)) {
        Phrase(keys);
      } else {
        keys.push_back(OneKey());
      }
    }
    keys.resize(count);
    return keys;
  }

 private:
  uint64_t Next(uint64_t n) { return rng_() % n; }
  bool Chance(int percent) { return Next(100) < static_cast<uint64_t>(percent); }
  char Pick(const std::string& from) { return from[Next(from.size())]; }

  static std::string Char(char c) {
    if (c == '{') return "{{";
    if (c == '~') return "~~";  // a tilde is only typed as a key typed ahead
    return std::string(1, c);
  }
  std::string AnyCase(char c) {
    return Char(Chance(50) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c);
  }
  std::string Printable() { return Char(static_cast<char>(32 + Next(95))); }
  std::string Drive() { return AnyCase(Pick("ABC")); }
  std::string Digit() { return std::string(1, static_cast<char>('0' + Next(10))); }

  std::string Extended() {
    static const char* const kNames[] = {"Home",    "PgUp", "PgDn", "Up",   "Down", "Left", "Right", "C-Left",
                                         "C-Right", "F1",   "F2",   "F3",   "F4",   "F5",   "F6",    "F7",
                                         "F8",      "F9",   "F10",  "S-F1", "S-F2", "S-F3", "S-F4",  "S-F5",
                                         "S-F6",    "S-F7", "S-F8", "S-F9", "S-F10"};
    return std::string("{") + kNames[Next(std::size(kNames))] + "}";
  }

  std::string OneKey() {
    std::string key;
    uint64_t roll = Next(100);
    if (roll < 14)
      key = AnyCase(Pick(kProcessMenuKeys));
    else if (roll < 26)
      key = AnyCase(Pick(formKeys_));
    else if (roll < 40)
      key = "{Enter}";
    else if (roll < 44)
      key = "{S-Enter}";
    else if (roll < 51)
      key = "{Esc}";
    else if (roll < 58)
      key = AnyCase(Pick("YN"));
    else if (roll < 63)
      key = Drive();
    else if (roll < 68)
      key = Digit();
    else if (roll < 78)
      key = Printable();
    else if (roll < 80)
      key = Char(static_cast<char>(128 + Next(128)));
    else if (roll < 82)
      key = "{Ins}";
    else if (roll < 85)
      key = "{Del}";  // its count is the key after it
    else if (roll < 86)
      key = "{End}";
    else if (roll < 88)
      key = "{Tab}";
    else if (roll < 91)
      key = "{Bksp}";
    else if (roll < 95)
      key = Extended();
    else
      key = Chance(50) ? Digit() : Printable();
    // Now and then a key typed ahead, as while a listing flows.
    if (Chance(3) && key.rfind("~", 0) != 0) key = "~" + key;
    return key;
  }

  // The answer to "Enter File Extension": the one offered, M84 typed in
  // insert mode and the rest blanked (whatever the field held), or a key.
  void Extension(std::vector<std::string>& keys) {
    uint64_t roll = Next(10);
    if (roll < 5) {
      keys.push_back("{Enter}");
    } else if (roll < 9) {
      for (const char* key : {"{Ins}", "M", "8", "4", "{S-Enter}"}) keys.push_back(key);
    } else {
      keys.push_back(Printable());
      keys.push_back("{Enter}");
    }
  }

  // A command as a user would give it, so that the random keys reach reads,
  // writes, listings and changes of every form on every drive.
  void Phrase(std::vector<std::string>& keys) {
    switch (Next(7)) {
      case 0:  // choose a form in the Forms and Schedules menu, which reads it
        keys.push_back(AnyCase('M'));
        keys.push_back(AnyCase('Y'));
        keys.push_back(AnyCase(Pick(formKeys_)));
        keys.push_back(Drive());
        Extension(keys);
        break;
      case 6:  // choose a form, then write it back
        keys.push_back(AnyCase('M'));
        keys.push_back(AnyCase('Y'));
        keys.push_back(AnyCase(Pick(formKeys_)));
        keys.push_back(Drive());
        Extension(keys);
        keys.push_back(AnyCase('W'));
        keys.push_back(Drive());
        Extension(keys);
        keys.push_back(AnyCase('Y'));
        keys.push_back(AnyCase('Y'));
        break;
      case 1:  // read
        keys.push_back(AnyCase('R'));
        keys.push_back(Drive());
        Extension(keys);
        break;
      case 2:  // write, confirmed or not
        keys.push_back(AnyCase('W'));
        keys.push_back(Drive());
        Extension(keys);
        keys.push_back(AnyCase(Chance(75) ? 'Y' : 'N'));
        keys.push_back(AnyCase(Chance(75) ? 'Y' : 'N'));
        break;
      case 3:  // process on the screen or the printer
        keys.push_back(AnyCase('P'));
        keys.push_back(AnyCase(Pick("DP")));
        keys.push_back(Chance(50) ? "{Enter}" : Digit());
        keys.push_back(AnyCase(Pick("WI")));
        keys.push_back(AnyCase(Pick("YN")));
        for (int i = static_cast<int>(Next(6)); i > 0; --i) keys.push_back(Chance(30) ? "{Esc}" : "{Enter}");
        break;
      case 4:  // change a line
        keys.push_back(AnyCase('C'));
        for (int i = 1 + static_cast<int>(Next(3)); i > 0; --i) keys.push_back(Digit());
        keys.push_back("{Enter}");
        for (int i = static_cast<int>(Next(5)); i > 0; --i) keys.push_back(Chance(50) ? Digit() : Printable());
        keys.push_back("{Enter}");
        break;
      default:  // an edit: Del with a count, inserts, a restore
        keys.push_back("{Del}");
        keys.push_back(Digit());
        keys.push_back("{Ins}");
        keys.push_back(Printable());
        keys.push_back(Chance(50) ? "{End}" : "{S-Enter}");
        break;
    }
  }

  std::mt19937_64 rng_;
  std::string formKeys_;
};

std::string KeysText(const std::vector<std::string>& keys, size_t end, size_t shown) {
  std::string text;
  for (size_t i = end > shown ? end - shown : 0; i < end && i < keys.size(); ++i) text += keys[i];
  return text;
}

// ---------------------------------------------------------------------------
// The headless console with a count of the work done between two keys.

// Raised when the program works on without taking a key, or does what the
// user did not ask for.
class RunFault : public std::exception {
 public:
  explicit RunFault(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

class WatchedConsole : public HeadlessConsole {
 public:
  WatchedConsole() { Display().KeepScrolledRows(false); }

  void Feed(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Type(key);
    typed_ += keys.size();
    Taken.store(typed_ - KeysLeft());
  }

  Key ReadKey() override {
    Key key = HeadlessConsole::ReadKey();
    KeyTaken();
    return key;
  }
  bool PollKey(Key* key) override {
    Work("polls");
    bool got = HeadlessConsole::PollKey(key);
    if (got) KeyTaken();
    return got;
  }
  void ResetKeyboard() override {
    Work("keyboard resets");
    HeadlessConsole::ResetKeyboard();
    Taken.store(typed_ - KeysLeft());
  }
  void WaitTicks(int ticks) override {
    Work("pauses");
    HeadlessConsole::WaitTicks(ticks);
  }
  void Beep() override {
    Work("beeps");
    HeadlessConsole::Beep();
  }
  void Refresh() override {
    Work("redraws");
    if (Display().Version() - screenAtKey_ > kMaxScreenChangesPerKey)
      throw RunFault("the screen changed more than " + std::to_string(kMaxScreenChangesPerKey) +
                     " times without a key taken");
    if (Printer != nullptr && Printer->Text().size() > kMaxPrintedBytesPerKey)
      throw RunFault("more than " + std::to_string(kMaxPrintedBytesPerKey) + " bytes printed without a key taken");
  }

  // Keys taken from the script, also those thrown away by a keyboard reset.
  std::atomic<uint64_t> Taken{0};
  CapturePrinter* Printer = nullptr;
  // Called after each key taken, with the number taken.
  std::function<void(uint64_t)> OnKey;
  // Every form that was current when a key was taken.
  std::set<FormIndex> FormsSeen;

 private:
  void KeyTaken() {
    calls_ = 0;
    screenAtKey_ = Display().Version();
    if (Printer != nullptr) Printer->ClearText();
    uint64_t taken = typed_ - KeysLeft();
    Taken.store(taken);
    FormsSeen.insert(Shell.CurrentForm);
    if (OnKey) OnKey(taken);
  }
  void Work(const char* what) {
    if (++calls_ > kMaxConsoleCallsPerKey)
      throw RunFault(std::string("more than ") + std::to_string(kMaxConsoleCallsPerKey) + " " + what +
                     " and other console calls without a key taken");
  }

  uint64_t typed_ = 0;
  uint64_t calls_ = 0;
  uint64_t screenAtKey_ = 0;
};

// ---------------------------------------------------------------------------
// What a failing run prints: also from a sanitizer's report, a fatal signal
// and the watchdog, when the test itself cannot go on.

struct RunNote {
  uint64_t Seed = 0;
  size_t Count = 0;
  const std::vector<std::string>* Keys = nullptr;
  const std::atomic<uint64_t>* Taken = nullptr;
};
std::atomic<RunNote*> currentNote{nullptr};

std::string ReplayText(const RunNote& note) {
  uint64_t taken = note.Taken != nullptr ? note.Taken->load() : 0;
  std::ostringstream s;
  s << "random keys: seed " << note.Seed << ", key " << taken << " of " << note.Count << "\n"
    << "last keys: " << (note.Keys != nullptr ? KeysText(*note.Keys, taken, kKeysShown) : "") << "\n"
    << "replay: QB_RANDOM_SEED=" << note.Seed << " QB_RANDOM_KEYS=" << note.Count
    << " quillbox_tests --gtest_filter=RandomKeysLong.LongRun\n";
  return s.str();
}

void PrintNote() {
  if (RunNote* note = currentNote.load()) {
    std::string text = ReplayText(*note);
    (void)!write(STDERR_FILENO, text.data(), text.size());
  }
}

void OnFatalSignal(int signal) {
  PrintNote();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// Ends the process when no key has been taken for kWatchdogTimeout while the
// program runs: a loop that calls nothing cannot be stopped otherwise.
class Watchdog {
 public:
  explicit Watchdog(const std::atomic<uint64_t>& taken) : taken_(taken), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    uint64_t last = taken_.load();
    auto since = std::chrono::steady_clock::now();
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
      uint64_t now = taken_.load();
      if (now != last) {
        last = now;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > kWatchdogTimeout) {
        const std::string text =
            "random keys: hung, no key taken for " + std::to_string(kWatchdogTimeout.count()) + " seconds\n";
        (void)!write(STDERR_FILENO, text.data(), text.size());
        PrintNote();
        _exit(3);
      }
    }
  }

  const std::atomic<uint64_t>& taken_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// ---------------------------------------------------------------------------
// The drives: the supplied files, a data file and a template for every form
// of the catalogue that has none supplied, copies on B and C (some damaged on
// C), and entries of the user's that no reader can take: a directory, a
// dangling link, a named pipe.

std::string MadeDataFile(FormIndex form, uint64_t seed) {
  std::mt19937_64 rng(seed * 31 + static_cast<uint64_t>(form));
  std::string bytes;
  const int lines = form == kCommonFileSlot ? kCommonFileLines - 1 : 20 + static_cast<int>(rng() % 100);
  for (int n = 1; n <= lines; ++n) {
    std::string description = "L" + std::to_string(n) + "  line " + std::to_string(n) + " of " +
                              WithoutTrailingBlanks(CatalogueEntry(form).FileStem);
    if (rng() % 5 == 0) description.clear();  // a line without content
    double amount = static_cast<double>(rng() % 2000000) / 100.0 - 5000.0;
    bytes += IsTextRecord(form, n) ? TextRecordBytes(description) : LineRecordBytes(description, amount);
  }
  bytes += IsTextRecord(form, lines + 1) ? TextRecordBytes("END") : LineRecordBytes("END", 0);
  return bytes;
}

std::string Garbage(size_t size, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() % 256);
  return bytes;
}

std::string MadeTemplate(uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::string bytes;
  static const int16_t kWords[] = {0, 1, 2, 3, 3, 3, 4, 8, 9, 19, 11};
  for (int n = 1; n <= kTemplateRecords; ++n) bytes += EncodeWord(kWords[rng() % std::size(kWords)]);
  return bytes;
}

// ---------------------------------------------------------------------------

struct Figures {
  uint64_t Keys = 0;
  int Starts = 0;
  int Ends = 0;
  int Writes = 0;
};

class RandomRun {
 public:
  RandomRun(uint64_t seed, size_t count) : seed_(seed), disk_(h_.Disk) {
    Devices.Screen = &console_;
    Devices.Drives = &disk_;
    console_.Printer = &h_.Printer;
    ResetRunState();
    PrepareDrives();
    before_ = SnapshotDrives(h_);

    disk_.BeforeWrite = [this](char drive, std::string_view name) { CheckConfirmed(drive, name); };
    console_.OnKey = [this](uint64_t taken) { SetFailures(taken); };
    keys_ = KeyStream(seed).Take(count);
    note_ = RunNote{seed, count, &keys_, &console_.Taken};
    currentNote.store(&note_);
  }
  ~RandomRun() { currentNote.store(nullptr); }

  // Plays every key; the program is started again each time it ends.
  // Returns an empty text, or what went wrong.
  std::string Play() {
    Watchdog watchdog(console_.Taken);
    console_.Feed(keys_);
    for (;;) {
      ++figures_.Starts;
      try {
        RunProgram();
        ++figures_.Ends;
      } catch (const ScriptExhausted&) {
        break;
      } catch (const std::exception& e) {
        return Failed(std::string("the program stopped: ") + e.what());
      }
      if (console_.KeysLeft() == 0) break;
    }
    figures_.Keys = console_.Taken.load();
    return "";
  }

  // Every entry of the drives is as the test left it, or the target of a
  // write the user confirmed; nothing else was added (no temporary file).
  std::string CheckFiles() {
    testing::DriveSnapshot after = SnapshotDrives(h_);
    std::string report;
    for (const auto& [key, entry] : before_) {
      auto now = after.find(key);
      bool written = confirmed_.count(key) != 0;
      if (now == after.end()) {
        report += std::string("lost: ") + key.first + ":" + key.second + "\n";
      } else if (!(now->second == entry) && !written) {
        report += std::string("changed without a confirmed write: ") + key.first + ":" + key.second + "\n";
      }
    }
    for (const auto& [key, entry] : after) {
      if (before_.count(key) == 0 && confirmed_.count(key) == 0)
        report += std::string("left behind: ") + key.first + ":" + key.second + "\n";
    }
    return report.empty() ? "" : Failed(report);
  }

  // After the random keys, fixed keys still reach the Process menu and read
  // the Common File from drive A, in the same run with memory as the random
  // keys left it (or from a new start when they ran out during start-up).
  std::string CheckUsable() {
    disk_.FailRead = disk_.FailWrite = 0;
    h_.Printer.FailOpenWith(0);
    h_.Printer.FailWriteWith(0);
    console_.OnKey = nullptr;
    const size_t readsBefore = CommonFileReads();
    const bool inStartUp = Shell.ReadPending;
    // M and its question (or, for a form never written, an invalid key in
    // the Forms and Schedules menu), M for the Common File, then R on drive
    // A with the extension M84 typed over what was offered. The Enters that
    // follow end a report of a missing template or ask the menu again.
    std::vector<std::string> keys = {"m", "y", "m", "r", "a", "M", "8", "4", "{S-Enter}", "{Enter}", "{Enter}"};
    if (inStartUp) keys = {"{Enter}", "n", "{Enter}", "n", "a", "{Enter}", "{Enter}"};
    console_.Feed(keys);
    try {
      if (inStartUp) {
        RunProgram();
      } else {
        MainLoop(NextStep::ProcessMenu);
      }
      return Failed("the program ended during the fixed keys");
    } catch (const ScriptExhausted&) {
    } catch (const std::exception& e) {
      return Failed(std::string("the program stopped during the fixed keys: ") + e.what());
    }
    std::string screen = console_.ScreenText();
    if (console_.Display().RowTrimmed(1) != std::string(35, ' ') + "PROCESS MENU")
      return Failed("the fixed keys did not reach the Process menu");
    if (CommonFileReads() == readsBefore || FilesInUse.CommonFileStem != "TXCOMN " ||
        FilesInUse.CommonFileExtension != "M84")
      return Failed("the fixed keys did not read the Common File");
    return "";
  }

  // The run went through every form of the catalogue, and read and wrote
  // data files on every drive.
  std::string CheckCoverage() {
    std::string report;
    for (FormIndex slot = 1; slot <= kFormSlots; ++slot) {
      if (WithoutTrailingBlanks(CatalogueEntry(slot).FileStem).empty()) continue;
      if (console_.FormsSeen.count(slot) == 0) report += "form never current: slot " + std::to_string(slot) + "\n";
    }
    for (char drive : {'A', 'B', 'C'}) {
      bool read = false, written = false;
      for (const auto& [d, name] : disk_.Reads) read |= d == drive && name[0] == 'M';
      for (const auto& [d, name] : disk_.Writes) written |= d == drive;
      if (!read) report += std::string("no data file read on drive ") + drive + "\n";
      if (!written) report += std::string("no data file written on drive ") + drive + "\n";
    }
    return report.empty() ? "" : Failed(report);
  }

  const Figures& Counted() const { return figures_; }

 private:
  std::string Failed(const std::string& what) {
    return what + "\n" + ReplayText(note_) + "screen:\n" + console_.ScreenText();
  }

  void PrepareDrives() {
    for (FormIndex slot = 1; slot <= kFormSlots; ++slot) {
      const std::string stem = WithoutTrailingBlanks(CatalogueEntry(slot).FileStem);
      if (stem.empty()) continue;
      const std::string data = "M" + stem + ".M84";
      const std::string flags = "D" + stem + ".T84";
      if (!h_.DriveFileExists('A', data)) h_.WriteDriveFile('A', data, MadeDataFile(slot, seed_));
      if (!h_.DriveFileExists('A', flags)) h_.WriteDriveFile('A', flags, MadeTemplate(seed_ + slot));
      // On C a third of the data files are cut short and a third garbage,
      // so that damaged sheets are listed, changed and written too.
      const std::string good = h_.ReadDriveFile('A', data);
      h_.WriteDriveFile('B', data, good);
      h_.WriteDriveFile('C', data,
                        slot % 3 == 0   ? Garbage(good.size(), seed_ + slot)
                        : slot % 3 == 1 ? good.substr(0, good.size() / 2 + 11)
                                        : good);
    }
    // Files of the user's that the program has no business with.
    h_.WriteDriveFile('B', "NOTES.TXT", "Receipts are in the green folder.\r\n");
    h_.WriteDriveFile('C', "MTXSCHA.M83", MadeDataFile(1, seed_ + 83));
    // Entries that no reader can take, in the place of data files.
    const std::string schB = h_.DrivePath('C') + "/MTXSCHB.M84";
    fs::remove(schB);
    fs::create_directory(schB);
    h_.WriteDriveFile('C', "MTXSCHB.M84/KEEP.TXT", "kept");
    const std::string schC = h_.DrivePath('B') + "/MTXSCHC.M84";
    fs::remove(schC);
    fs::create_symlink(h_.Home + "/nowhere/MTXSCHC.M84", schC);
    const std::string schD = h_.DrivePath('B') + "/MTXSCHD.M84";
    fs::remove(schD);
    mkfifo(schD.c_str(), 0644);
  }

  // A write the user confirmed: "NEW FILE WILL BE CREATED" where no entry of
  // the name was, the replace question asked twice where one was.
  void CheckConfirmed(char drive, std::string_view name) {
    const std::string screen = console_.ScreenText();
    const std::string stored = Upper(StoredFileName(name));
    const bool existed = h_.Disk.EntryExists(drive, name);
    const bool asked = existed ? screen.find("          AGAIN -\n") != std::string::npos
                               : screen.find("NEW FILE WILL BE CREATED") != std::string::npos;
    const bool shown = screen.find(std::string("Writing ") + drive + ":M") != std::string::npos;
    if (!asked || !shown)
      throw RunFault(std::string("a write to ") + drive + ":" + stored + " that the user did not confirm" +
                     (existed ? " (an entry of the name was there)" : ""));
    confirmed_.insert({drive, stored});
    ++figures_.Writes;
  }

  // Windows of keys in which the printer or the data files fail.
  void SetFailures(uint64_t taken) {
    if (taken % kFailureWindow != 0) return;
    uint64_t window = (taken / kFailureWindow + seed_) % 8;
    h_.Printer.FailOpenWith(window == 5 ? 24 : 0);
    h_.Printer.FailWriteWith(window == 6 ? 27 : 0);
    disk_.FailPrefix = "MTXSCH";
    disk_.FailRead = window == 7 ? 72 : 0;
    disk_.FailWrite = window == 7 ? 61 : 0;
  }

  size_t CommonFileReads() const {
    size_t n = 0;
    for (const auto& [drive, name] : disk_.Reads) n += drive == 'A' && Upper(StoredFileName(name)) == "MTXCOMN.M84";
    return n;
  }

  uint64_t seed_;
  ProgramHarness h_;
  WatchedConsole console_;
  ScriptedDisk disk_;
  std::vector<std::string> keys_;
  RunNote note_;
  testing::DriveSnapshot before_;
  std::set<std::pair<char, std::string>> confirmed_;
  Figures figures_;
};

// Each sanitizer runtime loaded (the address and the undefined-behaviour
// ones each keep their own) calls PrintNote before it ends the process.
int SetDeathCallback(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name == nullptr || std::strstr(info->dlpi_name, "san") == nullptr) return 0;
  if (void* library = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD)) {
    using SetCallback = void (*)(void (*)());
    if (auto set = reinterpret_cast<SetCallback>(dlsym(library, "__sanitizer_set_death_callback"))) set(PrintNote);
    dlclose(library);
  }
  return 0;
}

void InstallCrashNotes() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  dl_iterate_phdr(SetDeathCallback, nullptr);
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(s, OnFatalSignal);
}

void PlayAndCheck(uint64_t seed, size_t count, bool checkCoverage) {
  InstallCrashNotes();
  RandomRun run(seed, count);
  ASSERT_EQ(run.Play(), "");
  EXPECT_EQ(run.CheckFiles(), "");
  if (checkCoverage) {
    EXPECT_EQ(run.CheckCoverage(), "");
  }
  EXPECT_EQ(run.CheckUsable(), "");
  const Figures& f = run.Counted();
  std::printf("random keys: seed %llu, %llu keys, %d starts, %d ends, %d confirmed writes\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(f.Keys), f.Starts, f.Ends,
              f.Writes);
}

class RandomKeys : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomKeys, FixedSeed) { PlayAndCheck(GetParam(), kFixedKeys, true); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range<uint64_t>(1, kFixedRuns + 1),
                         [](const ::testing::TestParamInfo<uint64_t>& p) { return "Seed" + std::to_string(p.param); });

// A longer run on demand: QB_RANDOM_KEYS keys (and QB_RANDOM_SEED, 1 when
// unset). The first keys of a seed are those of its fixed run, so a failing
// fixed run replays here with its seed and key count.
TEST(RandomKeysLong, LongRun) {
  const char* keys = std::getenv("QB_RANDOM_KEYS");
  if (keys == nullptr || *keys == '\0') GTEST_SKIP() << "set QB_RANDOM_KEYS (and QB_RANDOM_SEED) for a long run";
  const char* seed = std::getenv("QB_RANDOM_SEED");
  PlayAndCheck(seed != nullptr && *seed != '\0' ? std::strtoull(seed, nullptr, 10) : 1,
               static_cast<size_t>(std::strtoull(keys, nullptr, 10)), false);
}

}  // namespace
}  // namespace qb
