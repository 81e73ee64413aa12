// The batch command on TAXSIM's households of 1984: the figures of
// households worked by hand from the 1984 forms and rate schedules, a row
// that cannot be read among good ones, the results as the files compute
// --write leaves for the same return, the kept homes, results handed over
// while the input is still open, and (long, when asked for) a million
// records in the resident size of a thousand.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/services.h"
#include "platform/unattended_console.h"
#include "shell/batch_command.h"
#include "shell/command_line.h"
#include "shell/taxsim_household.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/return_document.h"
#include "forms/form1040.h"
#include "forms/schedule_b.h"
#include "forms/schedule_w.h"
#include "tests/compute_fixture.h"
#include "tests/program_harness.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

struct Batched {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// batch with the options over the input, in this process, with the clock
// of the compute tests.
Batched Batch(const std::vector<std::string>& options, const std::string& input) {
  std::vector<std::string> args = {"batch"};
  args.insert(args.end(), options.begin(), options.end());
  CommandLine line;
  std::string error;
  Batched b;
  if (!ParseCommandLine(args, {}, &line, &error)) {
    b.Status = 2;
    b.Err = error;
    return b;
  }
  UnattendedConsole console;
  console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
  std::istringstream in(input);
  std::ostringstream out, err;
  b.Status = RunBatch(line, console, in, out, err);
  b.Out = out.str();
  b.Err = err.str();
  return b;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

const char* const kHeader =
    "taxsimid,year,mstat,page,sage,depx,age1,age2,pwages,swages,psemp,dividends,intrec,stcg,ltcg,gssi,pui,"
    "childcare,mortgage,proptax\n";

// Households worked by hand from the 1984 forms and rate schedules, with
// the figures TAXSIM's names give and the lines that show the working.
TEST(Batch, TaxsimHouseholdsGiveTheirHandWorkedFigures) {
  struct Household {
    const char* What;
    const char* Row;
    // taxsimid,year,settled,rounds,v10,v11,v12,v13,v14,v17,v18,v19,v24,setax from v10 on,
    // then the fields W:12, 1040:41, D:54, D:49, 2441:12, SE:24.
    const char* Figures;
    const char* Lines;
  };
  const Household households[] = {
      // Joint: wages 52,650; Schedule W 10% of the smaller 14,250 = 1,425;
      // AGI 51,225; two exemptions 2,000; line 37 49,225, taxed at 49,200
      // in Schedule Y: 9,772 + 38% of 3,400 = 11,064; less the zero bracket
      // amount 3,400: 45,825.
      {"a married couple with two wages", "1,1984,2,40,38,0,0,0,38400,14250,0,0,0,0,0,0,0,0,0,0",
       "51225.00,0.00,0.00,3400.00,2000.00,0.00,45825.00,11064.00,0.00,0.00", "1425.00,0.00,,,,"},
      // Single, 70: two exemptions; the short-term loss of 3,000 is all
      // deductible (the taxable income as adjusted is 21,700); AGI 23,000.
      // Worksheet 21b: half the benefits 2,000 plus 23,000 is 25,000, not
      // over the base 25,000: line 21b is 0. Line 37 21,000 in Schedule X:
      // 2,737 + 26% of 2,800 = 3,465.
      {"a single filer of 70 with interest, a loss and benefits",
       "2,1984,1,70,0,0,0,0,0,0,0,0,26000,-3000,0,4000,0,0,0,0",
       "23000.00,0.00,0.00,2300.00,2000.00,0.00,18700.00,3465.00,0.00,0.00", ",0.00,-3000.00,0.00,,"},
      // Single with two dependents: head of household, three exemptions.
      // Schedule A: 1,500 + 4,000 = 5,500 less 2,300 = 3,200 on line 34a;
      // line 37 23,800 in Schedule Z: 3,806 + 28% of 300 = 3,890. One child
      // under 15: care capped at 2,400, at 20% (AGI over 28,000) = 480.
      {"a head of household who itemizes and pays for care",
       "3,1984,1,40,0,2,6,16,30000,0,0,0,0,0,0,0,0,3000,4000,1500",
       "30000.00,0.00,0.00,2300.00,3000.00,5500.00,21500.00,3890.00,480.00,0.00", ",0.00,,,480.00,"},
      // Self-employed 20,000: Schedule SE 11.3% = 2,260; dividends 500 less
      // the exclusion 100; AGI 20,400; line 37 19,400: 2,737 + 26% of 1,200
      // = 3,049.
      {"a self-employed single filer with dividends", "4,1984,1,30,0,0,0,0,0,0,20000,500,0,0,0,0,0,0,0,0",
       "20400.00,0.00,0.00,2300.00,1000.00,0.00,17100.00,3049.00,0.00,2260.00", ",0.00,,,,2260.00"},
      // Joint, unemployment 4,000: worksheet 20b 15,000 + 4,000 less the
      // base 18,000 is 1,000, half of it 500 taxable; AGI 15,500; line 37
      // 13,500 in Schedule Y: 1,085 + 16% of 1,600 = 1,341.
      {"a married couple with unemployment", "5,1984,2,40,40,0,0,0,15000,0,0,0,0,0,0,0,4000,0,0,0",
       "15500.00,500.00,0.00,3400.00,2000.00,0.00,10100.00,1341.00,0.00,0.00", "0.00,0.00,,,,"},
      // A long-term gain of 5,000 less the 60% deduction (at the factor's
      // single precision) is 1,999.9998808, shown 2,000.00; line 37 shows
      // 11,000.00 and is taxed as shown: 1,203 + 18% of 200 = 1,239.
      {"a single filer with a long-term gain", "6,1984,1,40,0,0,0,0,10000,0,0,0,0,0,5000,0,0,0,0,0",
       "12000.00,0.00,0.00,2300.00,1000.00,0.00,8700.00,1239.00,0.00,0.00", ",0.00,0.00,2000.00,,"},
  };
  std::string input = kHeader;
  for (const Household& h : households) input += std::string(h.Row) + "\n";
  const Batched b =
      Batch({"--format", "taxsim", "--output", "csv", "--fields", "W:12,1040:41,D:54,D:49,2441:12,SE:24"}, input);
  EXPECT_EQ(b.Status, 0) << b.Err;
  const std::vector<std::string> lines = Lines(b.Out);
  ASSERT_EQ(lines.size(), 1 + std::size(households)) << b.Out;
  EXPECT_EQ(lines[0],
            "taxsimid,year,settled,rounds,v10,v11,v12,v13,v14,v17,v18,v19,v24,setax,W:12,1040:41,D:54,D:49,2441:12,"
            "SE:24,warnings,ignored,error");
  for (size_t i = 0; i < std::size(households); ++i) {
    SCOPED_TRACE(households[i].What);
    const std::string& row = lines[i + 1];
    const std::string id = std::to_string(i + 1) + ",1984,true,";
    ASSERT_EQ(row.substr(0, id.size()), id) << row;
    // After the rounds: the figures, the fields, no warning, nothing
    // ignored, no error.
    const size_t figures = row.find(',', id.size()) + 1;
    EXPECT_EQ(row.substr(figures), std::string(households[i].Figures) + "," + households[i].Lines + ",,,");
  }
}

TEST(Batch, ARowThatCannotBeComputedGivesOneErrorAndTheRestAreRight) {
  const std::string good1 = "1,1984,2,40,38,0,0,0,38400,14250,0,0,0,0,0,0,0,0,0,0\n";
  const std::string good2 = "3,1984,1,70,0,0,0,0,0,0,0,0,26000,-3000,0,4000,0,0,0,0\n";
  struct Bad {
    const char* Row;
    const char* Error;
  };
  const Bad bad[] = {
      {"2,1984,2,40", "4 fields where the header names 20"},
      {"2,1984,2,40,38,0,0,0,38400,14250,0,0,0,0,0,0,0,0,0", "19 fields where the header names 20"},
      {"2,1984,2,40,38,0,0,0,abc,14250,0,0,0,0,0,0,0,0,0,0", "pwages 'abc' is not a number"},
      {"2,1984,2,40,38,0,0,0,384.005,14250,0,0,0,0,0,0,0,0,0,0", "pwages '384.005' has more than two decimals"},
      {"2,1984,2,40,38,0,0,0,1000000,0,0,0,0,0,0,0,0,0,0,0", "pwages '1000000' is more than 999,999.99"},
      {"2,1984,2,40,38,0,0,0,-5,0,0,0,0,0,0,0,0,0,0,0", "pwages -5 is below 0"},
      {"2,1984,2,40,38,,0,0,5,0,0,0,0,0,0,0,0,0,0,0", "depx is empty"},
      {"2,1984,2,40.5,38,0,0,0,5,0,0,0,0,0,0,0,0,0,0,0", "page '40.5' is not a whole number"},
      {"2,1985,2,40,38,0,0,0,38400,14250,0,0,0,0,0,0,0,0,0,0", "year 1985: the forms are those of 1984"},
      {"2,1984,8,40,0,0,0,0,38400,0,0,0,0,0,0,0,0,0,0,0", "mstat 8: a dependent's own return is not computed"},
      {"2,1984,4,40,0,0,0,0,38400,0,0,0,0,0,0,0,0,0,0,0", "mstat 4 is no filing status (1, 2, 3 or 6)"},
      {"2,1984,1,40,0,0,0,0,38400,14250,0,0,0,0,0,0,0,0,0,0", "swages 14250 on a return without a spouse (mstat 1)"},
  };
  for (const Bad& row : bad) {
    SCOPED_TRACE(row.Row);
    const Batched b = Batch({"--format", "taxsim"}, kHeader + good1 + row.Row + "\n" + good2);
    EXPECT_EQ(b.Status, 1);
    const std::vector<std::string> lines = Lines(b.Out);
    ASSERT_EQ(lines.size(), 3u) << b.Out;
    EXPECT_NE(lines[0].find("{\"taxsimid\":1,\"year\":1984,\"settled\":true,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"v19\":11064.00,"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "{\"taxsimid\":2,\"year\":1984,\"line\":3,\"error\":\"" + std::string(row.Error) + "\"}");
    EXPECT_NE(lines[2].find("{\"taxsimid\":3,\"year\":1984,\"settled\":true,"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("\"v19\":3465.00,"), std::string::npos) << lines[2];
  }
  // Without a taxsimid the result names the row; an ignored variable that
  // is not 0 is named; a header that names no variable of the table reads
  // no row.
  const Batched noId = Batch({"--format", "taxsim"}, "mstat pwages state\n1 20000 36\n1 x 0\n");
  EXPECT_EQ(noId.Status, 1);
  const std::vector<std::string> lines = Lines(noId.Out);
  ASSERT_EQ(lines.size(), 2u) << noId.Out;
  EXPECT_EQ(lines[0].rfind("{\"taxsimid\":1,\"year\":1984,\"settled\":true,", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(",\"ignored\":[\"state\"]}"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "{\"taxsimid\":2,\"year\":1984,\"line\":3,\"error\":\"pwages 'x' is not a number\"}");
  const Batched badHeader = Batch({"--format", "taxsim"}, "taxsimid,pwage\n1,20000\n");
  EXPECT_EQ(badHeader.Status, 1);
  EXPECT_EQ(badHeader.Out, "");
  EXPECT_EQ(badHeader.Err, "quillbox: line 1: the header names 'pwage', which is no TAXSIM variable of 1984\n");
  EXPECT_EQ(Batch({"--format", "taxsim", "--fields", "1040:112"}, "").Err,
            "quillbox: --fields: Form 1040 has no line index 112 that holds an amount\n");
}

// A household of random figures, in the columns of the header.
std::string RandomRow(std::mt19937& random, int id) {
  auto pick = [&](std::initializer_list<int> choices) {
    return *(choices.begin() + std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random));
  };
  auto amount = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
  const int mstat = pick({1, 1, 2, 2, 3, 6});
  const bool joint = mstat == 2;
  const int psemp = pick({0, 0, 0, 12000, -2500});
  std::ostringstream row;
  row << id << ",1984," << mstat << "," << amount(60) + 20 << "," << (joint ? amount(60) + 20 : 0) << ","
      << pick({0, 0, 1, 3}) << "," << amount(20) << "," << amount(20) << "," << amount(90000) << ","
      << (joint ? amount(40000) : 0) << "," << psemp << "," << pick({0, 250, 900}) << "," << pick({0, 1200, 26000})
      << "," << pick({0, 0, -3000, 1500}) << "," << pick({0, 0, 5000, -4000}) << "," << pick({0, 0, 6000}) << ","
      << pick({0, 0, 3000}) << "," << pick({0, 0, 1800, 5000}) << "," << pick({0, 0, 4500}) << "," << pick({0, 0, 900})
      << "." << pick({0, 25, 50}) << "\n";
  return row.str();
}

// The name of a form's data file on drive A ("MTXSCHA.M84").
std::string FileOnDrive(FormIndex slot) { return StoredFileName(NameOnDrive(DataFileName('A', slot, "M84"))); }

// Each household's return entered on drive A and computed by compute
// --write, against the same household kept by batch: every file of the
// return the same to the byte, every line of every form.
TEST(Batch, ReturnsAreTheFilesComputeWriteLeaves) {
  std::mt19937 random(1984);
  const fs::path kept = fs::path(::testing::TempDir()) / ("qb-kept-" + std::to_string(getpid()));
  fs::remove_all(kept);
  TaxsimColumns columns;
  std::string error;
  ASSERT_TRUE(ReadTaxsimHeader(kHeader, &columns, &error)) << error;
  for (int id = 1; id <= 30; ++id) {
    const std::string row = RandomRow(random, id);
    SCOPED_TRACE(row);
    TaxsimHousehold household;
    ReturnInMemory whole;
    std::vector<std::string> ignored;
    ASSERT_TRUE(ReadTaxsimRow(columns, row, &household, &error)) << error;
    ASSERT_TRUE(EnterTaxsimHousehold(household, &whole, &ignored, &error)) << error;

    testing::ProgramHarness h;
    h.WriteDriveFile('A', "MTXCOMN.M84", whole.Common.Bytes);
    for (const ReturnFile& f : whole.Forms) h.WriteDriveFile('A', FileOnDrive(f.Slot), f.Bytes);
    const testing::Computed c = testing::Compute(h, {"--write"});
    ASSERT_EQ(c.Status, 0) << c.Err;

    const Batched b = Batch({"--format", "taxsim", "--keep", kept.string()}, kHeader + row);
    ASSERT_EQ(b.Status, 0) << b.Out << b.Err;
    DirectoryDisk keptDisk;
    keptDisk.SetDrive('A', (kept / std::to_string(id) / "A").string());
    std::vector<FormIndex> slots = {kCommonFileSlot};
    for (const ReturnFile& f : whole.Forms) slots.push_back(f.Slot);
    for (FormIndex slot : slots) {
      const std::string name = FileOnDrive(slot);
      EXPECT_TRUE(keptDisk.ReadFile('A', name) == h.ReadDriveFile('A', name)) << name;
    }
  }
  fs::remove_all(kept);
}

// Whole-return documents, one a line: each result under the document's id
// with the key figures compute reports for the same return, its files kept
// as compute --write leaves them, and a document that cannot be read
// between them.
TEST(Batch, DocumentsGiveTheFiguresAndFilesOfCompute) {
  const std::string documents[] = {
      R"({"id":"smith-84","forms":{"TX1040":{"lines":[{"index":3,"amount":1},{"index":9,"amount":1},)"
      R"({"index":23,"amount":30000}]},"TXSCHB":{"lines":[{"index":7,"description":"2   First Bank","amount":1200}]}}})",
      R"({"id":17,"forms":{"TX1040":{"lines":[{"index":4,"amount":1},{"index":9,"amount":1},{"index":12,"amount":1},)"
      R"({"index":23,"amount":52650}]},"TXSCHW":{"lines":[{"index":3,"amount":14250}]}}})",
  };
  const fs::path kept = fs::path(::testing::TempDir()) / ("qb-kept-documents-" + std::to_string(getpid()));
  fs::remove_all(kept);
  const Batched b =
      Batch({"--keep", kept.string()},
            documents[0] + "\n" + R"({"id":"bad","forms":{"TXSCHX":{"lines":[]}}})" + "\n" + documents[1] + "\n");
  EXPECT_EQ(b.Status, 1) << b.Err;
  const std::vector<std::string> results = Lines(b.Out);
  ASSERT_EQ(results.size(), 3u) << b.Out;
  EXPECT_EQ(results[1], R"({"id":null,"line":2,"error":"TXSCHX: there is no form TXSCHX"})");
  const std::string ids[] = {"smith-84", "17"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(ids[i]);
    const std::string& result = results[i == 0 ? 0 : 2];
    EXPECT_EQ(result.rfind(i == 0 ? R"({"id":"smith-84","settled":true,)" : R"({"id":17,"settled":true,)", 0), 0u)
        << result;
    ReturnDocument document;
    TextRefusal refusal;
    ASSERT_TRUE(ReadReturnDocument(documents[i], &document, &refusal)) << refusal.Why;
    testing::ProgramHarness h;
    for (const DocumentForm& f : document.Forms) h.WriteDriveFile('A', FileOnDrive(f.Form), f.Bytes);
    const testing::Computed c = testing::Compute(h, {"--write", "--format", "json"});
    ASSERT_EQ(c.Status, 0) << c.Err;
    const auto object = [](const std::string& json, const std::string& key) {
      const size_t at = json.find("\"" + key + "\":{");
      return at == std::string::npos ? std::string() : json.substr(at, json.find("}}", at) + 2 - at);
    };
    EXPECT_EQ(object(result, "form1040"), object(c.Out, "form1040"));
    EXPECT_NE(object(result, "form1040"), "");
    DirectoryDisk keptDisk;
    keptDisk.SetDrive('A', (kept / ids[i] / "A").string());
    for (FormIndex slot : {kCommonFileSlot, kForm1040Slot, i == 0 ? kScheduleBSlot : kScheduleWSlot})
      EXPECT_TRUE(keptDisk.ReadFile('A', FileOnDrive(slot)) == h.ReadDriveFile('A', FileOnDrive(slot))) << slot;
  }
  fs::remove_all(kept);
}

TEST(Batch, AKeptHomeIsAReturnComputeFindsSettledAndIsNeverWrittenTwice) {
  const fs::path kept = fs::path(::testing::TempDir()) / ("qb-kept-twice-" + std::to_string(getpid()));
  fs::remove_all(kept);
  const std::string input = std::string(kHeader) + "7,1984,2,40,38,0,0,0,38400,14250,0,0,0,0,0,0,0,0,0,0\n";
  ASSERT_EQ(Batch({"--format", "taxsim", "--keep", kept.string()}, input).Status, 0);

  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"compute", "--home", (kept / "7").string()}, {}, &line, &error)) << error;
  UnattendedConsole console;
  DirectoryDisk disk;
  disk.SetDrive('A', (kept / "7" / "A").string());
  std::ostringstream out, err;
  EXPECT_EQ(ComputeReturn(line, console, disk, out, err), 0) << err.str();
  EXPECT_EQ(out.str().substr(0, 23), "Settled after 1 round\nF") << out.str();

  const fs::path form1040 = kept / "7" / "A" / "MTX1040.M84";
  const auto before = fs::last_write_time(form1040);
  const Batched again = Batch({"--format", "taxsim", "--keep", kept.string()}, input);
  EXPECT_EQ(again.Status, 1);
  EXPECT_NE(again.Out.find("\"error\":\"" + (kept / "7").string() + " is there already: nothing kept\""),
            std::string::npos)
      << again.Out;
  EXPECT_EQ(fs::last_write_time(form1040), before);
  fs::remove_all(kept);
}

// The program started with a pipe for its standard input, its results read
// from a pipe.
class PipedProgram {
 public:
  explicit PipedProgram(const std::vector<std::string>& args) {
    int in[2], out[2];
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv = {QB_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    char* envp[] = {nullptr};
    EXPECT_EQ(posix_spawn(&pid_, QB_PROGRAM, &actions, nullptr, argp.data(), envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~PipedProgram() {
    CloseInput();
    if (out_ >= 0) close(out_);
    if (pid_ > 0) Finish();
  }
  void Write(const std::string& text) {
    ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  // The next line of the results, as soon as it comes.
  std::string ReadLine() {
    std::string line;
    char c;
    while (read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // Waits for the end: the exit status and the most resident size in KiB.
  std::pair<int, long> Finish() {
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    pid_ = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
  }
  int Input() const { return in_; }
  int Output() const { return out_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

TEST(Batch, AResultIsHandedOverBeforeTheNextRecordComes) {
  PipedProgram p({"batch", "--format", "taxsim"});
  p.Write(std::string(kHeader) + "1,1984,2,40,38,0,0,0,38400,14250,0,0,0,0,0,0,0,0,0,0\n");
  EXPECT_EQ(p.ReadLine().rfind("{\"taxsimid\":1,\"year\":1984,\"settled\":true,", 0), 0u);
  p.Write("2,1984,1,70,0,0,0,0,0,0,0,0,26000,-3000,0,4000,0,0,0,0\n");
  EXPECT_EQ(p.ReadLine().rfind("{\"taxsimid\":2,\"year\":1984,\"settled\":true,", 0), 0u);
  p.CloseInput();
  EXPECT_EQ(p.ReadLine(), "");
  EXPECT_EQ(p.Finish().first, 0);
}

// The most resident size of a batch of so many plain households, their
// results read and dropped.
long ResidentSizeOf(long records) {
  PipedProgram p({"batch", "--format", "taxsim"});
  const pid_t reader = fork();
  if (reader == 0) {
    close(p.Input());
    char buffer[1 << 16];
    while (read(p.Output(), buffer, sizeof buffer) > 0) {
    }
    _exit(0);
  }
  std::string chunk = "taxsimid,mstat,page,pwages,intrec\n";
  for (long n = 1; n <= records; ++n) {
    chunk += std::to_string(n) + ",1," + std::to_string(20 + n % 60) + "," + std::to_string(n % 90000) + "," +
             std::to_string(n % 3 * 1000) + "\n";
    if (chunk.size() > (1 << 16) || n == records) {
      p.Write(chunk);
      chunk.clear();
    }
  }
  p.CloseInput();
  const auto [status, resident] = p.Finish();
  waitpid(reader, nullptr, 0);
  EXPECT_EQ(status, 0);
  return resident;
}

// Minutes long: run with QUILLBOX_LONG_TESTS=1.
TEST(Batch, AMillionRecordsStayInTheResidentSizeOfAThousand) {
  if (std::getenv("QUILLBOX_LONG_TESTS") == nullptr) GTEST_SKIP() << "set QUILLBOX_LONG_TESTS=1 to run";
  const long thousand = ResidentSizeOf(1000);
  const long million = ResidentSizeOf(1'000'000);
  std::cout << "resident size: 1,000 records " << thousand << " KiB, 1,000,000 records " << million << " KiB\n";
  EXPECT_LE(million, thousand + thousand / 20);
}

}  // namespace
}  // namespace qb
