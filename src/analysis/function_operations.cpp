/*
 * Joins two marked functions into a third by splicing their formula texts, translating the result
 * and storing it in the current slot. The menu command only picks the operator; CombineFunctions
 * refreshes the marked set, checks the operands and translates the new text before it empties a
 * slot. The new object needs its extent computed before the slot row and the panel are drawn.
 */
#include "analysis/function_operations.h"

#include <memory>
#include <string>

#include "app/app.h"
#include "formula/formula.h"
#include "formula/text_utils.h"
#include "model/yx_function.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "view/view_commands.h"

namespace velk {
namespace {

constexpr std::size_t kMaxFormulaText = 255;

void ShowMarkTwo(App& app) {
  Warning(app, ToCp852("      Zaznacz 2 funkcje         "), ToCp852("Zaznacz Alt F1...F5 "));
}

}  // namespace

MenuList FunctionOperationList() {
  return MakeMenuList({"Działanie    \"+\"", "Działanie    \"-\"", "Działanie    \"*\"",
                       "Działanie    \"/\""},
                      136);
}

void FunctionOperationsCommand(App& app) {
  const ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextFunctionOperations);
  int choice = app.LastFunctionOperation;
  const std::uint8_t key =
      ChooseFromList(app, 220, 3 * app.Layout.LineHeight - 5, FunctionOperationList(), choice);
  // The range check keeps the index within the four operator characters; index 4 would pick the
  // string's terminating zero. A cancelled choice is not remembered.
  if (key == kCharEsc || choice < 0 || choice > 3) return;
  app.LastFunctionOperation = choice;
  CombineFunctions(app, kFunctionOperators[choice]);
}

void CombineFunctions(App& app, char op) {
  ObjectSlots& slots = app.Slots;
  UpdateMarkedSet(slots);
  const MarkedSet& marked = slots.Marked;
  if (marked.MarkedCount != 2) {
    ShowMarkTwo(app);
    return;
  }
  const GraphObject* f = slots.Object(marked.MarkedList[0]);
  const GraphObject* g = slots.Object(marked.MarkedList[1]);
  if (f == nullptr || g == nullptr || f->KindCode() != ObjectKind::YxFunction ||
      g->KindCode() != ObjectKind::YxFunction) {
    Warning(app, ToCp852("Tylko funkcja postaci y(x)"), ToCp852("Zaznacz Alt F1...F5 "));
    return;
  }

  // The parentheses keep each operand whole: "x+1" and "x" with '*' give "(x+1)*(x)", where bare
  // splicing would give "x+1*x".
  std::string text(1, '(');
  text.append(f->Definition.Text.View()).append(1, ')').append(1, op).append(1, '(');
  text.append(g->Definition.Text.View()).append(1, ')');
  // Splicing adds five characters, so operands of 125 and 125 characters just fit into 255.
  if (text.size() > kMaxFormulaText) text.resize(kMaxFormulaText);
  Formula combined;
  combined.Text.Assign(text);
  combined.Code.Assign(UpperCase(text));
  if (!TranslateFormula(combined)) {
    Warning(app, ToCp852("    Błąd we wzorze!    "), "");
    return;
  }

  // Copies, taken before the current slot's object (perhaps f or g) goes.
  const Formula start = f->IntervalStart.Value <= g->IntervalStart.Value ? f->IntervalStart.Definition
                                                                          : g->IntervalStart.Definition;
  // Intervals [0, 2] and [1, 5] give start 0 and end 5. The values decide, but the definitions are
  // copied, so a bound keeps its formula.
  const Formula end = f->IntervalEnd.Value > g->IntervalEnd.Value ? f->IntervalEnd.Definition
                                                                   : g->IntervalEnd.Definition;
  const int slot = slots.CurrentSlot;
  bool replacedWasPlotted = false;
  // Plotted has to be read before Clear; it decides below whether the graph must be redrawn
  // without the old curve.
  if (const GraphObject* current = slots.Current()) {
    replacedWasPlotted = current->Plotted;
    slots.Clear(slot);
  }
  // Slots count from 1, the colour table from 0.
  slots.Put(slot, std::make_unique<YxFunction>(combined, start, end, ObjectSlots::SlotColour[slot - 1]));
  GraphObject& result = *slots.Current();
  result.ComputeExtent(app.Slots.NumberOfPoints);
  result.Marked = true;
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
  if (replacedWasPlotted) Replot(app);
}

}  // namespace velk
