// Form 1040's listing and change handlers: the identity block, the packed
// box lines of the IRS layout, the figures written into descriptions, and
// the change screens of the check boxes, counts and preparer text lines.
#include "forms/form1040_screens.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/cross_form.h"
#include "calc/form_work.h"
#include "calc/shared_rules.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "editor/listing.h"
#include "forms/form1040.h"
#include "forms/form1040_print.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "store/form_store.h"

namespace qb {

using namespace form1040;

namespace {

// Signature and preparer lines are wider than ordinary descriptions. The self-employed mark at
// characters 64 to 66 needs this width.
constexpr size_t kTextLineSize = 67;
constexpr int kCountWidth = 2;

// ShowExemptionBoxes writes the marks over the three blanks at offsets 5, 20 and 37, counted from
// 0. A change of wording here must keep those offsets or change them there too.
constexpr const char* kExemptionBoxText = "6a  [   ] Yourself [   ] 65 or over [   ] Blind";
// Exactly as long as "6a  [   ] Yourself" (18 characters): the two blanks after "Spouse" cover the
// last letters of "Yourself", so the boxes behind it stay in place.
constexpr const char* kSpouseBoxStart = "6b  [   ] Spouse  ";

double AmountOf(int line) { return FormSheet.Lines[line].Amount; }

// Characters first to first + count - 1 (counted from 1) of a text, blank
// padded where the text is shorter.
std::string Characters(const std::string& text, size_t first, size_t count) {
  // The test comes before substr because substr throws when it starts beyond the end; a missing
  // part becomes blanks instead.
  return FixedWidth(first - 1 < text.size() ? text.substr(first - 1) : std::string(), count);
}

// Puts the text into the line's description from character first on; the
// description is blank padded if it is shorter.
void PutIntoDescription(FormLine& line, size_t first, const std::string& text) {
  std::string& description = line.Description;
  // Padding comes first because replace throws when its start lies beyond the end. Six characters
  // at 47, for example, need a description of at least 52.
  if (description.size() < first - 1 + text.size()) description.resize(first - 1 + text.size(), ' ');
  // As many characters go out as come in, so the text behind the field keeps its place.
  description.replace(first - 1, text.size(), text);
}

// An amount as FormatAmount writes it with 2 decimals, when that text reads
// as a positive number; otherwise an empty text.
std::string PositiveAmountText(double amount) {
  std::string text = FormatAmount(amount, 2);
  // The decision rests on the written text, not on the amount, so an amount that rounds to "0.00"
  // is left blank like a zero. "1,234.56" reads as 1, which is enough to count as positive.
  return LeadingNumber(text) > 0 ? text : std::string();
}

std::string ListedDate() {
  // A date already set for the listing wins over the clock.
  if (!ListingState.ListingDate.empty()) return ListingState.ListingDate;
  const DateTime now = Con().Now();
  char text[16];
  // The remainders hold month and day to two digits and the year to four, so an ordinary date
  // takes 10 characters and the buffer has room to spare.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.Month % 100, now.Day % 100, now.Year % 10000);
  return text;
}

bool IrsLayout() { return OutputSettings.IrsFormat; }

// Leaves the output line open: the caller must finish it with OutputLine.
void OutputStart() { OutputText(OutputSettings.Margin + ListingState.LineLabel); }

// The three exemption boxes of line 6a or 6b in IRS layout: one line with
// the three marks and their count.
void ShowExemptionBoxes(int line) {
  std::string text = kExemptionBoxText;
  if (line == kSpouseBoxLine6b) text.replace(0, std::string(kSpouseBoxStart).size(), kSpouseBoxStart);
  // Padded to the full description width so that the count stands in the same column as those of
  // ShowWithCount.
  text = FixedWidth(text, kDescriptionSize);
  // These offsets count from 0, unlike the character positions given to PutIntoDescription. The
  // three boxes must be consecutive lines of the sheet.
  text.replace(5, 3, CheckBoxMark(AmountOf(line)));
  text.replace(20, 3, CheckBoxMark(AmountOf(line + 1)));
  text.replace(37, 3, CheckBoxMark(AmountOf(line + 2)));
  // The count is added up from the box amounts themselves: 1, 0 and 0 show as "[ 1 ]".
  const double count = AmountOf(line) + AmountOf(line + 1) + AmountOf(line + 2);
  OutputStart();
  OutputLine(text + CountMask(count));
}

// The count in its mask takes the place of the ordinary amount column.
void ShowWithCount(int line) {
  OutputStart();
  OutputLine(SheetLine(line).Description + CountMask(AmountOf(line)));
}

// A packed box line: the fixed texts with the marks of the lines between
// them, and optionally an amount after them.
void ShowPackedBoxes(const char* const* texts, int firstLine, int boxes, const double* amount) {
  OutputStart();
  std::string row = texts[0];
  for (int b = 0; b < boxes; ++b) row += CheckBoxMark(AmountOf(firstLine + b)) + texts[b + 1];
  if (amount != nullptr) row += MaskAmount(*amount);
  OutputLine(row);
}

// Each text closes the bracket of the mark before it and opens the next one. The last opens none,
// which is why three boxes need four texts.
const char* const kTaxBoxTexts[] = {"38  Tax from [", "] Table [", "] Sch XYZ [", "] Sch G       38 "};
const char* const kAdditionalTaxTexts[] = {"39  Tax from Form [", "] 4970 [", "] 4972 [", "] 5544       39 "};
const char* const kCreditFormTexts[] = {"    From Form [", "] 3800 [", "] 3468 [", "] 5884 [", "] 6478"};

// The text of a preparer line typed anew.
ChangeStep ChangePreparerText(int line) {
  PrintLineText(line, kTextLineSize);
  ScreenEndLine();
  ScreenPrint("Change description");
  ScreenNewLine();
  EditResult answer = EditText(SheetLine(line).Description, static_cast<int>(kTextLineSize));
  // Leaving before the assignment keeps the old description whole when the entry is escaped.
  if (answer.escaped) return ChangeStep::AskLineAgain;
  // Padded or cut back to 67 characters, so the line keeps its size however short the answer is.
  SheetLine(line).Description = FixedWidth(answer.text, kTextLineSize);
  PrintLineText(line, kTextLineSize);
  return ChangeStep::ChangeFinished;
}

// The self-employed box inside the preparer's signature line.
ChangeStep ChangeSelfEmployedBox(int line) {
  PrintLineText(line, kTextLineSize);
  ScreenEndLine();
  ScreenPrint("Check [Box]? Yes or No");
  // "N" is the preset answer, so Enter alone clears the box.
  EditResult answer = AskChoice("N");
  if (answer.escaped) return ChangeStep::AskLineAgain;
  // The mark lives only in the description; the line's amount is not touched. Any answer but "Y"
  // writes three blanks over an earlier "CHK".
  PutIntoDescription(SheetLine(line), 64, answer.text == "Y" ? "CHK" : "   ");
  PrintLineText(line, kTextLineSize);
  return ChangeStep::ChangeFinished;
}

}  // namespace

std::string CountMask(double count) {
  std::string digits;
  // Converting a number that is not finite, or too large for long long, is undefined, so such
  // counts never reach the cast and show as "%**".
  if (!std::isfinite(count) || std::fabs(count) >= 1e15) {
    digits = "%**";
  } else {
    // Rounded as a print mask rounds: half away from zero.
    const double whole = std::round(count);
    digits = std::to_string(static_cast<long long>(whole));
    // A count too wide for the mask is written in full behind a "%", and the mask grows: 123 gives
    // "[%123 ]". A minus sign takes a digit position, so -1 still fits but -10 does not.
    digits = digits.size() > kCountWidth ? "%" + digits : RightJustified(digits, kCountWidth);
  }
  return "[" + digits + " ]";
}

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // The accepted characters are collected in a string of their own because strtod needs a
  // terminating zero, which a string_view does not promise. It also keeps strtod from reading
  // exponents or words such as "inf".
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      digits = true;
    }
  }
  // A sign or a point without a digit is no number: "-" and "." give 0.
  if (!digits) return 0;
  return std::strtod(number.c_str(), nullptr);
}

