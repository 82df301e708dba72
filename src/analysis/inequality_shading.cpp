/*
 * Shades the region where all listed implicit curves are non-negative. One list of slots supplies
 * both the region, which is the window cut down by the curves' domains, and the formulas.
 * GridScanner then drives InequalityShadingScan over the grid, and the dots come back through
 * ViewportDots.
 */
#include "analysis/inequality_shading.h"

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "app/graph_view.h"
#include "model/implicit_curve.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/windows.h"
#include "view/axes.h"

namespace velk {

namespace {

// Serves as the Sink template argument, so its functions need not be virtual. It holds a reference
// to the program and reads the colour once.
class ViewportDots final {
 public:
  explicit ViewportDots(App& app) : Program(app), Colour(app.Colours.EditFrame) {}
  void Dot(int column, int row) { Program.Graphics.PutPixel(column, row, Colour); }
  bool AbortRequested() { return Program.Input.PollAbort() == kCharEsc; }
  bool AbortRequestedIn(std::size_t polls) { return Program.Input.AbortInPolls(polls); }

 private:
  App& Program;
  int Colour;
};

// The cast is unchecked: slot must come from InequalitySlots, which has already ruled out empty
// slots and other kinds of object.
const ImplicitCurve& CurveIn(const ObjectSlots& slots, int slot) {
  return static_cast<const ImplicitCurve&>(*slots.Object(slot));
}

}  // namespace

std::vector<int> InequalitySlots(const ObjectSlots& slots) {
  std::vector<int> list;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const GraphObject* object = slots.Object(slot);
    if (object != nullptr && object->Marked && object->Plotted && object->KindCode() == ObjectKind::ImplicitCurve) {
      list.push_back(slot);
    }
  }
  return list;
}

// A window of [-5, 5] both ways and a curve with x in [0, 10] and y in [-2, 2] leave [0, 5] by
// [-2, 2]. Domains that do not meet leave Left above Right or Bottom above Top.
ScanRegion InequalityRegion(const ObjectSlots& slots, const std::vector<int>& list, const WorldRect& window) {
  ScanRegion region{window.MinX, window.MaxX, window.MinY, window.MaxY};
  for (int slot : list) {
    const ImplicitCurve& curve = CurveIn(slots, slot);
    region.Left = std::max(region.Left, curve.IntervalStart.Value);
    region.Right = std::min(region.Right, curve.IntervalEnd.Value);
    region.Bottom = std::max(region.Bottom, curve.YStart.Value);
    region.Top = std::min(region.Top, curve.YEnd.Value);
  }
  return region;
}

void ShadeInequalitySystem(App& app) {
  const std::vector<int> list = InequalitySlots(app.Slots);
  if (list.empty()) return;
  ShowHint(app, ToCp852("Trwa obliczanie..."));
  const GraphView graphView(app);

  // Points at the formulas inside the slots' objects, which must stay in place until the scan is
  // over.
  std::vector<const Formula*> system;
  for (int slot : list) system.push_back(&app.Slots.Object(slot)->Definition);
  const ScreenMapping mapping = graphView.Mapping;
  const std::optional<ScanGrid> grid =
      MakeScanGrid(InequalityRegion(app.Slots, list, app.PlotWindow), mapping, app.Slots.NumberOfPoints);
  if (!grid) return;

  const GraphicsStateGuard guard(app.Graphics);
  ViewportDots dots(app);
  InequalityShadingScan scan(system, *grid, dots);
  GridScanner scanner;
  scanner.Run(*grid, scan);
  // Drawn last so that the dots do not cover the labels, and also reached when the scan was
  // stopped early.
  DrawCornerLabels(app, app.PlotWindow);
}

}  // namespace velk
