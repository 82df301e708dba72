// The dialogs and panels of the formula kinds: y(x) and the polar function,
// the parametric curve and the implicit curve.

#include <string>
#include <string_view>

#include "app/app.h"
#include "formula/format_real.h"
#include "model/implicit_curve.h"
#include "model/param_function.h"
#include "objects/object_panel.h"
#include "objects/object_ui.h"
#include "platform/cp852.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/keypad.h"
#include "ui/windows.h"

namespace velk {

namespace {

// The keypad key that shows "E" everywhere else; while G is edited it
// types the second variable.
constexpr int kYKeyRow = 0;
constexpr int kYKeyColumn = 7;

// x(t) first, then y(t). A cancel of x(t) changes nothing; a cancel of
// y(t) keeps the new x(t) (and the extent follows it) but reports false,
// so the caller neither recomputes nor replots.
bool EditParamDefinition(App& app, GraphObject& object) {
  auto& curve = static_cast<ParamFunction&>(object);
  {
    ExpressionWindow window = OpenExpressionWindow(app, 'T', "");
    if (!EditFormulaCopy(window, "X(t)=", false, curve.XDefinition)) return false;
  }
  if (EditFunctionDefinition(app, curve)) return true;
  // The caller takes false for "nothing changed"; the extent must still
  // follow the x(t) that did change, or the next automatic scale would fit
  // the window to the old curve.
  curve.ComputeExtent(app.Slots.NumberOfPoints);
  return false;
}

// The default panel, with "X(t)=" and x(t) in line 3.
void ShowParamInfo(App& app, GraphObject& object) {
  const auto& curve = static_cast<const ParamFunction&>(object);
  ShowFunctionInfo(app, object);
  app.Graphics.SetColour(curve.Colour);
  WriteText(app, 0, 3, "X(t)=" + curve.XDefinition.Text.Str());
}

// "Dziedzina": xA, xB, yA, yB; kept unless xB > xA and yB > yA.
bool EditImplicitDomain(App& app, GraphObject& object) {
  auto& curve = static_cast<ImplicitCurve&>(object);
  ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Dziedzina"));
  Formula xa = curve.IntervalStart.Definition;
  Formula xb = curve.IntervalEnd.Definition;
  Formula ya = curve.YStart.Definition;
  Formula yb = curve.YEnd.Definition;
  if (!EditFormulaCopy(window, ToCp852("░░xA="), true, xa)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░xB="), true, xb)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░yA="), true, ya)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░yB="), true, yb)) return false;
  window.Close();
  // A domain without area is ignored without a word.
  if (!(EvaluateFormula(0, 0, xb) > EvaluateFormula(0, 0, xa) &&
        EvaluateFormula(0, 0, yb) > EvaluateFormula(0, 0, ya))) {
    return false;
  }
  curve.IntervalStart.Bind(xa);
  curve.IntervalEnd.Bind(xb);
  curve.YStart.Bind(ya);
  curve.YEnd.Bind(yb);
  return true;
}

// G in X and Y, the keypad's "E" key showing "Y" meanwhile.
bool EditImplicitDefinition(App& app, GraphObject& object) {
  auto& curve = static_cast<ImplicitCurve&>(object);
  // The window keeps its own copy of the labels, so the "E" key is itself
  // again once it closes.
  Keypad keys;
  keys.SetLabel(kYKeyRow, kYKeyColumn, std::string_view(&curve.YLetter, 1));
  ExpressionWindow window(app, 'X', "", keys);
  return EditFormulaCopy(window, curve.EntryLabel.View(), false, curve.Definition);
}

void ShowImplicitInfo(App& app, GraphObject& object) {
  const auto& curve = static_cast<const ImplicitCurve&>(object);
  ClearObjectPanel(app);
  app.Graphics.SetColour(curve.Colour);
  WriteText(app, 0, 0, curve.Caption());
  WriteText(app, 0, 6, "xA=" + FormatReal(curve.IntervalStart.Value));
  WriteText(app, 0, 7, "xB=" + FormatReal(curve.IntervalEnd.Value));
  WriteText(app, 0, 9, "yA=" + FormatReal(curve.YStart.Value));
  WriteText(app, 0, 10, "yB=" + FormatReal(curve.YEnd.Value));
}

}  // namespace

bool EditFunctionInterval(App& app, GraphObject& object) {
  ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Dany przedział"));
  Formula start = object.IntervalStart.Definition;
  Formula end = object.IntervalEnd.Definition;
  if (!EditFormulaCopy(window, ToCp852("░░░A="), true, start)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░░B="), true, end)) return false;
  window.Close();
  // An interval whose end is not above its start is ignored without a word.
  if (!(EvaluateFormula(0, 0, end) > EvaluateFormula(0, 0, start))) return false;
  object.IntervalStart.Bind(start);
  object.IntervalEnd.Bind(end);
  return true;
}

bool EditFunctionDefinition(App& app, GraphObject& object) {
  ExpressionWindow window = OpenExpressionWindow(app, object.VarLetter, "");
  return EditFormulaCopy(window, object.Caption(), false, object.Definition);
}

void ShowFunctionInfo(App& app, GraphObject& object) {
  ClearObjectPanel(app);
  app.Graphics.SetColour(object.Colour);
  WriteText(app, 0, 0, object.Caption());
  WriteText(app, 0, 6, "A=" + FormatReal(object.IntervalStart.Value));
  WriteText(app, 0, 7, "B=" + FormatReal(object.IntervalEnd.Value));
  if (IsDefined(object.MinY)) WriteText(app, 0, 9, "MinY=" + FormatReal(object.MinY));
  if (IsDefined(object.MaxY)) WriteText(app, 0, 10, "MaxY=" + FormatReal(object.MaxY));
}

const KindUi kFunctionUi{&EditFunctionInterval, &EditFunctionDefinition, &ShowFunctionInfo};
const KindUi kParamFunctionUi{&EditFunctionInterval, &EditParamDefinition, &ShowParamInfo};
const KindUi kImplicitCurveUi{&EditImplicitDomain, &EditImplicitDefinition, &ShowImplicitInfo};

}  // namespace velk
