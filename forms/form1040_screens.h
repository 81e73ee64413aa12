// Form 1040 on the screen and the printer: its listing handler (the
// identity block, shown in the course of the calculation, the packed box
// lines and the figures written into descriptions at the later records)
// and its change handler (check boxes, counts and the preparer's text
// lines).
#pragma once

#include <string>
#include <string_view>

#include "calc/form_work.h"
#include "editor/check_box_mark.h"
#include "store/steps.h"

namespace qb {

// The listing handler of Form 1040 (catalogue slot 11). The title record
// shows nothing more; later records go to ShowForm1040Line.
ListingStep Form1040Listing(int& line);
// What the listing shows of the title record in the course of the
// calculation, after the exemptions: the identity block, unless the output
// goes onto the printed IRS form.
void ListForm1040Identity();
// The change handler of Form 1040 (catalogue slot 11).
ChangeStep Form1040Change(int line);

// Names, numbers, occupations, address and the campaign fund answers from
// the Common File, under the title line.
void PrintForm1040IdentityBlock();
// How line (from 2 on) is shown; moves line on past the lines a packed
// line shows with it.
ListingStep ShowForm1040Line(int& line);
// What the listing writes into the sheet at a line it shows, in every
// layout but on the printed IRS form: the box marks of lines 1 to 5, line
// 6e's count again (not made whole), the figures in the descriptions of
// lines 9a, 20b, 21b and 68, and the date of the listing beside the
// signatures.
void WriteForm1040ListedTexts(const FormWork& work, int line, const std::string& date);

// The count in the mask "[## ]": a whole number right-justified in the two
// digit positions.
std::string CountMask(double count);
// The number a text starts with, read up to the first character that
// cannot continue it ("1,234.56" reads as 1); 0 when it starts with none.
double LeadingNumber(std::string_view text);

// The texts the listing writes into descriptions, which the print onto the
// IRS form puts at the same places.
// Line 9a's dividends: 10 characters, left-justified, blank unless positive.
std::string DividendsText(double dividends);
// Line 9b's exclusion: "100.00", or "200.00" for a joint return.
std::string ExclusionText(double exclusion);
// Line 20b: 18 blanks, or the unemployment compensation repaid in 9
// characters and "repayment".
std::string RepaymentText(double repaid);
// Line 21b: 13 blanks, or "TIE " and the tax-exempt interest in 9 characters.
std::string TaxExemptInterestText(double interest);
// Line 68: the penalty in 10 characters, right-justified, blank unless
// positive.
std::string PenaltyText(double penalty);

}  // namespace qb
