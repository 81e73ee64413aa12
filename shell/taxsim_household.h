// Research households in TAXSIM's input layout for the year 1984: the
// table of its variables, the reading of its header and rows (comma- or
// blank-separated), and each household entered on the lines of the 1984
// forms as a return in memory for the whole-return engine.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/whole_return.h"

namespace qb {

// The variables, in the order of the table.
enum class TaxsimVariable {
  Id,
  Year,
  State,
  FilingStatus,
  PrimaryAge,
  SpouseAge,
  Dependents,
  FirstDependentAge,
  SecondDependentAge,
  ThirdDependentAge,
  PrimaryWages,
  SpouseWages,
  PrimarySelfEmployment,
  SpouseSelfEmployment,
  Dividends,
  Interest,
  ShortTermGain,
  LongTermGain,
  OtherPropertyIncome,
  OtherIncome,
  Pensions,
  SocialSecurity,
  PrimaryUnemployment,
  SpouseUnemployment,
  Unemployment,
  Transfers,
  RentPaid,
  RealEstateTax,
  OtherItemized,
  ChildCare,
  Mortgage,
  Under13,
  Under17,
  Under18,
  SCorporation,
  PrimaryBusiness,
  PrimaryProfession,
  SpouseBusiness,
  SpouseProfession,
  OutputDetail,
};
constexpr size_t kTaxsimVariables = static_cast<size_t>(TaxsimVariable::OutputDetail) + 1;

// What a variable's value becomes.
enum class TaxsimUse {
  Fills,    // lines of the forms (or the record's id, year or status)
  Ignored,  // nothing the 1984 forms compute: a value other than 0 is named in the result
  Refused,  // a value other than 0 refuses the row
  Control,  // how TAXSIM prints its results; this batch prints its own
};

struct TaxsimVariableDesc {
  TaxsimVariable Variable;
  const char* Name;
  // Whole numbers only (ids, years, codes, ages, counts).
  bool Whole;
  TaxsimUse Use;
  // What it fills, or why it is ignored or refused.
  const char* Words;
};

// The table, one row a variable in the order of TaxsimVariable.
const std::array<TaxsimVariableDesc, kTaxsimVariables>& TaxsimVariableTable();

// The columns of the records: the variable of each column, as the header
// names them.
struct TaxsimColumns {
  std::vector<TaxsimVariable> Variables;
};

// Reads the header, the names of the columns separated by commas or
// blanks, in any case: false with the refusal in words for a name that is
// not in the table, a name given twice, or no name.
bool ReadTaxsimHeader(std::string_view header, TaxsimColumns* columns, std::string* error);

// One household as its row gives it; a variable without a column is 0.
struct TaxsimHousehold {
  std::array<double, kTaxsimVariables> Values{};
  // Whether the row has a column of the variable.
  std::array<bool, kTaxsimVariables> Present{};
  // The taxsimid as written; empty without that column.
  std::string Id;

  double operator[](TaxsimVariable v) const { return Values[static_cast<size_t>(v)]; }
  bool Has(TaxsimVariable v) const { return Present[static_cast<size_t>(v)]; }
};

// Reads one row of the columns: false with the refusal in words for a row
// with too few or too many fields, an empty field, or a field that is not
// a number of its kind (an amount within 999,999.99 and at most two
// decimals; a whole number for ids, codes, ages and counts).
bool ReadTaxsimRow(const TaxsimColumns& columns, std::string_view row, TaxsimHousehold* household, std::string* error);

// Enters the household on the supplied blank forms: the return's forms
// (Form 1040 and every form the household fills) into whole, the names of
// the ignored variables that are not 0 into ignored. False with the
// refusal in words for a year other than 1984, a filing status the 1984
// forms do not compute, or a refused variable that is not 0. whole's
// strings are reused from the household before.
bool EnterTaxsimHousehold(const TaxsimHousehold& household, ReturnInMemory* whole, std::vector<std::string>* ignored,
                          std::string* error);

// The results of a computed return under TAXSIM's names, where the 1984
// return holds the same figure.
struct TaxsimFigure {
  const char* Name;
  // Where it comes from, for the README and the tests.
  const char* Words;
  double Amount = 0;
};
constexpr size_t kTaxsimFigures = 10;
using TaxsimFigures = std::array<TaxsimFigure, kTaxsimFigures>;
// The names and words, amounts 0.
const TaxsimFigures& TaxsimFigureNames();
TaxsimFigures TaxsimFiguresOf(const ComputedReturn& computed);

}  // namespace qb
