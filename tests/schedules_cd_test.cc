// Schedules C and D through the whole program: chosen from the Forms and
// Schedules menu, read from drive A, filled in on their change screens,
// listed on the display and the printer in both layouts, written back and
// read again; and the round trip of their results through Form 1040 and
// the Common File.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/cross_form.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "platform/printer.h"
#include "platform/unattended_console.h"
#include "shell/command_line.h"
#include "shell/list_command.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/program_harness.h"
#include "tests/test_text.h"
#include "core/fixed_text.h"

namespace qb {
namespace {

using testing::Desc;
using testing::kToProcessMenu;
using testing::ProgramHarness;

// From the Process menu: the form of the menu key chosen and read from
// drive A with extension M84.
std::string ToForm(char key) { return std::string("my") + key + "{Enter}{Enter}"; }
// Listings: display or printer, margin 0, work or IRS layout, the key wait.
constexpr const char* kDisplayWork = "pd0wx";
constexpr const char* kPrinterWork = "pp0wx";
constexpr const char* kPrinterIrs = "pp0ix";
// Form 1040 on the display: its printed-form and tax-adjustment questions.
constexpr const char* kForm1040Display = "pd0wn{Enter}x";
// Write to drive A over the file there (asked twice), read it again.
constexpr const char* kWriteBack = "w{Enter}{Enter}yy";
constexpr const char* kReadAgain = "r{Enter}{Enter}";

class SchedulesCdProgram : public ::testing::Test {
 protected:
  void SetUp() override { Harness.Type(kToProcessMenu); }
  void Type(const std::string& keys) { Harness.Type(keys); }
  bool Printed(const std::string& text) const { return Harness.Printer.Text().find(text) != std::string::npos; }
  // Whether the text was printed as a whole line.
  bool PrintedLine(const std::string& text) const {
    std::string line(1, '\n');
    line += text;
    line += '\n';
    return Printed(line);
  }
  double RecordAmount(const std::string& file, int record) const {
    return DecodeNumber(Harness.ReadDriveFile('A', file).substr((record - 1) * kRecordSize + 59, 8));
  }
  std::string RecordText(const std::string& file, int record) const {
    return Harness.ReadDriveFile('A', file).substr((record - 1) * kRecordSize, 59);
  }

