// The whole-return document in memory: the forms of every golden return
// written as one document and read back give their data files byte for
// byte; lines not given are the supplied form's; the id is kept; and each
// text that is not a document, or a form in it that cannot be stored, is
// refused in words at its form and line, with nothing given.
#include "store/return_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "shell/run_state.h"
#include "store/catalogue.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"
#include "tests/golden_case.h"
#include "tests/strict_json.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// Bytes of one line's record in a data file, with no gap between records, so line n starts at (n -
// 1) * 67. The slices below divide it as 4 bytes of label, 55 of description and 8 of number.
constexpr size_t kRecord = 67;

// The form of a data file's name (M, the stem, a dot, the extension).
FormIndex FormOfFile(const fs::path& file) { return FormOfStem(file.stem().string().substr(1)); }

// The catalogue's stem is trimmed of its padding before the name is built, for a name with blanks
// in it would match no supplied file. SuppliedFileBytes answers an unknown name with an empty
// string, not an error.
std::string SuppliedTemplate(FormIndex form) {
  return SuppliedFileBytes("D" + WithoutTrailingBlanks(CatalogueEntry(form).FileStem) + ".T84");
}

// The data file that stands in for whatever a document leaves out, and so the expected bytes
// wherever a text gives no line.
std::string SuppliedForm(FormIndex form) {
  return SuppliedFileBytes("M" + WithoutTrailingBlanks(CatalogueEntry(form).FileStem) + ".M84");
}

std::string Document(const std::vector<ExportLines>& forms, bool exact) {
  std::ostringstream out;
  WriteReturnDocument(forms, exact, out);
  return out.str();
}

TEST(ReturnDocument, EveryGoldenReturnWrittenAndReadBackGivesItsFilesByteForByte) {
  const RunScope run;
  const std::vector<testing::GoldenCase> cases = testing::FindGoldenCases();
  // Without a least number, a search that found no cases would let the loop pass having checked
  // nothing.
  ASSERT_GE(cases.size(), 5u);
  for (const testing::GoldenCase& golden : cases) {
    SCOPED_TRACE(golden.Name);
    std::vector<ExportLines> forms;
    std::vector<std::string> files;
    for (const auto& [key, bytes] : testing::ExpectedFiles(golden)) {
      const FormIndex form = FormOfFile(key.second);
      // Index 0 stands for no form: an expected file whose stem names none has no place in a
      // document.
      if (form == 0) continue;
      const std::string flags = SuppliedTemplate(form);
      forms.push_back(ExportLinesOf(form, key.second, bytes, &flags));
      // Pushed in step with forms, so that files[i] holds the bytes from which forms[i] was
      // exported.
      files.push_back(bytes);
    }
    // Two forms at the least, so that each document also tests what separates its forms and the
    // order they come in.
    ASSERT_GE(forms.size(), 2u);
    const std::string text = Document(forms, true);

    // The document is JSON, each form under its stem as export prints it.
    testing::JsonValue parsed;
    std::string error;
    ASSERT_TRUE(testing::StrictJson::Parse(text, &parsed, &error)) << error;
    // Fatal on a mismatch, because the loop indexes Members by the position in forms.
    ASSERT_EQ(parsed["forms"].Members.size(), forms.size());
    for (size_t i = 0; i < forms.size(); ++i) {
      const auto& [stem, object] = parsed["forms"].Members[i];
      EXPECT_EQ(stem, WithoutTrailingBlanks(CatalogueEntry(forms[i].Form).FileStem));
      std::ostringstream single;
      // Printed with the same exact flag as the document, since the search below needs the same
      // characters, directly after the stem and its colon.
      WriteJsonLines(forms[i], true, single);
      EXPECT_NE(text.find("\"" + stem + "\":" + single.str()), std::string::npos) << stem;
      EXPECT_EQ(object["lines"].Items.size(), forms[i].Lines.size());
    }

    ReturnDocument document;
    TextRefusal refusal;
    ASSERT_TRUE(ReadReturnDocument(text, &document, &refusal)) << refusal.Where << ": " << refusal.Why;
    EXPECT_FALSE(document.Id);
    ASSERT_EQ(document.Forms.size(), forms.size());
    for (size_t i = 0; i < forms.size(); ++i) {
      EXPECT_EQ(document.Forms[i].Form, forms[i].Form);
      // An empty answer means that no byte differs; otherwise the text it gives shows up in the
      // failure.
      EXPECT_EQ(testing::FirstDifferentByte(files[i], document.Forms[i].Bytes), "") << forms[i].File;
    }
  }
}

