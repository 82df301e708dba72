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

// The dots lie where column + row is a multiple of this.
constexpr int kDotSpacing = 5;

class ViewportDots : public InequalityShadingScan::DotSink {
 public:
  explicit ViewportDots(App& app) : Program(app), Colour(app.Colours.EditFrame) {}
  void Dot(int column, int row) override { Program.Graphics.PutPixel(column, row, Colour); }
  bool AbortRequested() override { return Program.Input.PollAbort() == kCharEsc; }

 private:
  App& Program;
  int Colour;
};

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

InequalityShadingScan::InequalityShadingScan(InequalitySystem system, const ScanGrid& grid, DotSink& sink)
    : System(system), Offset(grid.FineStep == 2 ? 1 : 0), Sink(sink) {}

void InequalityShadingScan::ClassifyRow(std::span<const Real> x, Real y, std::span<std::int8_t> classes) {
  System.Classify(x, y, classes);
}

bool InequalityShadingScan::RefineCell(int c00, int c10, int c01, int c11) const {
  return c00 == kSystemHolds || c10 == kSystemHolds || c01 == kSystemHolds || c11 == kSystemHolds;
}

void InequalityShadingScan::FinePoint(const FineGridPoint& point, int t00, int t10, int t01) {
  if (t00 == kSystemUndefined || t10 == kSystemUndefined || t01 == kSystemUndefined) return;
  if (t00 != kSystemHolds) return;
  if (((point.Column + point.Row) % kDotSpacing + kDotSpacing) % kDotSpacing != 0) return;
  Sink.Dot(point.Column + Offset, point.Row + Offset);
}

void ShadeInequalitySystem(App& app) {
  const std::vector<int> list = InequalitySlots(app.Slots);
  if (list.empty()) return;
  ShowHint(app, ToCp852("Trwa obliczanie..."));
  const GraphView graphView(app);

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
  DrawCornerLabels(app, app.PlotWindow);
}

}  // namespace velk
