// Tests of the form-source compiler: the data file and template it makes,
// and the sources it refuses, naming file and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tools/generator.h"

namespace qb::gen {
namespace {

// The record n (from 1) of a data file.
std::string Record(const std::string& bytes, int n) { return bytes.substr((n - 1) * kRecordSize, kRecordSize); }

// A form source yields two outputs that are checked separately: the data file, with one fixed-size
// record per number up to the END record, and the template, with one two-byte flag word per line
// of the sheet.
TEST(FormSource, CompilesDataFileAndTemplate) {
  // The source mixes forms the parser must accept: comment and blank lines, indented columns, one
  // CR LF line end among plain ones, a negative amount, and a description of exactly 59
  // characters, the most a record with an amount can hold. Numbers 3 and 6 are left out on
  // purpose, to show how gaps are filled.
  const std::string source =
      "# Schedule X, a test form\n"
      "\n"
      "form TXSCHA 1\n"
      "# rec flags amount |description|\n"
      "  1  -      -      |SCHEDULE A  Itemized deductions|\n"
      "  2  B      12.5   |  1 Medical|\r\n"
      "  4  ATS    -3     |  3 Total |\n"
      "  5  D      0      |" +
      std::string(59, 'x') +
      "|\n"
      "  7  -      0      |END|\n";
  std::vector<GeneratedFile> files;
  std::string error;
  ASSERT_TRUE(CompileFormSource("data/forms/TXSCHA.form", source, &files, &error)) << error;
  // Fatal on a mismatch, because the order matters below: files[0] is read as the data file and
  // files[1] as the template.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].Name, "MTXSCHA.M84");
  EXPECT_EQ(files[1].Name, "DTXSCHA.T84");

  const std::string& data = files[0].Bytes;
  // The highest number given, 7 for END, sets the size, not the five records listed before it. The
  // check stops the test on failure because Record calls substr, which throws when its start lies
  // past the end of the bytes.
  ASSERT_EQ(data.size(), 7u * kRecordSize);
  // Record 1 uses all 67 bytes for its description, while the later ones split them into 59
  // characters and an 8-byte number.
  EXPECT_EQ(Record(data, 1), FixedWidth("SCHEDULE A  Itemized deductions", 67));  // text record
  EXPECT_EQ(Record(data, 2), FixedWidth("  1 Medical", 59) + EncodeNumber(12.5));
  EXPECT_EQ(Record(data, 3), std::string(59, ' ') + std::string(8, '\0'));      // not listed
  EXPECT_EQ(Record(data, 4), FixedWidth("  3 Total ", 59) + EncodeNumber(-3));  // blanks kept
  EXPECT_EQ(Record(data, 5), std::string(59, 'x') + EncodeNumber(0));
  EXPECT_EQ(Record(data, 7), FixedWidth("END", 59) + EncodeNumber(0));

  const std::string& flags = files[1].Bytes;
  // The template covers all 141 lines of the sheet, though the data file ends at record 7.
  ASSERT_EQ(flags.size(), 141u * 2);
  EXPECT_EQ(DecodeWord(flags.substr(0, 2)), 0);
  EXPECT_EQ(DecodeWord(flags.substr(2, 2)), BlankAfter);
  EXPECT_EQ(DecodeWord(flags.substr(4, 2)), 0);
  // The word for record n starts at byte (n - 1) * 2, so record 4 is at byte 6. Its letters ATS
  // combine into one word with a bit set for each.
  EXPECT_EQ(DecodeWord(flags.substr(6, 2)), AmountChangeable | TextOnly | ShortDescription);
  EXPECT_EQ(DecodeWord(flags.substr(8, 2)), DescriptionChangeable);
  // Zero is expected for the unlisted record 6, for END with its "-" flags, and for every line
  // after the data file's last record.
  for (int n = 6; n <= 141; ++n) EXPECT_EQ(DecodeWord(flags.substr((n - 1) * 2, 2)), 0) << n;
}

TEST(FormSource, TextRecordsFollowTheSourceLayout) {
  // Form 1040: lines 112 and up hold 67 characters; the Order Form holds
  // text records only; the Common File none, not even line 1.
  std::vector<GeneratedFile> files;
  std::string error;
  // Records 111 and 112 stand on either side of the text-records limit: 111 still carries an
  // amount, while 112 fills all 67 bytes with text. Record 1 stays a text record although it lies
  // below the limit.
  ASSERT_TRUE(CompileFormSource("f",
                                "form TX1040 11\ntext-records 112\n1 - - |T|\n111 A 5 |a|\n112 - - |" +
                                    std::string(67, 'y') + "|\n113 - - |END|\n",
                                &files, &error))
      << error;
  EXPECT_EQ(Record(files[0].Bytes, 111), FixedWidth("a", 59) + EncodeNumber(5));
  EXPECT_EQ(Record(files[0].Bytes, 112), std::string(67, 'y'));
  EXPECT_EQ(Record(files[0].Bytes, 113), FixedWidth("END", 67));

  // Drops the previous form's output so that files[0] below can only be the data file of the next
  // source.
  files.clear();
  // With the limit at 1, record 2 has no amount either, yet it may still carry a flag such as D.
  ASSERT_TRUE(
      CompileFormSource("f", "form TXORDRF 15\ntext-records 1\n1 - - |a|\n2 D - |b|\n3 - - |END|\n", &files, &error))
      << error;
  EXPECT_EQ(Record(files[0].Bytes, 2), FixedWidth("b", 67));

  files.clear();
  ASSERT_TRUE(CompileFormSource("f", "form TXCOMN 21\n1 DA 1 |n|\n2 - 0 |END|\n", &files, &error)) << error;
  EXPECT_EQ(Record(files[0].Bytes, 1), FixedWidth("n", 59) + EncodeNumber(1));
}

// The tax source tests define a different struct of the same name in the same namespace. The
// unnamed namespace keeps the two types apart when both files are linked into one program.
struct Refusal {
  const char* name;
  std::string source;
  std::string message;  // the whole message: file, line, what is wrong
};

TEST(FormSource, RefusesFaultsNamingFileAndLine) {
  const std::string head = "# test\nform TXSCHB 2\n";  // records start on line 3
  const Refusal cases[] = {
      {"line record too long", head + "1 - - |t|\n2 A 0 |" + std::string(60, 'x') + "|\n3 - 0 |END|\n",
       "s.form:4: the description has 60 characters; record 2 holds 59"},
      {"text record too long", head + "1 - - |" + std::string(68, 'x') + "|\n2 - 0 |END|\n",
       "s.form:3: the description has 68 characters; record 1 holds 67"},
      {"unknown flag", head + "1 - - |t|\n2 AX 0 |a|\n3 - 0 |END|\n",
       "s.form:4: unknown flags \"AX\" (letters A D T B S, or -)"},
      {"flag twice", head + "2 AA 0 |a|\n3 - 0 |END|\n", "s.form:3: unknown flags \"AA\" (letters A D T B S, or -)"},
      {"lower-case flag", head + "2 a 0 |a|\n3 - 0 |END|\n", "s.form:3: unknown flags \"a\" (letters A D T B S, or -)"},
      {"no END", head + "1 - - |t|\n2 A 0 |a|\n", "s.form:4: no END record"},
      {"END not at the start", head + "2 A 0 | END|\n", "s.form:3: no END record"},
      {"record after END", head + "2 - 0 |END|\n3 A 0 |a|\n", "s.form:4: a record after the END record"},
      {"record twice", head + "2 A 0 |a|\n2 A 0 |b|\n3 - 0 |END|\n", "s.form:4: record 2 is given twice"},
      {"out of order", head + "3 A 0 |a|\n2 A 0 |b|\n4 - 0 |END|\n",
       "s.form:4: record 2 is out of order (after record 3)"},
      {"record 0", head + "0 A 0 |a|\n", "s.form:3: bad record number \"0\""},
      {"record not a number", head + "x1 A 0 |a|\n", "s.form:3: bad record number \"x1\""},
      {"beyond the sheet", head + "142 - 0 |END|\n", "s.form:3: record 142 is beyond the 141 lines of the sheet"},
      {"beyond the Common File", "form TXCOMN 21\n52 - 0 |END|\n",
       "s.form:2: record 52 is beyond the 51 lines of the sheet"},
      {"three decimals", head + "2 A 1.234 |a|\n",
       "s.form:3: bad amount \"1.234\" (digits, up to 2 decimals, at most 999999.99)"},
      {"amount letters", head + "2 A abc |a|\n",
       "s.form:3: bad amount \"abc\" (digits, up to 2 decimals, at most 999999.99)"},
      {"amount exponent", head + "2 A 1e5 |a|\n",
       "s.form:3: bad amount \"1e5\" (digits, up to 2 decimals, at most 999999.99)"},
      {"amount too large", head + "2 A 1000000 |a|\n",
       "s.form:3: bad amount \"1000000\" (digits, up to 2 decimals, at most 999999.99)"},
      {"amount dot only", head + "2 A 5. |a|\n",
       "s.form:3: bad amount \"5.\" (digits, up to 2 decimals, at most 999999.99)"},
      {"amount on text record", head + "1 - 0 |t|\n",
       "s.form:3: record 1 is a text record and has no amount (write -)"},
      {"no amount column", head + "2 A |a|\n", "s.form:3: a record is \"NUMBER FLAGS AMOUNT |description|\""},
      {"unclosed description", head + "2 A 0 |a\n", "s.form:3: the description is not closed with \"|\""},
      {"text after description", head + "2 A 0 |a| x\n", "s.form:3: text after the closing \"|\""},
      {"tab in description", head + "2 A 0 |a\tb|\n",
       "s.form:3: the description holds a character that is not printable ASCII"},
      {"no form line", "1 - - |t|\n", "s.form:1: a record before the form line"},
      {"empty source", "# nothing\n", "s.form:1: no form line"},
      {"two form lines", head + "form TXSCHC 3\n", "s.form:3: a second form line"},
      {"bad slot", "form TXSCHB 31\n", "s.form:1: bad slot \"31\" (1 to 30)"},
      {"bad stem", "form TX/SCHB 2\n",
       "s.form:1: bad file stem \"TX/SCHB\" (1 to 7 capitals, digits or file name signs)"},
      {"long stem", "form TXSCHBXY 2\n",
       "s.form:1: bad file stem \"TXSCHBXY\" (1 to 7 capitals, digits or file name signs)"},
      {"form line words", "form TXSCHB\n", "s.form:1: the form line is \"form STEM SLOT\""},
      {"text-records after a record", head + "1 - - |t|\ntext-records 2\n",
       "s.form:4: the text-records line is \"text-records N\" after the form line, before the records"},
      {"text-records beyond the sheet", head + "text-records 142\n",
       "s.form:3: the text-records line is \"text-records N\" after the form line, before the records"},
  };
  for (const Refusal& c : cases) {
    // Adds the case name to any failure in the loop body, since the checks below do not say which
    // source they ran on.
    SCOPED_TRACE(c.name);
    // Fresh for each case, so that neither output nor a message left by an earlier case can affect
    // the checks.
    std::vector<GeneratedFile> files;
    std::string error;
    EXPECT_FALSE(CompileFormSource("s.form", c.source, &files, &error));
    // Compares the full text, so any change to a message's wording, or to a limit quoted in it,
    // must be made in the table as well.
    EXPECT_EQ(error, c.message);
    // A refused source must add no output at all, not even a data file without its template.
    EXPECT_TRUE(files.empty());
  }
}

}  // namespace
}  // namespace qb::gen
