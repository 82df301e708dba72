/*
 * Rebuilds the picture in the graph window and runs the commands that change how it is scaled or
 * sampled. DrawGraphs takes the marked objects and Replot those already plotted; both hand a list
 * of slots to RebuildGraph, which fits the window and draws them, or only clears it when the list
 * is empty. The list has to be complete before drawing starts, because ClearGraph resets the
 * plotted flags it may come from. Zoom picks a rectangle with the graph cursor, makes it the
 * window and replots with the automatic scale held off.
 */
#include "view/view_commands.h"

#include <algorithm>
#include <vector>

#include "app/app.h"
#include "app/graph_view.h"
#include "model/object_slots.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "ui/windows.h"
#include "view/axes.h"
#include "view/graph_cursor.h"
#include "view/scale_status.h"

namespace velk {
namespace {

constexpr std::uint8_t kClick = 1;

// Slot numbers of the objects to draw, in slot order.
using SlotList = std::vector<int>;

SlotList MarkedSlots(App& app) {
  // Brings the set up to date before its list is read; only the first MarkedCount entries are
  // taken.
  UpdateMarkedSet(app.Slots);
  const MarkedSet& marked = app.Slots.Marked;
  return SlotList(marked.MarkedList.begin(), marked.MarkedList.begin() + marked.MarkedCount);
}

// Returns a list of its own, which stays valid when ClearGraph resets the flags it was made from.
SlotList PlottedSlots(const App& app) {
  SlotList slots;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const GraphObject* object = app.Slots.Object(slot);
    if (object != nullptr && object->Plotted) slots.push_back(slot);
  }
  return slots;
}

void AutoScaleToSlots(App& app, const SlotList& slots) {
  std::vector<WorldRect> extents;
  for (int slot : slots) {
    // Dereferenced without a check: the slots passed in must hold objects.
    const GraphObject& object = *app.Slots.Object(slot);
    extents.push_back({object.MinX, object.MaxX, object.MinY, object.MaxY});
  }
  AutoScaleTo(app.PlotWindow, extents, GraphMapping(app).View);
}

// The empty window, then each object drawn in it. An object whose drawing
// the user aborted stays unplotted.
void PlotSlots(App& app, const SlotList& slots) {
  ClearGraph(app);
  {
    const GraphView graphView(app);
    for (int slot : slots) PlotObject(app, *app.Slots.Object(slot));
    // The labels go over the curves, and the markers of all objects come last, so that no later
    // curve covers them.
    DrawCornerLabels(app, app.PlotWindow);
    for (int slot : slots) PlotMarkers(app, *app.Slots.Object(slot));
  }
  // Set only now, since ClearGraph at the start has turned it off.
  app.PlotWindow.GraphShown = true;
}

// The pictures of ClearGraph, DrawGraphs and Replot differ only in which
// objects they draw and whether the window is fitted to them first.
void RebuildGraph(App& app, const SlotList& slots) {
  const GraphView graphView(app);
  if (slots.empty()) {
    ClearGraph(app);
    return;
  }
  AutoScaleToSlots(app, slots);
  PlotSlots(app, slots);
}

}  // namespace

void ClearGraph(App& app) {
  const GraphView graphView(app);
  {
    const GraphicsStateGuard guard(app.Graphics);
    app.Graphics.SetFillStyle(FillStyle::Solid, app.Colours.GraphBack);
    app.Graphics.Bar(0, 0, graphView.Mapping.View.ViewW, graphView.Mapping.View.ViewH);
  }
  DrawAxes(app, app.PlotWindow);
  // Again over the axes, as after plotting: an axis along the window's
  // edge would otherwise run through the bounds of an empty graph.
  DrawCornerLabels(app, app.PlotWindow);
  // Nothing is left in the window, so no object may count as plotted; callers that still need the
  // flags must read them first.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (GraphObject* object = app.Slots.Object(slot)) object->Plotted = false;
  }
  app.PlotWindow.GraphShown = false;
}

void DrawGraphs(App& app) { RebuildGraph(app, MarkedSlots(app)); }

void Replot(App& app) { RebuildGraph(app, PlottedSlots(app)); }

