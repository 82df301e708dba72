#pragma once
// The checks every typed formula and number passes, and the reader of numbers
// in text data files. The dialogs that show the messages live in
// ui/formula_entry.h; what is decided here needs no screen.

#include <istream>
#include <string_view>

#include "formula/formula.h"
#include "formula/real.h"

namespace velk {

// The characters that may form a number in a data file.
inline constexpr std::string_view NumberChars = "*+-./0123456789Ee";
constexpr bool IsNumberChar(char c) { return NumberChars.find(c) != std::string_view::npos; }

// What the data-file reader gives when it finds no number, or one that does
// not translate.
inline constexpr Real NoNumber = 1e100L;

enum class EntryVerdict {
  Accepted,
  FormulaError,  // does not translate: "    Błąd we wzorze!    "
  BadValue,      // value check on and the value is undefined: "Niedopuszczalna wartość!"
};

// Puts the upper-cased Text into Code and translates it (Text keeps the
// user's spelling). With checkValue the formula must also give a defined
// value at x = y = 0.
EntryVerdict CheckFormulaEntry(Formula& formula, bool checkValue);

// The error code ReadNumberExpression returns when the stream failed.
inline constexpr int kFileReadError = 100;

// Reads the next number of a text data file: the next run of NumberChars,
// taken as a constant formula and evaluated at x = y = 0. The character that
// ends the run is consumed. value is NoNumber when the file ends before a
// number or the run does not translate, and UndefinedValue when it
// translates but has no value ("1/0"). Returns 0, or kFileReadError when the
// stream reports a read failure.
int ReadNumberExpression(std::istream& file, Real& value);

}  // namespace velk
