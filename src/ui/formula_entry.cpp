/*
 * Runs the entry loops for formulas and numbers on top of EditExpression. EditFormula repeats
 * until the text is accepted or Esc is pressed; the other functions build on it and write to the
 * caller's variable only after success.
 */
#include "ui/formula_entry.h"

#include "formula/entry_checks.h"
#include "formula/format_real.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/windows.h"

namespace velk {

namespace {

void ShowFormulaError(UiContext& ui) { Warning(ui, ToCp852("    Błąd we wzorze!    "), ""); }
void ShowBadValue(UiContext& ui) { Warning(ui, ToCp852("Niedopuszczalna wartość!"), ""); }

}  // namespace

FormulaEditResult EditFormula(ExpressionWindow& window, std::string_view prompt, Formula& formula, bool checkValue) {
  UiContext& ui = window.Context();
  ShowLabel(ui, prompt);
  for (;;) {
    // A refused text stays in formula.Text, so the next pass edits it instead of starting over.
    const std::uint8_t key = EditExpression(window, formula.Text);
    if (key == kCharEsc) return {key, false};
    switch (CheckFormulaEntry(formula, checkValue)) {
      case EntryVerdict::Accepted: return {key, true};
      case EntryVerdict::FormulaError: ShowFormulaError(ui); break;
      case EntryVerdict::BadValue: ShowBadValue(ui); break;
    }
  }
}

bool EditFormulaCopy(ExpressionWindow& window, std::string_view prompt, bool checkValue, Formula& formula) {
  Formula copy = formula;
  if (!EditFormula(window, prompt, copy, checkValue).Ok) return false;
  formula = copy;
  return true;
}


bool EditNumber(ExpressionWindow& window, std::string_view prompt, Real& value) {
  Formula working;
  if (IsDefined(value)) working.Text.Assign(FormatReal(value));
  if (!EditFormula(window, prompt, working, true).Ok) return false;
  // The check with checkValue set has already made sure of a defined value at x = y = 0, the point
  // used here.
  value = EvaluateFormula(0, 0, working);
  return true;
}

bool EnterNumberInRange(UiContext& ui, std::string_view prompt, std::string_view title, Real& value, Real lo, Real hi) {
  // Only the caller's window is closed, once: closing again on every retry
  // would take down windows the caller still counts on.
  CloseWindow(ui);
  for (;;) {
    // Each try starts from the caller's value, not from the number just refused.
    Real v = value;
    bool ok = false;
    {
      // The inner scope closes this window before the warning appears or the function returns.
      ExpressionWindow window(ui, ' ', title);
      ok = EditNumber(window, prompt, v);
    }
    if (!ok) return false;
    // Both bounds are allowed: for 0 to 10, 10 passes and 10.5 is asked for again.
    if (v >= lo && v <= hi) {
      value = v;
      return true;
    }
    ShowBadValue(ui);
  }
}

}  // namespace velk