TEST(ReturnDocument, LinesNotGivenAreTheSuppliedFormsAndTheIdIsKept) {
  const RunScope run;
  const FormIndex scheduleB = FormOfStem("TXSCHB");
  const FormIndex common = FormOfStem("TXCOMN");
  // The text also carries what the reader must put up with: an unknown field with nested values, a
  // stem in lower case, a stem repeated inside its own form, and forms in an order of their own.
  const std::string text =
      "{\"id\": \"smith-1984\", \"note\": [1, {\"x\": null}], \"forms\": {"
      "\"txschb\": {\"lines\": [{\"index\": 7, \"description\": \"FIRST SAVINGS BANK\", \"amount\": 600}]},"
      "\"TXCOMN\": {\"stem\": \"TXCOMN\", \"lines\": []}}}";
  ReturnDocument document;
  TextRefusal refusal;
  ASSERT_TRUE(ReadReturnDocument(text, &document, &refusal)) << refusal.Where << ": " << refusal.Why;
  // The comparison fails on an absent id as well as on a different one.
  EXPECT_EQ(document.Id, "smith-1984");
  ASSERT_EQ(document.Forms.size(), 2u);
  EXPECT_EQ(document.Forms[0].Form, scheduleB);
  EXPECT_EQ(document.Forms[1].Form, common);
  EXPECT_EQ(document.Forms[1].Bytes, SuppliedForm(common));

  const std::string supplied = SuppliedForm(scheduleB);
  // A reference into document, good only until the second read below, which empties Forms.
  const std::string& made = document.Forms[0].Bytes;
  ASSERT_EQ(made.size(), supplied.size());
  const size_t line7 = 6 * kRecord;
  EXPECT_EQ(made.substr(0, line7), supplied.substr(0, line7));
  EXPECT_EQ(made.substr(line7 + kRecord), supplied.substr(line7 + kRecord));
  // The text gives no label, so the 4 supplied bytes stay; the 18 characters of the name are
  // padded to 55, which makes the 59 compared here.
  EXPECT_EQ(made.substr(line7, 59), supplied.substr(line7, 4) + FixedWidth("FIRST SAVINGS BANK", 55));
  // The number takes the last 8 bytes of the record, from 402 + 59 = 461 to 468.
  EXPECT_EQ(DecodeNumber(std::string_view(made).substr(line7 + 59, 8)), 600);

  // Reading into the document already filled shows that a good read replaces the former id and
  // forms rather than adding to them. The id comes after the forms here, and as a number it is
  // kept as its digits.
  ASSERT_TRUE(ReadReturnDocument("{\"forms\": {}, \"id\": 1984}", &document, &refusal));
  EXPECT_EQ(document.Id, "1984");
  EXPECT_TRUE(document.Forms.empty());
}

