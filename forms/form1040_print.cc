// Form 1040 printed onto the pre-printed IRS form, front and back, after an
// alignment ruler; the same rows go to the screen as a preview.
#include "forms/form1040_print.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "calc/cross_form.h"
#include "console/amount.h"
#include "console/line_editor.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "forms/form1040.h"
#include "forms/form1040_screens.h"
#include "output/output_settings.h"
#include "platform/devices.h"
#include "store/form_store.h"

namespace qb {

using namespace form1040;

namespace {

constexpr int kHintRow = 25;
constexpr int kHintRowBlanks = 79;
// Columns of the buffer kept in front of a right-hand amount; anything put at position 60 or
// beyond is cut off such a row.
constexpr size_t kAmountRowText = 59;
// The same cut for an amount in the middle column: text at position 45 or beyond is lost, so marks
// sharing such a row must lie to its left.
constexpr size_t kMiddleRowText = 44;

constexpr const char* kFrontMark = "XX";
constexpr const char* kBackMark = "X";

double AmountOf(int line) { return FormSheet.Lines[line].Amount; }
// Any non-zero amount counts, so this serves check boxes and also money lines whose figure decides
// whether a box on the form is marked.
bool Checked(int line) { return AmountOf(line) != 0; }

// Characters first to first + count - 1 (from 1) of a text, blank padded.
std::string Characters(const std::string& text, size_t first, size_t count) {
  // substr throws when its start lies past the end of the text, so a text too short for the range
  // gives blanks instead. The padding keeps whatever follows in its column: characters 2 to 5 of
  // "ABC" come out as "BC" and two blanks.
  std::string part = first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
  part.resize(count, ' ');
  return part;
}

const std::string& DescriptionOf(int line) { return FormSheet.Lines[line].Description; }

// The buffer at its 71 characters, whatever was assigned to it.
const std::string& WholeBuffer(std::string& buffer) {
  // Cuts a longer buffer and pads a shorter one, so the substr calls and the indexed writes below
  // can count on the full width.
  buffer.resize(kPrintBufferSize, ' ');
  return buffer;
}

// A row written from the buffer: cleared, then the key check.
bool FinishBufferRow(std::string& buffer, const std::string& row) {
  // The row is already a string of its own here, so clearing the buffer cannot alter it. The
  // clearing comes before the key check's result is returned, so the buffer is blank for the next
  // row even when the user cancels.
  OutputLine(row);
  buffer.assign(kPrintBufferSize, ' ');
  return PollScrollControl() == ScrollControl::GoOn;
}

// The page fed out (on the printer only) and the hint row cleared: the end
// of a side, whole or cancelled, and the skip of a sheet.
void FeedSheet() {
  if (OutputSettings.ToPrinter) OutputFormFeed();
  ClearHintRow();
}

// The rows of one side in order. Once the user cancels at a key check,
// every further row is dropped.
class SidePrinter {
 public:
  bool Going() const { return going_; }

  // Blank rows go out without a key check and leave the buffer alone, so anything already put
  // there waits for the next buffer or amount row.
  void Empty(int rows = 1) {
    for (int r = 0; r < rows && going_; ++r) OutputEndLine();
  }
  // Margin and the text.
  void Text(const std::string& text) {
    if (going_) OutputLine(OutputSettings.Margin + text);
  }
  // Only composes: nothing is written until Buffer, Amount or Middle ends the row, and a later Put
  // over the same positions wins.
  void Put(int position, std::string_view text) {
    if (going_) PutInPrintBuffer(buffer_, position, text);
  }
  void Mark(int position, const char* mark, bool checked) {
    if (checked) Put(position, mark);
  }
  // The key check follows the output, so the row at which the user cancels is still written and
  // the dropping starts with the next one.
  void Buffer() {
    if (going_) going_ = BufferRow(buffer_);
  }
  void Amount(double amount) {
    if (going_) going_ = AmountRow(buffer_, amount);
  }
  void Middle(double amount) {
    if (going_) going_ = MiddleAmountRow(buffer_, amount);
  }
  // Writes one row for each record from first to last, including records that have no name of
  // their own. The range must therefore match the form's rows exactly: records 27 to 33 fill the
  // seven rows 36 to 42 of the front.
  void AmountLines(int first, int last) {
    for (int line = first; line <= last; ++line) Amount(AmountOf(line));
  }
  void MiddleLines(int first, int last) {
    for (int line = first; line <= last; ++line) Middle(AmountOf(line));
  }