// The blanks up to 10 characters matter: they wipe out a longer figure left by an earlier listing.
std::string DividendsText(double dividends) { return FixedWidth(PositiveAmountText(dividends), 10); }

// Only an amount of exactly 100 gives "100.00"; any other, 0 included, gives "200.00". Both texts
// are 6 characters long.
std::string ExclusionText(double exclusion) { return exclusion == 100 ? "100.00" : "200.00"; }

std::string RepaymentText(double repaid) {
  // As long as the filled text, 9 characters of figure and 9 of "repayment", so a repayment gone
  // back to 0 is fully erased.
  if (repaid == 0) return std::string(18, ' ');
  return RightJustified(FormatAmount(repaid, 2), 9) + "repayment";
}

std::string TaxExemptInterestText(double interest) {
  // The 13 blanks match "TIE " and its 9 characters of figure.
  if (interest == 0) return std::string(13, ' ');
  return "TIE " + RightJustified(FormatAmount(interest, 2), 9);
}

std::string PenaltyText(double penalty) { return RightJustified(PositiveAmountText(penalty), 10); }

void PrintForm1040IdentityBlock() {
  // Only an amount of exactly 1 counts as yes; any other shows the no box.
  const std::string yourBox = CommonAmount(kCommonCampaignFund) == 1 ? kYesBox : kNoBox;
  const std::string spouseBox = CommonAmount(kCommonSpouseCampaignFund) == 1 ? kYesBox : kNoBox;
  const std::string& names = CommonDescription(kCommonNameLine);
  const std::string& address = CommonDescription(kCommonAddressLine);
  const std::string& margin = OutputSettings.Margin;

  // Characters 1 to 41 and 42 to 52 of the name line are printed as separate columns, with the
  // occupation cut to 19 characters beside them. The address line is split the same way, next to
  // the spouse's occupation.
  OutputLine(margin + Characters(names, 1, 41) + " " + Characters(names, 42, 11) + " " +
             Characters(CommonDescription(kCommonOccupationLine), 1, 19));
  OutputLine(margin + Characters(address, 1, 41) + " " + Characters(address, 42, 11) + " " +
             Characters(CommonDescription(kCommonSpouseOccupationLine), 1, 19));
  if (IrsLayout()) ListingState.PageLines += 1;
  OutputLine(margin + Characters(CommonDescription(kCommonCityLine), 1, 31) + "P E Cam'pn You " + yourBox + " Spouse " +
             spouseBox);
  OutputEndLine();
  // Three lines of text and the blank line after them.
  ListingState.PageLines += 4;
}

