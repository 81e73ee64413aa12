// Tests of the fields inside descriptions: packed amounts that read as 0
// when blank, cut short or damaged, and text fields written into their
// characters only.
#include "calc/description_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "tests/test_text.h"

namespace qb {
namespace {

using testing::Desc;

// The comparison is exact, so encoding and decoding must give back the very same double, and a
// refused field must read as plain 0.
TEST(PackedField, ReadsTheNumberOrZero) {
  struct Case {
    const char* name;
    std::string bytes;
    double value;
  };
  // The last byte is the exponent. At its top value the number is still finite but far beyond
  // kPackedFieldLimit, so the limit check has to turn it into 0.
  std::string huge = EncodeNumber(1);
  huge[7] = static_cast<char>(0xFF);  // 2^127
  // Text is refused in two ways: "ABCDEFGH" has so small an exponent (H) that the value times 1e6
  // rounds to 0, while "for taxy" (y) scales to some thousands with a fraction left over. 0.175
  // passes because it scales to 175000.
  const Case cases[] = {
      {"a number", EncodeNumber(1234.56), 1234.56},
      {"a negative number", EncodeNumber(-0.01), -0.01},
      // Small amounts whose eight bytes are all text characters.
      {"0.175 (bytes 0333333~)", EncodeNumber(0.175), 0.175},
      {"0.225", EncodeNumber(0.225), 0.225},
      {"0.0875", EncodeNumber(0.0875), 0.0875},
      {"eight zero bytes", std::string(8, '\0'), 0},
      {"eight blanks", std::string(8, ' '), 0},
      {"text typed over the field", "ABCDEFGH", 0},
      {"digits and blanks", "12.50   ", 0},
      {"lower-case text", "for taxy", 0},
      {"a value no form reaches", huge, 0},
      {"seven bytes", EncodeNumber(5).substr(0, 7), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPackedField(c.bytes), c.value) << c.name;
}

TEST(PackedField, PutAndReadInsideADescription) {
  std::string description = Desc("3a  Rents received");
  PutPackedField(description, 44, 1000);
  EXPECT_EQ(description.size(), 59u);
  EXPECT_EQ(description.substr(0, 43), Desc("3a  Rents received").substr(0, 43));
  EXPECT_EQ(description.substr(43, 8), EncodeNumber(1000));
  EXPECT_EQ(PackedFieldOf(description, 44), 1000);
  EXPECT_EQ(PackedFieldOf(description, 36), 0);

  // A short description reaches no field, and is padded when one is put.
  std::string shortText = "26A";
  // The field would end at character 59 and the text ends at 3, so nothing is decoded.
  EXPECT_EQ(PackedFieldOf(shortText, 52), 0);
  PutPackedField(shortText, 52, 7);
  EXPECT_EQ(shortText.size(), 59u);
  EXPECT_EQ(shortText.substr(0, 51), Desc("26A").substr(0, 51));
  EXPECT_EQ(PackedFieldOf(shortText, 52), 7);
}

TEST(DescriptionField, WritesOnlyItsCharacters) {
  std::string description = Desc("26A");
  // Characters 5 to 29 have room up to TWENTY; "-FIVE" is cut and 30 to 36 stay blank.
  PutDescriptionField(description, 5, 25, "A NAME LONGER THAN TWENTY-FIVE");
  PutDescriptionField(description, 37, 10, "12-34");
  EXPECT_EQ(description, Desc("26A A NAME LONGER THAN TWENTY       12-34"));
  EXPECT_EQ(DescriptionField(description, 37, 10), "12-34     ");
  EXPECT_EQ(DescriptionField("AB", 2, 4), "B   ");
  // The start lies past the end of the text, where taking a substring would throw; blanks come
  // back instead.
  EXPECT_EQ(DescriptionField("AB", 9, 2), "  ");
}

TEST(PackedField, DamagedSecondColumnsAndPropertyColumnsSumAsZero) {
  FormSheet = SheetRecord{};
  // The row needs its label: a line blank in its first 35 characters is left out of sums, and the
  // damaged field would never be read.
  std::string damaged = Desc("26A ROW");
  damaged.replace(51, 8, "LOSS:12 ");
  FormSheet.Lines[5].Description = damaged;
  FormSheet.Lines[6].Description = WithSecondColumn(Desc("26B ROW"), 40);
  std::string huge = EncodeNumber(1);
  huge[7] = static_cast<char>(0xFF);
  FormSheet.Lines[7].Description = Desc("26C ROW").substr(0, 51) + huge;
  FormSheet.Lines[8].Description = Desc("TOTALS");
  SumLines(8, 5, 7, true);
  EXPECT_EQ(SecondColumnOf(FormSheet.Lines[8].Description), 40);

  // The text starts at character 36 and is 33 long, so it covers all three fields up to 59.
  FormSheet.Lines[9].Description = Desc("4   Advertising").substr(0, 35) + "TYPED TEXT OVER THE THREE COLUMNS";
  PropertyAmounts totals{};
  const PropertyAmounts values = UnpackPropertyColumns(WorkInMemory(), 9, totals);
  EXPECT_EQ(values, (PropertyAmounts{0, 0, 0}));
  EXPECT_EQ(UnpackPropertyColumns(WorkInMemory(), kFormSheetLines + 5, totals), (PropertyAmounts{0, 0, 0}));
  FormSheet = SheetRecord{};
}

}  // namespace
}  // namespace qb
