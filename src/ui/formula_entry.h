#pragma once
// Formula and number entry in the expression window: the loops that let the
// user edit until the text translates (and, for numbers, has a value),
// showing "    Błąd we wzorze!    " or "Niedopuszczalna wartość!" and
// editing again. Esc is the only way out without a value.
//
// Prompts and titles are code page 852 bytes.

#include <cstdint>
#include <string_view>

#include "formula/formula.h"
#include "formula/pstring.h"
#include "formula/real.h"
#include "ui/ui_context.h"
#include "ui/expression_window.h"

namespace velk {

struct FormulaEditResult {
  std::uint8_t Key = 27;  // 13 accepted, 27 cancelled
  bool Ok = false;
};

// Shows the prompt beside the edit line and edits formula.Text until it
// translates (Code then holds its code; Text keeps the user's spelling).
// With checkValue the formula must also have a defined value at x = y = 0.
// On Esc, Text and Code may hold an attempt that was refused before, which
// is why the object dialogs use EditFormulaCopy.
FormulaEditResult EditFormula(ExpressionWindow& window, std::string_view prompt, Formula& formula, bool checkValue);

// EditFormula on a copy; the formula changes only when the copy is accepted.
bool EditFormulaCopy(ExpressionWindow& window, std::string_view prompt, bool checkValue, Formula& formula);

inline const PString<255>& FormulaText(const Formula& formula) { return formula.Text; }

// A number typed as a constant expression. The field starts with the value
// (empty when it is not defined). On Esc value is unchanged and the result
// false.
bool EditNumber(ExpressionWindow& window, std::string_view prompt, Real& value);

// Closes the caller's top window, then asks for the number in an expression
// window of its own with `title` until it lies in [lo, hi], showing
// "Niedopuszczalna wartość!" for one outside and asking again with the
// previous value. Returns false (value unchanged) when the user gives up.
bool EnterNumberInRange(UiContext& ui, std::string_view prompt, std::string_view title, Real& value, Real lo, Real hi);

}  // namespace velk
