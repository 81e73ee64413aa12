// TAXSIM's household records for 1984: the table of its variables, the
// header and rows read, and the household put onto the supplied blank forms
// (their data files' bytes, with the amounts and texts of the lines it
// fills) for the whole-return engine.
#include "shell/taxsim_household.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "calc/cross_form.h"
#include "calc/filing_status.h"
#include "calc/worksheet_boxes.h"
#include "core/fixed_text.h"
#include "forms/form1040.h"
#include "forms/form1040_lines.h"
#include "forms/form2441.h"
#include "forms/form2441_lines.h"
#include "forms/schedule_a.h"
#include "forms/schedule_a_lines.h"
#include "forms/schedule_b.h"
#include "forms/schedule_b_lines.h"
#include "forms/schedule_c.h"
#include "forms/schedule_c_lines.h"
#include "forms/schedule_d.h"
#include "forms/schedule_d_lines.h"
#include "forms/schedule_se.h"
#include "forms/schedule_se_lines.h"
#include "forms/schedule_w.h"
#include "forms/schedule_w_lines.h"
#include "forms/worksheet_20b.h"
#include "forms/worksheet_20b_lines.h"
#include "forms/worksheet_21b.h"
#include "forms/worksheet_21b_lines.h"
#include "store/catalogue.h"
#include "store/form_store.h"
#include "store/number_layout.h"
#include "store/supplied_files.h"