void WriteForm1040ListedTexts(const FormWork& work, int line, const std::string& date) {
  if (line >= kSingleBoxLine1 && line <= kWidowBoxLine5) {
    PutIntoDescription(work.Line(line), 6, CheckBoxMark(work[line]));
    return;
  }
  switch (line) {
    case kExemptionsLine6e:
      // This must run before the line is shown, because ShowWithCount prints the amount that the
      // sum stores here.
      SumLines(work, kExemptionsLine6e, kYourselfBoxLine6a, kSecondDependentsTextLine6d);
      break;
    case kDividendsLine9a:
      // The dividends fill characters 23 to 32 and the exclusion 47 to 52; the wording between
      // them stays.
      PutIntoDescription(work.Line(line), 23, DividendsText(work[line]));
      PutIntoDescription(work.Line(line), 47, ExclusionText(work[kDividendExclusionStorage]));
      break;
    case kUnemploymentTaxableLine20b:
      PutIntoDescription(work.Line(line), 38, RepaymentText(work.CommonAmount(kCommonUnemploymentRepaid)));
      break;
    case kSocialSecurityTaxableLine21b:
      PutIntoDescription(work.Line(line), 43, TaxExemptInterestText(work.CommonAmount(kCommonTaxExemptInterest)));
      break;
    case kAmountOwedLine68:
      // The mark takes characters 42 to 44 and the penalty 46 to 55, which leaves the closing
      // bracket at 45 alone.
      PutIntoDescription(work.Line(line), 42, CheckBoxMark(work[kPenaltyLine68]));
      PutIntoDescription(work.Line(line), 46, PenaltyText(work[kPenaltyLine68]));
      break;
    case kYourSignatureText:
    case kPreparerSignatureText:
      // Both signature lines keep their date at characters 38 to 47, and a shorter date is blank
      // padded over the old one.
      PutIntoDescription(work.Line(line), 38, FixedWidth(date, 10));
      break;
    default:
      break;
  }
}

