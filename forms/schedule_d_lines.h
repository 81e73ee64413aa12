// The lines of Schedule D that its rules and screens use, each named by the
// meaning and the label of the printed line it holds (a test holds every
// name against the label of its record in the supplied form). The
// transaction rows of lines 1 and 9 carry no label of their own in the
// supplied form and are named without one.
#pragma once

namespace qb::schedule_d {

// Part I, short-term: the rows of line 1, lines 2 to 4, their totals (both
// columns) and the net short-term result.
constexpr int kFirstShortRow = 3;
constexpr int kLastShortRow = 14;
constexpr int kShortHomeSaleGainLine2 = 15;
constexpr int kShortInstallmentGainLine3 = 16;
constexpr int kShortPartnershipsLine4 = 17;  // both columns
constexpr int kShortTotalsLine5 = 18;
constexpr int kShortNetLine6 = 19;
constexpr int kShortCarryoverLine7 = 20;
constexpr int kShortResultLine8 = 21;

// Part II, long-term, the same from the rows of line 9.
constexpr int kFirstLongRow = 23;
constexpr int kLastLongRow = 34;
constexpr int kLongHomeSaleGainLine10 = 35;
constexpr int kLongInstallmentGainLine11 = 36;
constexpr int kLongPartnershipsLine12 = 37;  // both columns
constexpr int kLongTotalsLine13 = 38;
constexpr int kLongNetLine14 = 39;
constexpr int kDistributionsLine15 = 40;
constexpr int kForm4797GainLine16 = 41;
constexpr int kLongSubtotalLine17 = 42;
constexpr int kLongCarryoverLine18 = 43;
constexpr int kLongResultLine19 = 44;

// Part III: a net gain (lines 20 to 23) or a net loss (lines 24 to 25c).
constexpr int kNetGainLine20 = 46;
constexpr int kSmallerGainLine21 = 47;
constexpr int kGainDeductionLine22 = 48;
constexpr int kTaxableGainLine23 = 49;
constexpr int kLossLine24 = 50;
constexpr int kHalfOfNetLossLine24a = 51;
constexpr int kNetLossLine24b = 52;
constexpr int kShortPlusHalfLongLine24c = 53;
constexpr int kDeductibleLossLine25 = 54;
constexpr int kLossOfLine24Line25a = 55;
constexpr int kDollarLimitLine25b = 56;
constexpr int kTaxableIncomeAsAdjustedLine25c = 57;

// Part IV, the carryovers to 1985.
constexpr int kShortLossLine26 = 59;
constexpr int kLongGainLine27 = 60;
constexpr int kShortLossReducedLine28 = 61;
constexpr int kShortLossAllowedLine29 = 62;
constexpr int kShortCarryoverTo1985Line30 = 63;
constexpr int kLongLossAllowedLine31 = 64;
constexpr int kLongLossLine32 = 65;
constexpr int kShortGainLine33 = 66;
constexpr int kLongLossReducedLine34 = 67;
constexpr int kLongLossAllowedDoubledLine35 = 68;
constexpr int kLongCarryoverTo1985Line36 = 69;

// Part V, the election out of the installment method.
constexpr int kElectionOutBoxLine37 = 71;

// Part VI, the reconciliation of Forms 1099-B.
constexpr int kStocksAndBondsLine40 = 76;
constexpr int kBarteringLine41 = 77;
constexpr int kProceedsLine42 = 78;
constexpr int kSalesPricesLine43 = 79;
constexpr int kDifferenceLine44 = 80;
constexpr int kFirstExplanationLine45a = 82;
constexpr int kLastExplanationLine45g = 88;
constexpr int kExplanationsTotalLine46 = 89;

// Work lines outside the form. The taxable income without any capital
// result, which line 25c starts from; and the zero bracket amount, whose
// description is where the text of line 25c is composed.
constexpr int kIncomeWithoutCapitalResultStorage = 139;
constexpr int kZeroBracketStorage = 140;

}  // namespace qb::schedule_d
