#include "analysis/calculator.h"

#include "app/app.h"
#include "formula/formula.h"
#include "platform/cp852.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/result_boxes.h"

namespace velk {

void CalculatorCommand(App& app) {
  ExpressionWindow window = OpenExpressionWindow(app, ' ', "");
  // The expression lives as long as the calculator: the next start begins
  // with an empty one.
  Formula formula;
  for (;;) {
    // The editor refuses texts that do not translate and values that are
    // undefined, so every answer shown is a defined value.
    if (!EditFormula(window, ToCp852("Calc░"), formula, true).Ok) return;
    ShowAnswer(app, 200, 8 * app.Layout.LineHeight, EvaluateFormula(0, 0, formula));
  }
}

}  // namespace velk