  ProgramHarness Harness;
};

TEST_F(SchedulesCdProgram, ScheduleCFilledInListedWrittenAndReadBack) {
  Type(ToForm('c'));
  Type("c");
  Type(
      "2{S-Enter}"
      "Principal business or profession: SHOES{S-Enter}"
      "x");
  Type(
      "8{S-Enter}"
      "y"
      "x");
  Type(
      "13{S-Enter}"
      "y"
      "x");
  Type(
      "16{S-Enter}"
      "y"
      "x");
  Type(
      "19{S-Enter}"
      "10000{S-Enter}"
      "x");
  Type(
      "45{S-Enter}"
      "12500{S-Enter}"
      "x");
  Type(
      "55{S-Enter}"
      "POSTAGE{S-Enter}"
      "25.5{S-Enter}"
      "x");
  Type("{Esc}");
  Type(kDisplayWork);
  Type(kPrinterWork);
  Type(kPrinterIrs);
  Type(kWriteBack);
  // Changed in memory after the write; the Read brings back what was written.
  Type(
      "c"
      "19{S-Enter}"
      "1{S-Enter}"
      "x"
      "{Esc}");
  Type(kReadAgain);
  Harness.Run();

  EXPECT_TRUE(Harness.Saw("        (1)[CHK] Cost  (2)[   ] Market  (3)[   ] Other"));
  EXPECT_TRUE(Harness.Saw("        (1)[   ] Cash  (2)[CHK] Accrual (3)[   ] Other"));
  EXPECT_TRUE(Harness.Saw(WithoutTrailingBlanks(
      " N 65" + Desc("32  Net profit or (loss) (subtract line 31 from line 5)") + MaskAmount(-2525.5))));
  // The work copy lists each box; the IRS layout packs them, without labels.
  EXPECT_TRUE(Printed(" A  8" + Desc("    (1) Cost") + "[CHK]\n"));
  EXPECT_TRUE(Printed(" A 13" + Desc("    (2) Accrual") + "[CHK]\n"));
  EXPECT_TRUE(PrintedLine("        (1)[CHK] Cost  (2)[   ] Market  (3)[   ] Other"));
  EXPECT_TRUE(PrintedLine(Desc("G   Change in valuing opening/closing inventory?") + "[YES][   ]"));
  EXPECT_TRUE(PrintedLine(Desc("30a POSTAGE") + MaskAmount(25.5) + " "));
  EXPECT_EQ(CommonAmount(kCommonBusinessIncome), -2525.5);

  // Every figure as it was written, and the file as written.
  const std::string file = "MTXSCHC.M84";
  ASSERT_EQ(Harness.ReadDriveFile('A', file).size(), 76u * kRecordSize);
  EXPECT_EQ(RecordText(file, 76).substr(0, 3), "END");
  EXPECT_EQ(RecordText(file, 2), Desc("A   Principal business or profession: SHOES"));
  EXPECT_EQ(RecordAmount(file, 65), -2525.5);
  EXPECT_EQ(FormSheet.Lines[19].Amount, 10000);
  EXPECT_EQ(FormSheet.Lines[8].Amount, 1);
  EXPECT_EQ(FormSheet.Lines[13].Amount, 1);
  EXPECT_EQ(FormSheet.Lines[16].Amount, 1);
  EXPECT_EQ(FormSheet.Lines[55].Amount, 25.5);
  EXPECT_EQ(FormSheet.Lines[55].Description, Desc("30a POSTAGE"));
  EXPECT_EQ(FormSheet.Lines[65].Amount, -2525.5);
  EXPECT_EQ(FormSheet.LineCount, 75);
}

TEST_F(SchedulesCdProgram, ScheduleDFilledInListedWrittenAndReadBack) {
  Type(ToForm('d'));
  Type("c");
  // A short-term row typed in full, a long-term row with its gain only,
  // the distributions and a carryover typed as a positive amount.
  Type(
      "3{S-Enter}"
      "100 SH XYZ{S-Enter}"
      "01-15-84"
      "06-30-84"
      "5000{S-Enter}"
      "5500{S-Enter}"
      "500{S-Enter}"
      "{S-Enter}"
      "x");
  Type(
      "23{S-Enter}"
      "{Enter}{Enter}{Enter}{Enter}{Enter}"
      "{Enter}"
      "9000{S-Enter}"
      "x");
  Type(
      "24{S-Enter}"
      "LAND{S-Enter}"
      "{Esc}"
      "x");
  Type(
      "40{S-Enter}"
      "1000{S-Enter}"
      "x");
  Type(
      "43{S-Enter}"
      "800{S-Enter}"
      "x");
  Type("{Esc}");
  Type(kDisplayWork);
  Type(kPrinterWork);
  Type(kPrinterIrs);
  Type(kWriteBack);
  Type(
      "c"
      "23{S-Enter}"
      "{Enter}{Enter}{Enter}{Enter}{Enter}"
      "99{S-Enter}"
      "1{S-Enter}"
      "x"
      "{Esc}");
  Type(kReadAgain);
  Harness.Run();

  // Schedule B never processed: the distributions do not agree.
  EXPECT_TRUE(Harness.Saw("CHECK 1040 line 14, Sch B line 6, Sch D line 15"));
  EXPECT_TRUE(Harness.Saw(" B  3(a)Descrpion (b)Date  (c)Date  (d)Sale  (e)Cost     (f)Loss     (g)Gain"));
  EXPECT_TRUE(Harness.Saw(" B  3100 SH XYZ  |01-15-84|06-30-84|5000    |5500    " + MaskAmount(500) +
                          WithoutTrailingBlanks(MaskAmount(0))));
  EXPECT_TRUE(Harness.Saw(" B 24LAND        |        |        |        |        "));
  // Net long-term 9,200 and short-term -500: 60% of 8,700 deducted.
  const double deduction = 8700 * static_cast<double>(0.6f);
  EXPECT_TRUE(Harness.Saw(WithoutTrailingBlanks(" N 47" + Desc("21  Gain: smaller of line 19 or 20 (0 if 19 no gain)") +
                                                MaskAmount(8700))));
  EXPECT_EQ(CommonAmount(kCommonCapitalGain), 8700 - deduction);
  EXPECT_EQ(CommonAmount(kCommonScheduleDDistributions), 1000);
  // Printed: the work copy with its labels, the IRS layout without them.
  EXPECT_TRUE(Printed(" N 18" + Desc("5   Add lines 1 through 4 in columns f and g").substr(0, 48) + MaskAmount(-500) +
                      MaskAmount(0) + "\n"));
  EXPECT_TRUE(PrintedLine("(a)Descrpion (b)Date  (c)Date  (d)Sale  (e)Cost     (f)Loss     (g)Gain"));
  EXPECT_TRUE(PrintedLine(Desc("18  Long-term capital loss carryover after 1969") + MaskAmount(-800) + " "));

  // The file keeps both columns of the row; the Read brings them back.
  const std::string file = "MTXSCHD.M84";
  ASSERT_EQ(Harness.ReadDriveFile('A', file).size(), 90u * kRecordSize);
  EXPECT_EQ(SecondColumnOf(RecordText(file, 3)), 500);
  EXPECT_EQ(SecondColumnOf(RecordText(file, 18)), -500);
  EXPECT_EQ(RecordAmount(file, 43), -800);
  const FormLine& row = FormSheet.Lines[3];
  EXPECT_EQ(row.Description.substr(0, 48), "100 SH XYZ  |01-15-84|06-30-84|5000    |5500    ");
  EXPECT_EQ(SecondColumnOf(row.Description), 500);
  EXPECT_EQ(FormSheet.Lines[23].Amount, 9000);
  EXPECT_EQ(SecondColumnOf(FormSheet.Lines[23].Description), 0);
  EXPECT_EQ(FormSheet.Lines[40].Amount, 1000);
  EXPECT_EQ(FormSheet.Lines[49].Amount, 8700 - deduction);
}

TEST_F(SchedulesCdProgram, ScheduleResultsReachForm1040AndStayInTheCommonFile) {
  // Form 1040: single, one exemption, wages 30,000 (taxable 29,000).
  Type(ToForm('1'));
  Type(
      "c"
      "3{Enter}"
      "y"
      "x"
      "9{S-Enter}"
      "y"
      "x"
      "23{S-Enter}"
      "30000{S-Enter}"
      "x"
      "{Esc}");
  Type(kForm1040Display);
  Type(kWriteBack);
  // Schedule C with a profit of 4,000.
  Type(ToForm('c'));
  Type(
      "c"
      "19{S-Enter}"
      "4000{S-Enter}"
      "x"
      "{Esc}");
  Type(kDisplayWork);
  // Schedule D with a long-term loss of 5,000, of which half counts.
  Type(ToForm('d'));
  Type(
      "c"
      "23{S-Enter}"
      "{Enter}{Enter}{Enter}{Enter}{Enter}"
      "5000{S-Enter}"
      "{S-Enter}"
      "x"
      "{Esc}");
  Type(kDisplayWork);
  Type(ToForm('1'));
  Type(kForm1040Display);
  // The Common File written, then read again.
  Type(ToForm('m'));
  Type(kWriteBack);
  Type(kReadAgain);
  Harness.Run();

  // Schedule D saw the taxable income of the first Form 1040 listing.
  EXPECT_TRUE(Harness.Saw("25c Taxable 29,000.00 -(  -5,000.00) -   2,300.00"));
  EXPECT_TRUE(
      Harness.Saw(WithoutTrailingBlanks(Desc("12  Business income or (loss) (Schedule C)") + MaskAmount(4000))));
  EXPECT_TRUE(Harness.Saw(WithoutTrailingBlanks(Desc("13  Capital gain or (loss) (Schedule D)") + MaskAmount(-2500))));
  // Wages, business income and the loss: total income 31,500.
  EXPECT_TRUE(Harness.Saw(
      WithoutTrailingBlanks(Desc("23  Add lines 7 through 22. This is your total income") + MaskAmount(31500))));
  EXPECT_EQ(RecordAmount("MTXCOMN.M84", kCommonBusinessIncome), 4000);
  EXPECT_EQ(RecordAmount("MTXCOMN.M84", kCommonCapitalGain), -2500);
  EXPECT_EQ(CommonAmount(kCommonBusinessIncome), 4000);
  EXPECT_EQ(CommonAmount(kCommonCapitalGain), -2500);
  EXPECT_EQ(CommonAmount(kCommonTaxableIncome), 30500);
}

// Single returns with one exemption and a capital loss, listed through
// `quillbox list` with Schedule D and Form 1040 in turn.
class LossLimitProgram : public SchedulesCdProgram {
 protected:
  // Form 1040: single, one exemption, the wages typed; written to drive A.
  // With `listed` it is listed first, so the Common File written after it
  // holds its taxable income and no capital result.
  void EnterForm1040(const std::string& wages, bool listed) {
    Type(ToForm('1'));
    Type(
        "c"
        "3{Enter}y"
        "x"
        "9{S-Enter}y"
        "x"
        "23{S-Enter}");
    Type(wages);
    Type(
        "{S-Enter}"
        "x"
        "{Esc}");
    if (listed) Type(kForm1040Display);
    Type(kWriteBack);
  }
  // Schedule D: the loss typed into the loss column of the transaction
  // row; written to drive A with the Common File.
  void EnterScheduleDLoss(int row, const std::string& loss) {
    Type(ToForm('d'));
    Type("c");
    Type(std::to_string(row));
    Type(
        "{S-Enter}"
        "{Enter}{Enter}{Enter}{Enter}{Enter}");
    Type(loss);
    Type(
        "{S-Enter}"
        "{S-Enter}"
        "x"
        "{Esc}");
    Type(kWriteBack);
    Type(ToForm('m'));
    Type(kWriteBack);
    Harness.Run();
  }

