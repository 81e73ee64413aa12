// Property columns: a line that keeps three amounts side by side (one for
// each property, or three columns of a table) packed into its description,
// in characters 36 to 43, 44 to 51 and 52 to 59; and the running totals
// that a calculation adds them into (its own PropertyAmounts, from 0). The
// line's own amount and its text in characters 1 to 35 are left to the form.
#pragma once

#include <array>

#include "calc/form_work.h"

namespace qb {

constexpr int kPropertyColumnCount = 3;
// The first description character (from 1) of each column's packed field.
constexpr std::array<int, kPropertyColumnCount> kPropertyColumnStart = {36, 44, 52};

using PropertyAmounts = std::array<double, kPropertyColumnCount>;

// The three values of line n of the work's sheet (A, B, C); a field of
// eight blanks, a damaged field and a line outside the sheet give 0.
PropertyAmounts PropertyColumnsOf(const FormWork& work, int line);
// Reads the three values of line n as PropertyColumnsOf does and adds each
// into the matching entry of the totals. Returns the values read.
PropertyAmounts UnpackPropertyColumns(const FormWork& work, int line, PropertyAmounts& totals);
// Writes the three totals into line n's fields.
void PackPropertyColumns(const FormWork& work, int line, const PropertyAmounts& totals);

// The same on the form sheet in memory, for the screens and the listing.
PropertyAmounts PropertyColumnsOf(int line);

// One column (0 for A to 2 for C) of line n of the form sheet in memory,
// read or written without the totals: for the entry screens.
double PropertyColumnOf(int line, int column);
void PutPropertyColumn(int line, int column, double value);

}  // namespace qb