TEST(ReturnDocument, WhatIsNotAStorableReturnIsRefusedAtItsFormAndLine) {
  const RunScope run;
  struct Case {
    const char* Name;
    std::string Text;
    // Both are compared whole, so a change to the reader's wording has to be made here too.
    std::string Where, Why;
  };
  // A line object that is good by itself, so that a row using it is refused for what surrounds it.
  const std::string wages = "{\"index\":23,\"amount\":32000}";
  const Case cases[] = {
      {"an export of one form", "{\"stem\":\"TX1040\",\"lines\":[" + wages + "]}", "the text",
       "it has no forms, so it is not a whole return"},
      {"not JSON", "forms", "the text", "an object was expected"},
      {"forms not an object", "{\"forms\":[]}", "the text", "an object was expected"},
      {"more after the object", "{\"forms\":{}} {}", "the text", "there is more after the JSON object"},
      {"forms given twice", "{\"forms\":{},\"forms\":{}}", "the text", "the field forms is given twice"},
      {"an id that is an object", "{\"id\":{},\"forms\":{}}", "the text", "the id is not a text or a number"},
      {"an unknown form", "{\"forms\":{\"TXSCHZ\":{\"lines\":[]}}}", "TXSCHZ", "there is no form TXSCHZ"},
      {"one form in two spellings", "{\"forms\":{\"TXSCHB\":{\"lines\":[]},\"txschb\":{\"lines\":[]}}}", "txschb",
       "the form TXSCHB is given twice"},
      {"a form whose stem is another's", "{\"forms\":{\"TXSCHB\":{\"stem\":\"TXSCHA\",\"lines\":[]}}}", "TXSCHB",
       "its stem names the form TXSCHA"},
      {"a form without lines", "{\"forms\":{\"TX1040\":{\"stem\":\"TX1040\"}}}", "TX1040", "it has no lines"},
      {"a form that is not an object", "{\"forms\":{\"TX1040\":[]}}", "TX1040", "an object was expected"},
      {"a line object cut short", "{\"forms\":{\"TX1040\":{\"lines\":[" + wages + ",{\"index\":24",
       "TX1040 line object 2", "an object does not end"},
      {"a line outside the form", "{\"forms\":{\"TXCOMN\":{\"lines\":[{\"index\":51}]}}}", "TXCOMN line object 1",
       "line 51 is outside the form, whose lines are 1 to 50"},
      {"a line given twice", "{\"forms\":{\"TX1040\":{\"lines\":[" + wages + "," + wages + "]}}}", "TX1040 line 23",
       "the line is given twice"},
      {"a description too long",
       "{\"forms\":{\"TX1040\":{\"lines\":[{\"index\":23,\"description\":\"" + std::string(56, 'w') + "\"}]}}}",
       "TX1040 line 23", "the description is too long for its record (at most 55 characters after the label)"},
      {"an amount beyond the number layout", "{\"forms\":{\"TX1040\":{\"lines\":[{\"index\":23,\"amount\":1e39}]}}}",
       "TX1040 line 23", "the amount 1e+39 does not fit the number layout of the data file"},
      {"an amount its empty line would not count",
       "{\"forms\":{\"TXSCHB\":{\"lines\":[{\"index\":7,\"label\":\"\",\"description\":\"\",\"amount\":5}]}}}",
       "TXSCHB line 7", "an amount without the payer's name is not counted: give the name"},
      // A form after a good one is refused all the same.
      {"a bad form after a good one",
       "{\"forms\":{\"TX1040\":{\"lines\":[" + wages + "]},\"TXSCHA\":{\"lines\":[{\"index\":3,\"amount\":\"x\"}]}}}",
       "TXSCHA line object 1", "the field amount is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ReturnDocument document;
    // A mark set beforehand, so that a reader that clears or fills the id before it refuses is
    // caught.
    document.Id = "untouched";
    TextRefusal refusal;
    // Not fatal, so one row that fails still lets the remaining rows run.
    EXPECT_FALSE(ReadReturnDocument(c.Text, &document, &refusal));
    EXPECT_EQ(refusal.Where, c.Where);
    EXPECT_EQ(refusal.Why, c.Why);
    EXPECT_EQ(document.Id, "untouched");
    // This matters most for the last row, where TX1040 has been read without fault before TXSCHA
    // is refused: the good form must not be left behind.
    EXPECT_TRUE(document.Forms.empty());
  }
}

}  // namespace
}  // namespace qb