ListingStep ShowForm1040Line(int& line) {
  // Tested first, so nothing is written into the sheet when the printed form takes over the whole
  // listing.
  if (OutputSettings.UsePrintedForm) {
    PrintForm1040OnIrsForm();
    return ListingStep::ListingEnded;
  }
  // The totals of 38 and 39 are not shown here, since the packed box lines further on carry them
  // at their end.
  if (IrsLayout() && (line == kTaxLine38 || line == kAdditionalTaxesLine39)) return ListingStep::SkipLine;
  // Must come before any line is shown, since what follows prints the descriptions and the count
  // just written.
  WriteForm1040ListedTexts(WorkInMemory(), line, ListedDate());

  if (IrsLayout() && (line == kYourselfBoxLine6a || line == kSpouseBoxLine6b)) {
    ShowExemptionBoxes(line);
    // Leaves line on the last of the three boxes, so its two companions are not shown again: 9
    // becomes 11, and 6b follows at 12.
    line += 2;
    return ListingStep::AlreadyShown;
  }
  if (IrsLayout() && (line == kChildrenCountLine6c || line == kOtherDependentsCountLine6d)) {
    ShowWithCount(line);
    return ListingStep::AlreadyShown;
  }
  switch (line) {
    case kExemptionsLine6e:
      ShowWithCount(line);
      return ListingStep::AlreadyShown;
    case kIraPayments1985Line26:
      // Cut to 39 characters, which puts the amount in an inner column left of the ordinary ones.
      PrintLineText(line, 39);
      PrintAmount(line);
      return ListingStep::AlreadyShown;
    default:
      break;
  }
  // The packed box lines go on after the last of their boxes.
  if (IrsLayout() && line == kTableTaxLine38) {
    const double tax = AmountOf(kTaxLine38);
    ShowPackedBoxes(kTaxBoxTexts, kTableTaxLine38, 3, &tax);
    line = kScheduleGTaxLine38;
    return ListingStep::AlreadyShown;
  }
  if (IrsLayout() && line == kForm4970TaxLine39) {
    const double tax = AmountOf(kAdditionalTaxesLine39);
    ShowPackedBoxes(kAdditionalTaxTexts, kForm4970TaxLine39, 3, &tax);
    line = kForm5544TaxLine39;
    return ListingStep::AlreadyShown;
  }
  if (IrsLayout() && line == kForm3800CreditLine48) {
    // No amount goes with these boxes; the credit is listed on a line of its own.
    ShowPackedBoxes(kCreditFormTexts, kForm3800CreditLine48, 4, nullptr);
    line = kForm6478CreditLine48;
    return ListingStep::AlreadyShown;
  }
  switch (line) {
    case kDependentCaveatBoxLine34a:
      return ListingStep::ShowCheckBox;
    case kAmountOwedLine68:
      PrintLine(line, true);
      // The penalty is already part of this line's description, so the IRS layout passes over its
      // own line. The work layout still lists it separately.
      if (IrsLayout()) line = kPenaltyLine68;
      return ListingStep::CheckKeysOnly;
    default:
      return ListingStep::ShowByFlags;
  }
}

void ListForm1040Identity() {
  if (!OutputSettings.UsePrintedForm) PrintForm1040IdentityBlock();
}

ListingStep Form1040Listing(int& line) {
  // The title record's identity block was shown in the course of the
  // calculation.
  if (line != 1) return ShowForm1040Line(line);
  return ListingStep::SkipLine;
}

ChangeStep Form1040Change(int line) {
  // The blank-numbered line between the filing status boxes and the exemption boxes belongs to
  // neither range and falls through to ChangeByFlags.
  if ((line >= kSingleBoxLine1 && line <= kWidowBoxLine5) ||
      (line >= kYourselfBoxLine6a && line <= kSpouseBlindBoxLine6b) || line == kDependentCaveatBoxLine34a)
    return ChangeStep::ChangeCheckBox;
  if (line == kChildrenCountLine6c || line == kOtherDependentsCountLine6d) return ChangeStep::EnterCount;
  if (line >= kFirstPreparerText && line <= kLastPreparerText) return ChangePreparerText(line);
  if (line == kPreparerSignatureText) return ChangeSelfEmployedBox(line);
  return ChangeStep::ChangeByFlags;
}

}  // namespace qb