 private:
  bool going_ = true;
  // The row being composed.
  std::string buffer_ = std::string(kPrintBufferSize, ' ');
};

// Name and number rows: characters 1-41 at positions 4 to 44, characters
// 42-52 at 59 to 69.
std::string NameAndNumberRow(int commonLine) {
  const std::string& text = CommonDescription(commonLine);
  // Both pieces are padded to their full width, so a short name cannot pull the number to the
  // left: 3 + 41 + 14 = 58 characters always stand before it.
  return std::string(3, ' ') + Characters(text, 1, 41) + std::string(14, ' ') + Characters(text, 42, 11);
}

}  // namespace

// Positions count from 1. Characters falling outside the buffer are dropped one by one, not the
// whole text: "ABC" at position 0 loses its A and leaves B and C in the first two columns. The
// index is signed so that a position below 1 gives a negative number the test can reject.
void PutInPrintBuffer(std::string& buffer, int position, std::string_view text) {
  WholeBuffer(buffer);
  for (size_t k = 0; k < text.size(); ++k) {
    const long at = static_cast<long>(position) - 1 + static_cast<long>(k);
    if (at >= 0 && at < kPrintBufferSize) buffer[static_cast<size_t>(at)] = text[k];
  }
}

bool BufferRow(std::string& buffer) { return FinishBufferRow(buffer, OutputSettings.Margin + WholeBuffer(buffer)); }

bool AmountRow(std::string& buffer, double amount) {
  return FinishBufferRow(buffer,
                         OutputSettings.Margin + WholeBuffer(buffer).substr(0, kAmountRowText) + MaskAmount(amount));
}

bool MiddleAmountRow(std::string& buffer, double amount) {
  return FinishBufferRow(buffer,
                         OutputSettings.Margin + WholeBuffer(buffer).substr(0, kMiddleRowText) + MaskAmount(amount));
}

// Writes a blank or minus sign and the digits, then keeps the last two characters, so a count
// fills exactly two columns: 3 gives " 3", 12 gives "12", and 2.5 gives ".5".
std::string TwoCharacterCount(double count) {
  std::string digits;
  const double magnitude = std::fabs(count);
  // Converting an infinite or far too large double to long long is undefined, so only finite whole
  // numbers below 1e15 take this path; the rest are formatted as text with seven significant
  // digits.
  if (std::isfinite(count) && magnitude == std::trunc(magnitude) && magnitude < 1e15) {
    digits = std::to_string(static_cast<long long>(magnitude));
  } else {
    char text[40];
    std::snprintf(text, sizeof text, "%.7g", magnitude);
    digits = text;
    // A fraction is written without its leading zero (".5").
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  }
  const std::string number = (count < 0 ? "-" : " ") + digits;
  // The sign or blank plus at least one digit makes two characters or more, so the subtraction
  // cannot go below zero.
  return number.substr(number.size() - 2);
}

void ClearHintRow() {
  Scr().PutAt(kHintRow, 1, std::string(kHintRowBlanks, ' '), kNormalAttribute);
  Con().Refresh();
}

// Waits for a key before the ruler goes out, so the user can set the paper first. The ruler takes
// the first row, which is why the row numbers noted in both sides below start at 2.
void AlignPrintedForm() {
  ScreenEndLine();
  ScreenNewLine();
  ScreenPrintAfter(20, "Set printer to top of printed Form 1040");
  PressAnyKey();
  ScreenNewLine();
  OutputLine(kAlignmentRuler);
}

// Prints what the form and the Common File hold at the moment; apart from adding up the exemption
// boxes it calculates nothing, so the amounts must be up to date before the call. Each row of the
// form needs exactly one call that ends a row, or everything below it shifts. The result is false
// when the user cancelled.
bool PrintFront1040() {
  SidePrinter side;
  const std::string& occupation = CommonDescription(kCommonOccupationLine);

  side.Empty(7);                                                    // rows 2-8
  side.Text(NameAndNumberRow(kCommonNameLine));                     // 9
  side.Empty();                                                     // 10
  side.Text(NameAndNumberRow(kCommonAddressLine));                  // 11
  side.Text(std::string(50, ' ') + Characters(occupation, 1, 19));  // 12
  side.Text(std::string(3, ' ') + Characters(CommonDescription(kCommonCityLine), 1, 39) + std::string(10, ' ') +
            Characters(CommonDescription(kCommonSpouseOccupationLine), 1, 19));  // 13
  // 14, 15: the campaign fund, Yes at 45 and No at 54.
  side.Put(CommonAmount(kCommonCampaignFund) == 1 ? 45 : 54, kFrontMark);
  side.Buffer();
  // Any amount other than 1, zero included, marks No, so neither of these two rows is ever left
  // without a mark.
  side.Put(CommonAmount(kCommonSpouseCampaignFund) == 1 ? 45 : 54, kFrontMark);
  side.Buffer();
  // 16-21: the filing status boxes and what is typed beside them.
  side.Mark(12, kFrontMark, Checked(kSingleBoxLine1));
  side.Buffer();
  side.Mark(12, kFrontMark, Checked(kJointReturnBoxLine2));
  side.Put(54, Characters(DescriptionOf(kJointReturnBoxLine2), 38, 16));
  side.Buffer();
  side.Mark(12, kFrontMark, Checked(kSeparateReturnBoxLine3));
  side.Put(54, Characters(DescriptionOf(kSeparateReturnBoxLine3), 38, 16));
  side.Buffer();
  side.Mark(12, kFrontMark, Checked(kHeadOfHouseholdBoxLine4));
  side.Buffer();
  // This box takes two rows: the mark goes on row 19 and the name typed beside it on row 20, which
  // moves the last status box to row 21.
  side.Put(39, Characters(DescriptionOf(kHeadOfHouseholdBoxLine4), 31, 28));
  side.Buffer();
  side.Mark(12, kFrontMark, Checked(kWidowBoxLine5));
  side.Put(47, Characters(DescriptionOf(kWidowBoxLine5), 53, 2));
  side.Buffer();
  // 22, 23: the exemption boxes and their count.
  side.Mark(12, kFrontMark, Checked(kYourselfBoxLine6a));
  side.Mark(30, kFrontMark, Checked(kYourselfOver65BoxLine6a));
  side.Mark(49, kFrontMark, Checked(kYourselfBlindBoxLine6a));
  side.Buffer();
  side.Mark(12, kFrontMark, Checked(kSpouseBoxLine6b));
  side.Mark(30, kFrontMark, Checked(kSpouseOver65BoxLine6b));
  side.Mark(49, kFrontMark, Checked(kSpouseBlindBoxLine6b));
  double boxes = 0;
  for (int line = kYourselfBoxLine6a; line <= kSpouseBlindBoxLine6b; ++line) boxes += AmountOf(line);
  // The amounts are added, not the checked boxes counted, so the figure is right as long as a
  // checked box holds 1: four such boxes print " 4".
  side.Put(69, TwoCharacterCount(boxes));
  side.Buffer();
  side.Empty();  // 24
  // 25-30: children, other dependents and the total of exemptions.
  side.Put(7, Characters(DescriptionOf(kChildrenNamesLine6c), 4, 53));
  side.Put(69, TwoCharacterCount(AmountOf(kChildrenCountLine6c)));
  side.Buffer();
  side.Empty(2);  // 26, 27
  side.Put(7, Characters(DescriptionOf(kFirstDependentsTextLine6d), 4, 53));
  side.Put(69, TwoCharacterCount(AmountOf(kOtherDependentsCountLine6d)));
  side.Buffer();
  side.Put(7, Characters(DescriptionOf(kSecondDependentsTextLine6d), 4, 53));
  side.Buffer();
  side.Put(69, TwoCharacterCount(AmountOf(kExemptionsLine6e)));
  side.Buffer();
  // 31-53: income.
  side.AmountLines(kWagesLine7, kInterestLine8);  // 31, 32
  // The two dividend figures share one row as text, since an amount row has room for just one
  // amount at a fixed column.
  side.Put(32, DividendsText(AmountOf(kDividendsLine9a)));
  side.Put(50, ExclusionText(AmountOf(kDividendExclusionStorage)));
  side.Buffer();                                                          // 33
  side.Amount(AmountOf(kTaxableDividendsLine9c));                         // 34
  side.Empty();                                                           // 35
  side.AmountLines(kStateTaxRefundsLine10, kFullyTaxablePensionsLine16);  // 36-42
  side.Middle(AmountOf(kOtherPensionsReceivedLine17a));                   // 43
  side.AmountLines(kOtherPensionsTaxableLine17b, kFarmIncomeLine19);      // 44-46
  side.Middle(AmountOf(kUnemploymentReceivedLine20a));                    // 47
  side.Put(38, RepaymentText(CommonAmount(kCommonUnemploymentRepaid)));
  side.Amount(AmountOf(kUnemploymentTaxableLine20b));     // 48
  side.Middle(AmountOf(kSocialSecurityReceivedLine21a));  // 49
  side.Put(43, TaxExemptInterestText(CommonAmount(kCommonTaxExemptInterest)));
  side.Amount(AmountOf(kSocialSecurityTaxableLine21b));  // 50
  side.Empty();                                          // 51
  // Fifty characters from position 10 end at 59, the last column kept in front of the amount.
  side.Put(10, Characters(DescriptionOf(kOtherIncomeLine22), 4, 50));
  side.Amount(AmountOf(kOtherIncomeLine22));  // 52
  side.Amount(AmountOf(kTotalIncomeLine23));  // 53
  // 54-65: adjustments and adjusted gross income.
  side.MiddleLines(kMovingExpenseLine24, kIraDeductionLine26);                     // 54-56
  side.Empty();                                                                    // 57
  side.Text(std::string(21, ' ') + MaskAmount(AmountOf(kIraPayments1985Line26)));  // 58
  side.MiddleLines(kKeoghPaymentsLine27, kMarriedCoupleDeductionLine30);           // 59-62
  side.Amount(AmountOf(kTotalAdjustmentsLine31));                                  // 63
  side.Empty();                                                                    // 64
  side.Amount(AmountOf(kAdjustedGrossIncomeLine32));                               // 65

  // Runs after a cancel as well, so a half-printed sheet still leaves the printer and the next
  // side starts on a fresh one.
  FeedSheet();
  return side.Going();
}

bool PrintBack1040() {
  SidePrinter side;

  side.Empty(4);                                                             // rows 2-5
  side.AmountLines(kAdjustedGrossIncomeLine33, kItemizedDeductionsLine34a);  // 6, 7
  side.Empty();                                                              // 8
  if (Checked(kDependentCaveatBoxLine34a)) {                                 // 9
    side.Put(17, kBackMark);
    side.Buffer();
  } else {
    side.Empty();
  }
  side.Empty(2);                                                            // 10, 11
  side.AmountLines(kCharitableContributionsLine34b, kTaxableIncomeLine37);  // 12-15
  // 16-19: where the tax and the additional taxes come from.
  side.Mark(29, kBackMark, Checked(kTableTaxLine38));
  // The tax amounts double as flags. The calculation clears the table figure when the rate
  // schedules apply, and clears both when Schedule G supplies the tax, so at most one of the three
  // source boxes is marked.
  side.Mark(39, kBackMark, Checked(kRateScheduleTaxLine38));
  side.Buffer();
  side.Mark(10, kBackMark, Checked(kScheduleGTaxLine38));
  side.Amount(AmountOf(kTaxLine38));
  side.Mark(49, kBackMark, Checked(kForm4970TaxLine39));
  side.Buffer();
  side.Mark(10, kBackMark, Checked(kForm4972TaxLine39));
  side.Mark(21, kBackMark, Checked(kForm5544TaxLine39));
  side.Amount(AmountOf(kAdditionalTaxesLine39));
  side.Empty();                                         // 20
  side.Amount(AmountOf(kTaxAndAdditionalTaxesLine40));  // 21
  // 22-33: credits.
  side.Middle(AmountOf(kChildCareCreditLine41));                                // 22
  side.Empty();                                                                 // 23
  side.MiddleLines(kElderlyCreditLine42, kPoliticalContributionsCreditLine44);  // 24-26
  side.AmountLines(kTotalCreditsLine45, kTaxLessCreditsLine46);                 // 27, 28
  side.Middle(AmountOf(kForeignTaxCreditLine47));                               // 29
  side.Mark(27, kBackMark, Checked(kForm3800CreditLine48));
  side.Mark(34, kBackMark, Checked(kForm3468CreditLine48));
  side.Buffer();  // 30
  // Positions 27 and 34 lie within the 44 columns a middle row keeps, so these marks can share the
  // row with the credit's amount.
  side.Mark(27, kBackMark, Checked(kForm5884CreditLine48));
  side.Mark(34, kBackMark, Checked(kForm6478CreditLine48));
  side.Middle(AmountOf(kGeneralBusinessCreditLine48));                         // 31
  side.AmountLines(kForeignAndBusinessCreditsLine49, kTaxAfterCreditsLine50);  // 32, 33
  // 34-40: other taxes and the total tax.
  side.AmountLines(kSelfEmploymentTaxLine51, kIraTaxLine55);  // 34-38
  side.Empty();                                               // 39
  side.Amount(AmountOf(kTotalTaxLine56));                     // 40
  // 41-56: payments, refund or amount owed.
  side.MiddleLines(kTaxWithheldLine57, kForm4868PaymentLine60);                      // 41-44
  side.Empty();                                                                      // 45
  side.MiddleLines(kExcessSocialSecurityTaxLine61, kInvestmentCompanyCreditLine63);  // 46-48
  side.Empty();                                                                      // 49
  side.Amount(AmountOf(kTotalPaymentsLine64));                                       // 50
  side.AmountLines(kOverpaidLine65, kRefundLine66);                                  // 51, 52
  side.Middle(AmountOf(kAppliedToEstimatedTaxLine67));                               // 53
  side.Empty();                                                                      // 54
  side.Amount(AmountOf(kAmountOwedLine68));                                          // 55
  // Shares row 56 with the penalty itself: the mark appears only for a non-zero penalty, while the
  // amount row is written either way.
  side.Mark(15, kBackMark, Checked(kPenaltyLine68));
  side.Middle(AmountOf(kPenaltyLine68));                 // 56
  side.Empty(4);                                         // 57-60
  side.Text(std::string(15, ' ') + "NO PAID PREPARER");  // 61
  side.Text(std::string(15, ' ') + "NO PAID PREPARER");  // 62
  side.Empty(2);                                         // 63, 64
  side.Text("QBX84.8 0000");                             // 65

  FeedSheet();
  return side.Going();
}

// Asks again after every side or skipped sheet, and only Escape leaves the loop. An answer other
// than the three letters just repeats the question.
void PrintForm1040OnIrsForm() {
  for (;;) {
    ScreenEndLine();
    ScreenNewLine();
    ShowScrollHint();
    ScreenPrintAfter(10, "Print front or back of Form 1040 or skip next form? f/b/s");
    const EditResult answer = AskChoice("_");
    if (answer.escaped) return;
    if (answer.text == "S") {
      FeedSheet();
    } else if (answer.text == "F") {
      AlignPrintedForm();
      // The result is not used: a cancelled side returns to the question in the same way as a
      // finished one.
      PrintFront1040();
    } else if (answer.text == "B") {
      // The ruler is printed anew for each side, since the back's first blank rows also count from
      // row 2.
      AlignPrintedForm();
      PrintBack1040();
    }
  }
}

}  // namespace qb