// Drawn in XOR mode, so a second call at the same pixel removes the mark and brings back what was
// under it.
void MarkPoint(App& app, IntPoint pixel) {
  Graphics& g = app.Graphics;
  const GraphicsStateGuard guard(g);
  g.SetWriteMode(WriteMode::Xor);
  g.SetColour(app.Colours.SlotFrame);
  g.SetLineStyle(LineStyle::Solid);
  g.Rectangle(pixel.X - 3, pixel.Y - 3, pixel.X + 3, pixel.Y + 3);
}

std::optional<WorldRect> SelectRectangle(App& app, std::uint8_t helpContext) {
  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego punktu klawi-", "szami←, →, ↑, ↓",
                           "Enter - zaznaczenie", "Powtórz dla innego p.", "Esc - wyjście"}));
  const GraphView graphView(app);
  app.HelpContext = helpContext;

  IntPoint first{5, 5};
  if (GraphCursor(app, first, MakeKeySet({kCharEnter, kClickGraph, kCharEsc}), helpContext) == kCharEsc) {
    return std::nullopt;
  }
  const ViewSize view = graphView.Mapping.View;
  const WorldPoint a = CursorToWorld(app.PlotWindow, view, first);
  MarkPoint(app, first);

  // The second cursor starts at the first corner, where the rubber box is still a single point.
  IntPoint second = first;
  const std::uint8_t key =
      GraphCursor(app, second, MakeKeySet({kClick, kCharEnter, kCharEsc}), helpContext, RubberBox::On);
  // Takes the first mark away again, before the test for Esc so that a cancelled choice leaves
  // none behind.
  MarkPoint(app, first);
  if (key == kCharEsc) return std::nullopt;
  const WorldPoint b = CursorToWorld(app.PlotWindow, view, second);
  // The corners may be picked in any order: (3, 1) and (-2, 4) give X from -2 to 3 and Y from 1 to
  // 4.
  return WorldRect{std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y)};
}

void Zoom(App& app) {
  const std::optional<WorldRect> picked = SelectRectangle(app, kHelpContextZoom);
  if (!picked) return;
  PlotWindow& window = app.PlotWindow;
  // A rectangle without width or height is not taken over, and the old window is redrawn. The cast
  // assigns the four bounds alone and leaves the window's other fields, such as AutoScale, as they
  // are.
  if (picked->MinX < picked->MaxX && picked->MinY < picked->MaxY) static_cast<WorldRect&>(window) = *picked;
  {
    // With the scale held, Replot draws the plotted objects in the picked
    // window, or clears it when none is plotted.
    const ScopedValue<bool> manual(window.AutoScale, false);
    Replot(app);
  }
  // Comes after the block, when AutoScale has its own value back, so the panel shows the user's
  // mode and not the temporary one.
  DrawScaleStatus(app, window, app.CurrentFileName.View());
}

void SetNumberOfPoints(App& app) {
  Real value = app.Slots.NumberOfPoints;
  if (EnterNumberInRange(app, ToCp852("░░░░░"), ToCp852("Liczba pkt-ów="), value, kMinNumberOfPoints,
                         kMaxNumberOfPoints)) {
    // The entry works on a copy of type Real, so the count changes only after an accepted entry,
    // rounded to a whole number.
    app.Slots.NumberOfPoints = static_cast<int>(RoundHalfEven(value));
  }
  DrawScaleStatus(app, app.PlotWindow, app.CurrentFileName.View());
}

MenuList CoordinateTypeList() { return MakeMenuList({"Współrz. prost.", "Współrz. bieg."}, 144); }

void SetCoordinateType(App& app) {
  const ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextCoordinateType);
  int choice = static_cast<int>(app.CoordinateType);
  const std::uint8_t key = ChooseFromList(app, 400, 6 * app.Layout.LineHeight - 6, CoordinateTypeList(), choice);
  // Checked before the cast below, which relies on the list having the same order as the values 0
  // and 1 of CoordinateType.
  if (key == kCharEsc || choice < 0 || choice > 1) return;
  app.CoordinateType = static_cast<CoordinateType>(choice);
}

}  // namespace velk