  // Schedule D's lines 57 and 54 (its lines 25c and 25) and Form 1040's
  // line 64 (its line 37), each as often as the form was listed.
  struct LossRows {
    std::vector<std::string> Adjusted, Deductible, Taxable;
  };
  LossRows ListInTurn(const std::vector<std::string>& forms) {
    CommandLine line;
    line.Mode = Command::List;
    line.Operands = forms;
    line.Margin = 0;
    UnattendedConsole console;
    console.SetNow(DateTime{1985, 1, 15, 10, 30, 0});
    CapturePrinter printer;
    std::ostringstream err;
    EXPECT_EQ(ListForms(line, console, Harness.Disk, printer, err), 0) << err.str();
    LossRows rows;
    std::istringstream listed(printer.Text());
    for (std::string row; std::getline(listed, row);) {
      if (row.rfind(" N 5725c", 0) == 0) rows.Adjusted.push_back(row);
      if (row.rfind(" N 5425 ", 0) == 0) rows.Deductible.push_back(row.substr(64));
      if (row.rfind(" N 6437 ", 0) == 0) rows.Taxable.push_back(row.substr(64));
    }
    return rows;
  }
};

TEST_F(LossLimitProgram, LossLimitSettlesWhenScheduleDAndForm1040AreListedInTurn) {
  // Wages 2,000, so taxable income 1,000; a long-term loss of 2,000, of
  // which half counts.
  EnterForm1040("2000", true);
  EnterScheduleDLoss(23, "2000");

  const LossRows rows = ListInTurn({"D", "1", "D", "1", "D", "1"});
  // The first listing is the one of a new return: 1,000 + 2,000 - 2,300,
  // so 700 of the loss and taxable income 300; every listing after it
  // starts from the same 1,000 and shows the same.
  ASSERT_EQ(rows.Adjusted.size(), 3u);
  ASSERT_EQ(rows.Deductible.size(), 3u);
  ASSERT_EQ(rows.Taxable.size(), 3u);
  for (size_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round + 1);
    EXPECT_EQ(rows.Adjusted[round], " N 5725c Taxable  1,000.00 -(  -2,000.00) -   2,300.00" + MaskAmount(700));
    EXPECT_EQ(rows.Deductible[round], MaskAmount(-700) + " ");
    EXPECT_EQ(rows.Taxable[round], MaskAmount(300) + " ");
  }
}

TEST_F(LossLimitProgram, LossThatBringsTaxableIncomeToZeroStaysTheSameOnEveryRound) {
  // Wages 1,500, so taxable income 500 before the loss; a short-term loss
  // of 3,000, all of which counts.
  EnterForm1040("1500", false);
  EnterScheduleDLoss(3, "3000");

  const LossRows rows = ListInTurn({"1", "D", "1", "D", "1", "D", "1"});
  // 500 + 3,000 - 2,300 = 1,200 of the loss on every round, though Form
  // 1040 shows taxable income 0 from the second listing on: 500 - 1,200
  // is below 0.
  ASSERT_EQ(rows.Adjusted.size(), 3u);
  ASSERT_EQ(rows.Deductible.size(), 3u);
  ASSERT_EQ(rows.Taxable.size(), 4u);
  for (size_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round + 1);
    EXPECT_EQ(rows.Adjusted[round], " N 5725c Taxable    500.00 -(  -3,000.00) -   2,300.00" + MaskAmount(1200));
    EXPECT_EQ(rows.Deductible[round], MaskAmount(-1200) + " ");
  }
  EXPECT_EQ(rows.Taxable[0], MaskAmount(500) + " ");
  for (size_t round = 1; round < 4; ++round) EXPECT_EQ(rows.Taxable[round], MaskAmount(0) + " ") << round + 1;
}

TEST(SchedulesSupplied, FilesOfSchedulesCAndDAreWrittenOntoAnEmptyDriveA) {
  ProgramHarness h(false);
  InstallSuppliedFiles(h.Disk, 'A');
  struct Case {
    const char* Data;
    const char* Template;
    size_t Records;
  };
  for (const Case& c : {Case{"MTXSCHC.M84", "DTXSCHC.T84", 76}, Case{"MTXSCHD.M84", "DTXSCHD.T84", 90}}) {
    const std::string data = h.ReadDriveFile('A', c.Data);
    ASSERT_EQ(data.size(), c.Records * kRecordSize) << c.Data;
    EXPECT_EQ(data.substr((c.Records - 1) * kRecordSize, 3), "END") << c.Data;
    EXPECT_EQ(h.ReadDriveFile('A', c.Template).size(), static_cast<size_t>(kTemplateRecords * kTemplateRecordSize));
  }
}

}  // namespace
}  // namespace qb