namespace qb {

namespace {

using V = TaxsimVariable;
using enum TaxsimUse;

// Turns rows of household figures into filled-in 1984 forms and picks the result figures out of
// the computed return. ReadTaxsimHeader settles which variable each column holds, ReadTaxsimRow
// reads a row by those columns, and EnterTaxsimHousehold writes the household over copies of the
// blank forms; after the engine has run, TaxsimFiguresOf collects the results. This table steers
// the reading: its names match the header, its flags choose the number check, and its use decides
// whether an amount is refused or reported as ignored. The reading and entering steps return false
// with the reason in the error text.
constexpr std::array<TaxsimVariableDesc, kTaxsimVariables> kVariables = {{
    {V::Id, "taxsimid", true, Fills, "the record's id in the results (without it, the row's number)"},
    {V::Year, "year", true, Fills, "1984 only; any other year refuses the row (without the column, 1984)"},
    {V::State, "state", true, Ignored, "state tax: no state return is computed"},
    {V::FilingStatus, "mstat", true, Fills,
     "Form 1040 lines 1 to 4: 1 single (head of household with dependents), 2 joint, 3 head of household, "
     "6 separate; 8 (a dependent's return) and any other code refuse the row"},
    {V::PrimaryAge, "page", true, Fills, "Form 1040 line 6a, 65 or over, from 65"},
    {V::SpouseAge, "sage", true, Fills, "Form 1040 line 6b, 65 or over, from 65 (joint returns)"},
    {V::Dependents, "depx", true, Fills, "Form 1040 line 6c, the number of dependent children"},
    {V::FirstDependentAge, "age1", true, Fills,
     "Form 2441 line 1: each of the first three dependents under 15 is a qualifying person"},
    {V::SecondDependentAge, "age2", true, Fills, "as age1, the second dependent"},
    {V::ThirdDependentAge, "age3", true, Fills, "as age1, the third dependent"},
    {V::PrimaryWages, "pwages", false, Fills,
     "Form 1040 line 7; Schedule W line 1 (a); Schedule SE line 11a with psemp; Form 2441 line 3a"},
    {V::SpouseWages, "swages", false, Fills,
     "Form 1040 line 7; Schedule W line 1 (b); Schedule SE line 11a with ssemp; Form 2441 line 3b"},
    {V::PrimarySelfEmployment, "psemp", false, Fills,
     "Schedule C line 1a; Schedule SE line 2; Schedule W line 2 (a); Form 2441 line 3a"},
    {V::SpouseSelfEmployment, "ssemp", false, Fills,
     "Schedule C line 1a; Schedule SE line 2; Schedule W line 2 (b); Form 2441 line 3b (one of psemp and ssemp: "
     "the return has one Schedule C and one Schedule SE)"},
    {V::Dividends, "dividends", false, Fills, "Schedule B line 4"},
    {V::Interest, "intrec", false, Fills, "Schedule B line 2"},
    {V::ShortTermGain, "stcg", false, Fills, "Schedule D line 1, column (g) for a gain or (f) for a loss"},
    {V::LongTermGain, "ltcg", false, Fills, "Schedule D line 9, column (g) for a gain or (f) for a loss"},
    {V::OtherPropertyIncome, "otherprop", false, Fills, "Form 1040 line 22, with nonprop"},
    {V::OtherIncome, "nonprop", false, Fills, "Form 1040 line 22, with otherprop"},
    {V::Pensions, "pensions", false, Fills, "Form 1040 line 16"},
    {V::SocialSecurity, "gssi", false, Fills, "worksheet for line 21b, line 1, and its filing-status box"},
    {V::PrimaryUnemployment, "pui", false, Fills,
     "worksheet for line 20b, line 1 (with sui and ui), and its filing-status box"},
    {V::SpouseUnemployment, "sui", false, Fills, "as pui (joint returns)"},
    {V::Unemployment, "ui", false, Fills, "as pui (the name of earlier layouts)"},
    {V::Transfers, "transfers", false, Ignored, "not income on a 1984 return"},
    {V::RentPaid, "rentpaid", false, Ignored, "state credits only"},
    {V::RealEstateTax, "proptax", false, Fills, "Schedule A line 7"},
    {V::OtherItemized, "otheritem", false, Fills, "Schedule A line 22"},
    {V::ChildCare, "childcare", false, Fills, "Form 2441 line 2"},
    {V::Mortgage, "mortgage", false, Fills, "Schedule A line 11a"},
    {V::Under13, "dep13", true, Ignored, "1984's qualifying persons are under 15: give age1 to age3"},
    {V::Under17, "dep17", true, Ignored, "no 1984 credit counts it"},
    {V::Under18, "dep18", true, Ignored, "no 1984 credit counts it"},
    {V::SCorporation, "scorp", false, Refused, "S corporation income is entered on Schedule E"},
    {V::PrimaryBusiness, "pbusinc", false, Refused, "a deduction of later years"},
    {V::PrimaryProfession, "pprofinc", false, Refused, "a deduction of later years"},
    {V::SpouseBusiness, "sbusinc", false, Refused, "a deduction of later years"},
    {V::SpouseProfession, "sprofinc", false, Refused, "a deduction of later years"},
    {V::OutputDetail, "idtl", true, Control, "TAXSIM's choice of results; the batch prints its own"},
}};

// The variables that cannot be below 0.
bool MayBeNegative(V v) {
  // Lists the variables that can carry a loss. ReadTaxsimRow refuses a minus value for the others,
  // so a new variable is held to 0 or more until it is added here. Some listed here are still
  // refused by EnterTaxsimHousehold when they are not 0.
  switch (v) {
    case V::PrimarySelfEmployment:
    case V::SpouseSelfEmployment:
    case V::ShortTermGain:
    case V::LongTermGain:
    case V::OtherPropertyIncome:
    case V::OtherIncome:
    case V::SCorporation:
    case V::PrimaryBusiness:
    case V::PrimaryProfession:
    case V::SpouseBusiness:
    case V::SpouseProfession:
      return true;
    default:
      return false;
  }
}

// The spouse's own figures, which a return without a spouse refuses.
constexpr V kSpouseVariables[] = {V::SpouseAge, V::SpouseWages, V::SpouseSelfEmployment, V::SpouseUnemployment};

// Indexes by the enum value, so the rows of kVariables must stand in the order of TaxsimVariable;
// a row out of place would give one variable the name and checks of another.
const TaxsimVariableDesc& Desc(V v) { return kVariables[static_cast<size_t>(v)]; }

constexpr double kAmountLimit = 999'999.99;
constexpr double kOnlyYear = 1984;
constexpr double kAgeOfExemption = 65;
// Form 2441's qualifying persons of 1984: dependents under 15.
constexpr double kAgeOfCare = 15;
// The input has ages for three dependents, so Form 2441 never gets more than three qualifying
// persons here, even with depx at 5.
constexpr int kAgedDependents = 3;
// Where the texts of filled lines stand: after the four characters of the
// printed label.
constexpr size_t kTextAfterLabel = 4;
// A Schedule D row's column (a), characters 1 to 12.
constexpr size_t kPropertyColumnWidth = 12;
// The packed second column of a description, characters 52 to 59.
constexpr size_t kSecondColumnAt = 51;
constexpr size_t kPackedWidth = 8;
// Characters 1 to 41 of the Common File's line 1: the taxpayer's name.
constexpr size_t kNameWidth = 41;

// TAXSIM's filing-status codes.
enum class TaxsimStatus { Single = 1, Joint = 2, HeadOfHousehold = 3, Separate = 6, Dependent = 8 };

// A field ends at a comma or a run of blanks (a comma with blanks around it
// is one separator).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The fields of a line; a line of only blanks has none.
void SplitFields(std::string_view line, std::vector<std::string_view>* fields) {
  // The fields are views into the line, so its text must outlive them. Empty fields between commas
  // are kept, which holds the later fields in their columns: "1,,3" gives "1", "" and "3", while
  // "1 , 2  3" gives three filled fields.
  fields->clear();
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size()) return;
  for (;;) {
    size_t end = at;
    while (end < line.size() && line[end] != ',' && !IsBlank(line[end])) ++end;
    fields->push_back(line.substr(at, end - at));
    size_t next = end;
    while (next < line.size() && IsBlank(line[next])) ++next;
    if (next < line.size() && line[next] == ',') {
      ++next;
      while (next < line.size() && IsBlank(line[next])) ++next;
      // A comma at the end leaves an empty last field.
      if (next == line.size()) {
        fields->push_back(line.substr(next));
        return;
      }
    } else if (next == line.size()) {
      return;
    }
    at = next;
  }
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// A field as a number: an optional sign, digits, and for an amount at most
// two decimals. False with what is wrong.
bool ReadNumber(std::string_view field, bool whole, double* value, std::string* why) {
  std::string_view digits = field;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  const size_t point = digits.find('.');
  // Without a point, find returns npos and substr then takes all the digits.
  const std::string_view integral = digits.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? "" : digits.substr(point + 1);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Catches an empty field, a lone sign and a lone point.
  if (integral.empty() && decimals.empty()) return *why = "is not a number", false;
  // ".5" passes, but "5." does not, and neither does a second sign, as it is no digit.
  if (!std::all_of(integral.begin(), integral.end(), isDigit) ||
      !std::all_of(decimals.begin(), decimals.end(), isDigit) || (point != std::string_view::npos && decimals.empty()))
    return *why = "is not a number", false;
  // Bounds the sum below: 15 digits and two decimals stay under 10 to the 17th, well inside a long
  // long. Leading zeros count towards the 15.
  if (integral.size() > 15) return *why = "is too large", false;
  // Decimals of zeros are no fraction: 1984.0 is a whole number.
  const size_t significant = decimals.find_last_not_of('0') + 1;
  // significant is the place of the last decimal that is not 0: "12.500" has 1 and passes as an
  // amount, "12.505" has 3 and does not. With no such decimal, npos + 1 wraps round to 0.
  if (whole && significant > 0) return *why = "is not a whole number", false;
  if (!whole && significant > 2) return *why = "has more than two decimals", false;
  // Gathers the value in whole cents so that one division makes the double, without adding up
  // rounded fractions. For "12.5" the sum runs 1, 12, 125, 1250 and gives 12.5; a missing second
  // decimal counts as 0.
  long long cents = 0;
  for (char c : integral) cents = cents * 10 + (c - '0');
  for (size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
  *value = static_cast<double>(negative ? -cents : cents) / 100;
  // Whole-number fields such as the id are exempt, so they may run to 15 digits.
  if (!whole && std::fabs(*value) > kAmountLimit) return *why = "is more than 999,999.99", false;
  return true;
}

// The supplied blank form of a slot (its data file and template).
struct BlankForm {
  std::string Bytes;
  std::string TemplateBytes;
};

const BlankForm& BlankOf(FormIndex slot) {
  // Filled once, at the first call, for all slots together; later households copy from memory. The
  // slot serves as the index without a check and must lie between 0 and kFormSlots.
  static const std::array<BlankForm, kFormSlots + 1> blanks = [] {
    std::array<BlankForm, kFormSlots + 1> all;
    for (FormIndex s = 1; s <= kFormSlots; ++s) {
      const std::string stem = WithoutTrailingBlanks(CatalogueEntry(s).FileStem);
      // A slot without a file stem keeps empty bytes, and FormFill then writes nothing into it.
      if (stem.empty()) continue;
      all[static_cast<size_t>(s)] = {SuppliedFileBytes("M" + stem + ".M84"), SuppliedFileBytes("D" + stem + ".T84")};
    }
    return all;
  }();
  return blanks[static_cast<size_t>(slot)];
}

// A form of the return being filled: the supplied blank form's records
// with the household's amounts and texts written into them.
class FormFill {
 public:
  // Refers to the file's own bytes and owns nothing, so it must not be used once the file it was
  // made from has moved or gone.
  explicit FormFill(ReturnFile& file) : bytes_(file.Bytes) {}

  // A record is the description followed by the encoded number, so the amount starts right after
  // the description.
  void Amount(int line, double amount) { Put(Start(line) + kDescriptionSize, EncodeNumber(amount)); }
  // Text into the description from character at + 1 on.
  void Text(int line, size_t at, std::string_view text) { Put(Start(line) + at, text); }
  // An amount packed into the description from character at + 1 on.
  void Packed(int line, size_t at, double amount) { Put(Start(line) + at, EncodeNumber(amount)); }

 private:
  static size_t Start(int line) { return static_cast<size_t>(line - 1) * kRecordSize; }
  void Put(size_t at, std::string_view bytes) {
    // Replaces bytes by the same number of bytes, so the records behind keep their places. A write
    // that would pass the end is dropped whole rather than lengthening the file.
    if (at + bytes.size() <= bytes_.size()) bytes_.replace(at, bytes.size(), bytes);
  }
  std::string& bytes_;
};

// The return's forms as they are added, each from its supplied blank, its
// strings reused from the household before.
class ReturnBuilder {
 public:
  explicit ReturnBuilder(ReturnInMemory& whole) : whole_(whole) {}

  FormFill Common() {
    Reset(whole_.Common, kCommonFileSlot);
    return FormFill(whole_.Common);
  }
  // The form of the slot, added to the return at its first use; forms are
  // asked for in slot order.
  FormFill Form(FormIndex slot) {
    // Compares with the last form added and no other: asking for A, then B, then A again would put
    // a second A into the return. Growing the list can also move the files, so finish with one
    // FormFill before asking for the next slot.
    if (used_ == 0 || whole_.Forms[used_ - 1].Slot != slot) {
      if (used_ == whole_.Forms.size()) whole_.Forms.emplace_back();
      Reset(whole_.Forms[used_++], slot);
    }
    return FormFill(whole_.Forms[used_ - 1]);
  }
  void Finish() {
    // Drops the forms left over from the household before. If that one used six forms and this one
    // four, the last two would otherwise still be in the return.
    whole_.Forms.resize(used_);
    whole_.Extension = "M84";
  }

 private:
  static void Reset(ReturnFile& file, FormIndex slot) {
    const BlankForm& blank = BlankOf(slot);
    file.Slot = slot;
    // Writes the whole blank over the old bytes, which also clears every amount of the household
    // before; assign lets the string keep its storage.
    file.Bytes.assign(blank.Bytes);
    file.TemplateBytes.assign(blank.TemplateBytes);
  }
  ReturnInMemory& whole_;
  size_t used_ = 0;
};

std::string Shown(double value) {
  char text[32];
  // Whole values show no decimals and others show two: 1984 gives "1984", 12.5 gives "12.50".
  std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.2f", value);
  return text;
}

// Sets the message and returns false, so that a check can refuse in a single return statement.
bool Refuse(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

// The amount of a line of a computed form; 0 for a form outside the return.
double AmountOf(const ComputedReturn& computed, FormIndex slot, int line) {
  const ComputedForm* form = computed.FormOf(slot);
  return form == nullptr ? 0 : form->AmountOf(line);
}

// TaxsimFiguresOf fills the amounts by position, so the order here and the order of its list must
// change together.
const TaxsimFigures kFigureNames = {{
    {"v10", "adjusted gross income: Form 1040 line 32"},
    {"v11", "unemployment compensation in it: Form 1040 line 20b"},
    {"v12", "social security benefits in it: Form 1040 line 21b"},
    {"v13", "zero bracket amount of the filing status (built into line 37 and the tax table)"},
    {"v14", "exemptions: Form 1040 line 36"},
    {"v17", "itemized deductions: Schedule A line 24, before the zero bracket amount (0 without Schedule A)"},
    {"v18", "taxable income less the zero bracket amount: Form 1040 line 37 less v13, not below 0"},
    {"v19", "tax: Form 1040 line 38"},
    {"v24", "child and dependent care credit: Form 1040 line 41"},
    {"setax", "self-employment tax: Form 1040 line 51"},
}};

}  // namespace

const TaxsimFigures& TaxsimFigureNames() { return kFigureNames; }

TaxsimFigures TaxsimFiguresOf(const ComputedReturn& computed) {
  using namespace form1040;
  const auto line1040 = [&](int line) { return AmountOf(computed, kForm1040Slot, line); };
  const double status = AmountOf(computed, kCommonFileSlot, kCommonFilingStatus);
  const double zeroBracket = ZeroBracketAmountOf(FilingStatusOf(status), 0);
  const double amounts[kTaxsimFigures] = {
      line1040(kAdjustedGrossIncomeLine32),
      line1040(kUnemploymentTaxableLine20b),
      line1040(kSocialSecurityTaxableLine21b),
      zeroBracket,
      line1040(kExemptionAmountLine36),
      AmountOf(computed, kScheduleASlot, schedule_a::kAllDeductionsLine24),
      std::max(0.0, line1040(kTaxableIncomeLine37) - zeroBracket),
      line1040(kTaxLine38),
      line1040(kChildCareCreditLine41),
      line1040(kSelfEmploymentTaxLine51),
  };
  // Works on a copy, so the constant table keeps its names and words and just the amounts differ
  // between returns.
  TaxsimFigures figures = kFigureNames;
  for (size_t i = 0; i < kTaxsimFigures; ++i) figures[i].Amount = amounts[i];
  return figures;
}

const std::array<TaxsimVariableDesc, kTaxsimVariables>& TaxsimVariableTable() { return kVariables; }

bool ReadTaxsimHeader(std::string_view header, TaxsimColumns* columns, std::string* error) {
  std::vector<std::string_view> fields;
  SplitFields(header, &fields);
  // Cleared first, so the same columns can take a new header. After a refusal they hold the names
  // read up to that point and should not be used for rows.
  columns->Variables.clear();
  if (fields.empty()) return Refuse(error, "the header names no variable");
  for (std::string_view field : fields) {
    // Makes the match ignore case, as the table's names are in lower case: "PWAGES" finds pwages.
    const std::string name = Lowered(field);
    const auto row =
        std::find_if(kVariables.begin(), kVariables.end(), [&](const TaxsimVariableDesc& d) { return name == d.Name; });
    if (row == kVariables.end())
      return Refuse(error, "the header names '" + std::string(field) + "', which is no TAXSIM variable of 1984");
    // Two columns of one variable would write to the same value, and the later would silently
    // replace the earlier.
    if (std::find(columns->Variables.begin(), columns->Variables.end(), row->Variable) != columns->Variables.end())
      return Refuse(error, "the header names " + name + " twice");
    // The place in this list is the field's place in the row; ReadTaxsimRow pairs the two by
    // index.
    columns->Variables.push_back(row->Variable);
  }
  return true;
}

bool ReadTaxsimRow(const TaxsimColumns& columns, std::string_view row, TaxsimHousehold* household, std::string* error) {
  // Keeps its storage from row to row on each thread. Its views point into the current row and are
  // stale after the call, so nothing may keep them.
  thread_local std::vector<std::string_view> fields;
  SplitFields(row, &fields);
  // The caller may pass the same household for each row, so all of it is cleared; a figure from
  // the row before would otherwise stay wherever a column is absent.
  household->Values.fill(0);
  household->Present.fill(false);
  household->Id.clear();
  // A header without a year column thus passes the year check in EnterTaxsimHousehold, while
  // Present still says that no year was given.
  household->Values[static_cast<size_t>(V::Year)] = kOnlyYear;
  if (fields.size() != columns.Variables.size()) {
    // The id still names the row when its field can be read.
    const auto id = std::find(columns.Variables.begin(), columns.Variables.end(), V::Id);
    const size_t at = static_cast<size_t>(id - columns.Variables.begin());
    double value = 0;
    std::string why;
    // Both tests are needed before the field is read: the header may have no id column, and a
    // short row may end before it. With the id in the first column, the row "7 1984" is refused
    // but still reported as 7.
    if (id != columns.Variables.end() && at < fields.size() && ReadNumber(fields[at], true, &value, &why))
      household->Id = Shown(value);
    return Refuse(error, std::to_string(fields.size()) + " fields where the header names " +
                             std::to_string(columns.Variables.size()));
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const TaxsimVariableDesc& d = Desc(columns.Variables[i]);
    // Refused rather than read as 0, so that a gap between two commas cannot pass for a real
    // amount.
    if (fields[i].empty()) return Refuse(error, std::string(d.Name) + " is empty");
    double value = 0;
    std::string why;
    if (!ReadNumber(fields[i], d.Whole, &value, &why))
      return Refuse(error, std::string(d.Name) + " '" + std::string(fields[i]) + "' " + why);
    if (value < 0 && !MayBeNegative(d.Variable))
      return Refuse(error, std::string(d.Name) + " " + std::string(fields[i]) + " is below 0");
    household->Values[static_cast<size_t>(d.Variable)] = value;
    // Tells a given 0 from a missing column, which the value alone cannot do.
    household->Present[static_cast<size_t>(d.Variable)] = true;
    // Set when its column is reached, so a refusal in an earlier column leaves the id empty. It is
    // written from the number: "007" becomes "7".
    if (d.Variable == V::Id) household->Id = Shown(value);
  }
  return true;
}

bool EnterTaxsimHousehold(const TaxsimHousehold& h, ReturnInMemory* whole, std::vector<std::string>* ignored,
                          std::string* error) {
  ignored->clear();
  if (h[V::Year] != kOnlyYear) return Refuse(error, "year " + Shown(h[V::Year]) + ": the forms are those of 1984");
  for (const TaxsimVariableDesc& d : kVariables) {
    // A 0 counts as not given, so a file may carry columns for refused variables as long as they
    // hold 0.
    if (h[d.Variable] == 0) continue;
    if (d.Use == Refused)
      return Refuse(error, std::string(d.Name) + " " + Shown(h[d.Variable]) + ": not computed (" + d.Words + ")");
    if (d.Use == Ignored) ignored->push_back(d.Name);
  }

  // Without an mstat column the code is 0, which matches no status and is refused at the end of
  // the chain below; a filing status is never assumed.
  const double code = h[V::FilingStatus];
  const double dependents = h[V::Dependents];
  int statusLine = 0;
  if (code == static_cast<double>(TaxsimStatus::Single))
    statusLine = dependents > 0 ? form1040::kHeadOfHouseholdBoxLine4 : form1040::kSingleBoxLine1;
  else if (code == static_cast<double>(TaxsimStatus::Joint))
    statusLine = form1040::kJointReturnBoxLine2;
  else if (code == static_cast<double>(TaxsimStatus::HeadOfHousehold))
    statusLine = form1040::kHeadOfHouseholdBoxLine4;
  else if (code == static_cast<double>(TaxsimStatus::Separate))
    statusLine = form1040::kSeparateReturnBoxLine3;
  else if (code == static_cast<double>(TaxsimStatus::Dependent))
    return Refuse(error, "mstat 8: a dependent's own return is not computed");
  else
    return Refuse(error, "mstat " + Shown(code) + " is no filing status (1, 2, 3 or 6)");
  // Every other status, a separate return included, has no place for the spouse's figures. They
  // are refused rather than dropped, as the tax would otherwise be worked out on less than was
  // given.
  const bool joint = statusLine == form1040::kJointReturnBoxLine2;
  if (!joint)
    for (V v : kSpouseVariables)
      if (h[v] != 0)
        return Refuse(error, std::string(Desc(v).Name) + " " + Shown(h[v]) + " on a return without a spouse (mstat " +
                                 Shown(code) + ")");

  const double pwages = h[V::PrimaryWages], swages = h[V::SpouseWages];
  const double psemp = h[V::PrimarySelfEmployment], ssemp = h[V::SpouseSelfEmployment];
  // From here on at most one of the two is not 0. The steps below rely on it: semp can stand for
  // either, and a psemp other than 0 tells that the business is the taxpayer's.
  if (psemp != 0 && ssemp != 0)
    return Refuse(error, "psemp and ssemp both given: the return has one Schedule C and one Schedule SE");
  // All three are added, so a row with pui 500 and ui 200 enters 700. On a return that is not
  // joint, sui is already known to be 0.
  const double unemployment = h[V::PrimaryUnemployment] + h[V::SpouseUnemployment] + h[V::Unemployment];
  // The box of the worksheets for lines 20b and 21b: a separate return is
  // taken as one of a couple that lived together.
  const int worksheetBox = joint                                             ? kWorksheetSecondBaseBox
                           : statusLine == form1040::kSeparateReturnBoxLine3 ? kWorksheetTogetherBox
                                                                             : kWorksheetFirstBox;

  // Nothing below refuses, so a refused household leaves the return as it was. The forms must be
  // asked for in slot order from here on.
  ReturnBuilder r(*whole);
  {
    FormFill common = r.Common();
    // Without an id the name line stays as the blank form supplies it.
    if (!h.Id.empty()) common.Text(kCommonNameLine, 0, FixedWidth("Household " + h.Id, kNameWidth));
  }

  const double proptax = h[V::RealEstateTax], mortgage = h[V::Mortgage], otheritem = h[V::OtherItemized];
  if (proptax != 0 || mortgage != 0 || otheritem != 0) {
    using namespace schedule_a;
    FormFill a = r.Form(kScheduleASlot);
    a.Amount(kRealEstateTaxesLine7, proptax);
    a.Amount(kInstitutionMortgageInterestLine11a, mortgage);
    if (otheritem != 0) {
      a.Text(kFirstOtherMiscellaneousItemLine22, kTextAfterLabel, "Other itemized deductions");
      a.Amount(kFirstOtherMiscellaneousItemLine22, otheritem);
    }
  }
  const double interest = h[V::Interest], dividends = h[V::Dividends];
  if (interest != 0 || dividends != 0) {
    using namespace schedule_b;
    FormFill b = r.Form(kScheduleBSlot);
    // Text and amount go in together, so a household with dividends alone leaves the interest line
    // as supplied.
    if (interest != 0) {
      b.Text(kFirstInterestPayerLine2, kTextAfterLabel, "Interest received");
      b.Amount(kFirstInterestPayerLine2, interest);
    }
    if (dividends != 0) {
      b.Text(kFirstDividendPayerLine4, kTextAfterLabel, "Dividends received");
      b.Amount(kFirstDividendPayerLine4, dividends);
    }
  }
  // At most one of the two is other than 0, so this is the whole business income; a loss keeps its
  // minus sign.
  const double semp = psemp != 0 ? psemp : ssemp;
  if (semp != 0) r.Form(kScheduleCSlot).Amount(schedule_c::kGrossReceiptsLine1a, semp);
  const double stcg = h[V::ShortTermGain], ltcg = h[V::LongTermGain];
  if (stcg != 0 || ltcg != 0) {
    FormFill d = r.Form(kScheduleDSlot);
    // A gain in column (g), the amount; a loss as a positive figure in
    // column (f), the packed second column.
    for (const auto& [row, gain] :
         {std::pair{schedule_d::kFirstShortRow, stcg}, std::pair{schedule_d::kFirstLongRow, ltcg}}) {
      // A row without a gain or loss gets no text either. With stcg -500 and ltcg 1,200, the
      // short-term row gets 500 packed into its description and the long-term row gets 1,200 as
      // its amount.
      if (gain == 0) continue;
      d.Text(row, 0, FixedWidth("Household", kPropertyColumnWidth));
      if (gain > 0)
        d.Amount(row, gain);
      else
        d.Packed(row, kSecondColumnAt, -gain);
    }
  }
  // Stands apart from the Schedule C step, though the condition is the same, because Schedule D
  // comes between them in slot order.
  if (semp != 0) {
    using namespace schedule_se;
    FormFill se = r.Form(kScheduleSESlot);
    se.Amount(kNetNonfarmProfitLine2, semp);
    // The wages must be those of the person who has the business: with ssemp 8,000, pwages 20,000
    // and swages 3,000, this line gets 3,000.
    se.Amount(kWagesLine11a, psemp != 0 ? pwages : swages);
  }
  // A couple with one earner gets the schedule too, with 0 for the other.
  if (joint && (pwages != 0 || swages != 0 || semp != 0)) {
    using namespace schedule_w;
    FormFill w = r.Form(kScheduleWSlot);
    w.Packed(kWagesLine1, kSecondColumnAt, pwages);
    w.Amount(kWagesLine1, swages);
    w.Packed(kSelfEmploymentLine2, kSecondColumnAt, psemp);
    w.Amount(kSelfEmploymentLine2, ssemp);
  }
  {
    using namespace form1040;
    // Added whatever the amounts are, so each accepted household has at least this form beside the
    // Common File.
    FormFill f = r.Form(kForm1040Slot);
    // A box is ticked by the amount 1.
    f.Amount(statusLine, 1);
    f.Amount(kYourselfBoxLine6a, 1);
    if (h[V::PrimaryAge] >= kAgeOfExemption) f.Amount(kYourselfOver65BoxLine6a, 1);
    if (joint) f.Amount(kSpouseBoxLine6b, 1);
    if (joint && h[V::SpouseAge] >= kAgeOfExemption) f.Amount(kSpouseOver65BoxLine6b, 1);
    f.Amount(kChildrenCountLine6c, dependents);
    // swages is 0 unless the return is joint, so the sum needs no test of the status.
    f.Amount(kWagesLine7, pwages + swages);
    f.Amount(kFullyTaxablePensionsLine16, h[V::Pensions]);
    const double other = h[V::OtherPropertyIncome] + h[V::OtherIncome];
    if (other != 0) {
      f.Text(kOtherIncomeLine22, kTextAfterLabel, "Other income");
      f.Amount(kOtherIncomeLine22, other);
    }
  }
  if (const double care = h[V::ChildCare]; care != 0) {
    using namespace form2441;
    int qualifying = 0;
    const V ages[kAgedDependents] = {V::FirstDependentAge, V::SecondDependentAge, V::ThirdDependentAge};
    // Has is needed because a missing age reads as 0 and would pass for an infant, while an age
    // given as 0 does count. The bound on dependents leaves out surplus ages: depx 1 with age1 8
    // and age2 10 counts one person.
    for (int i = 0; i < kAgedDependents && i < dependents; ++i)
      if (h.Has(ages[i]) && h[ages[i]] < kAgeOfCare) ++qualifying;
    FormFill care2441 = r.Form(kForm2441Slot);
    // A business loss can outweigh the wages, and earned income stops at 0: pwages 10,000 with
    // psemp -12,000 enters 0, not -2,000.
    const double yourEarned = std::max(0.0, pwages + psemp);
    care2441.Amount(kQualifyingPersonsLine1, qualifying);
    care2441.Amount(kExpensesLine2, care);
    care2441.Amount(kYourEarnedIncomeLine3a, yourEarned);
    care2441.Amount(kSpouseEarnedIncomeLine3b, joint ? std::max(0.0, swages + ssemp) : yourEarned);
  }
  if (unemployment != 0) {
    FormFill ws = r.Form(kWorksheet20bSlot);
    ws.Amount(worksheetBox, 1);
    ws.Amount(worksheet_20b::kCompensationReceivedLine1, unemployment);
  }
  if (const double benefits = h[V::SocialSecurity]; benefits != 0) {
    FormFill ws = r.Form(kWorksheet21bSlot);
    ws.Amount(worksheetBox, 1);
    ws.Amount(worksheet_21b::kNetBenefitsLine1, benefits);
  }
  // Must come after the last form, as it cuts the list to the forms used and names the extension
  // of the data files.
  r.Finish();
  return true;
}

}  // namespace qb
