/*
 * Turns wheel notches and right-button drags over the graph into a new world window and shows it.
 * The pure functions compute a candidate rectangle and hand it back only if it can still be drawn,
 * so a refused gesture leaves the picture alone. GraphPointerControl hooks itself in as the
 * input's pointer observer, converts screen positions to viewport pixels, picks the function for
 * the gesture and passes its result to ShowUserWindow.
 */
#include "view/wheel_zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/app.h"
#include "ui/windows.h"
#include "view/scale_status.h"
#include "view/view_commands.h"

namespace velk {
namespace {

// A pixel spans at least this many steps between neighbouring numbers.
constexpr Real kMinStepsPerPixel = 64;

// The comparisons are written so that a NaN bound fails them too. The last test is relative to the
// larger bound: with 640 pixels the range must span at least 64 * 640 = 40960 spacings.
bool RangeIsSane(Real low, Real high, int pixels) {
  if (!(std::fabs(low) < kWidestWindowBound && std::fabs(high) < kWidestWindowBound)) return false;
  if (!(low < high)) return false;
  const Real magnitude = std::max({std::fabs(low), std::fabs(high), std::numeric_limits<Real>::min()});
  const Real spacing = magnitude * std::numeric_limits<Real>::epsilon();
  return (high - low) / std::max(pixels, 1) >= kMinStepsPerPixel * spacing;
}

WorldRect Zoomed(const WorldRect& window, ViewSize view, IntPoint pixel, Real factor) {
  const Real x = ScreenToWorldX(window, view, pixel.X);
  const Real y = ScreenToWorldY(window, view, pixel.Y);
  const Real width = (window.MaxX - window.MinX) * factor;
  const Real height = (window.MaxY - window.MinY) * factor;
  // The pixel's share of the viewport is kept, which holds the point still. If x is 2.5 in a
  // window 0..10, a quarter of the way across, factor 0.5 gives width 5 and the range 1.25..6.25.
  // Rows count downwards, so the vertical range is anchored at MaxY.
  const Real fromLeft = view.ViewW > 0 ? static_cast<Real>(pixel.X) / view.ViewW : 0.5L;
  const Real fromTop = view.ViewH > 0 ? static_cast<Real>(pixel.Y) / view.ViewH : 0.5L;
  WorldRect zoomed;
  zoomed.MinX = x - fromLeft * width;
  zoomed.MaxX = zoomed.MinX + width;
  zoomed.MaxY = y + fromTop * height;
  zoomed.MinY = zoomed.MaxY - height;
  return zoomed;
}

}  // namespace

bool IsSaneWindow(const WorldRect& window, ViewSize view) {
  return RangeIsSane(window.MinX, window.MaxX, view.ViewW) && RangeIsSane(window.MinY, window.MaxY, view.ViewH);
}

std::optional<WorldRect> WheelZoomedWindow(const WorldRect& window, ViewSize view, IntPoint pixel, int steps) {
  const Real factor = steps > 0 ? 1 / kWheelZoomFactor : kWheelZoomFactor;
  std::optional<WorldRect> result;
  WorldRect current = window;
  for (int i = 0; i < std::abs(steps); ++i) {
    const WorldRect next = Zoomed(current, view, pixel, factor);
    // Earlier notches survive: if the third of three fails, the window after two is returned. Zero
    // steps never enter the loop and give nullopt.
    if (!IsSaneWindow(next, view)) break;
    current = next;
    result = current;
  }
  return result;
}

std::optional<WorldRect> DraggedWindow(const WorldRect& window, ViewSize view, IntPoint from, IntPoint to) {
  // From minus to, because the window moves against the drag: pulling the picture right by 2 units
  // turns 0..10 into -2..8.
  const Real dx = ScreenToWorldX(window, view, from.X) - ScreenToWorldX(window, view, to.X);
  const Real dy = ScreenToWorldY(window, view, from.Y) - ScreenToWorldY(window, view, to.Y);
  const WorldRect moved{window.MinX + dx, window.MaxX + dx, window.MinY + dy, window.MaxY + dy};
  if (!IsSaneWindow(moved, view)) return std::nullopt;
  return moved;
}

std::optional<WorldRect> ShiftWheelWindow(const WorldRect& window, int steps, ViewSize view) {
  const Real dx = -steps * kWheelPanPart * (window.MaxX - window.MinX);
  const WorldRect moved{window.MinX + dx, window.MaxX + dx, window.MinY, window.MaxY};
  if (!IsSaneWindow(moved, view)) return std::nullopt;
  return moved;
}

void ShowUserWindow(App& app, const WorldRect& window) {
  const GraphicsStateGuard guard(app.Graphics);
  static_cast<WorldRect&>(app.PlotWindow) = window;
  // Must be cleared before Replot, which would otherwise fit the window to the objects and
  // overwrite the rectangle just stored.
  app.PlotWindow.AutoScale = false;
  if (app.PlotWindow.GraphShown) {
    Replot(app);
  } else {
    ClearGraph(app);
  }
  DrawScaleStatus(app, app.PlotWindow, app.CurrentFileName.View());
}

GraphPointerControl::GraphPointerControl(App& app) : Program(app), WindowDepth(app.Windows.Count()) {
  Previous = Program.Input.SetPointerObserver([this](const InputEvent& event) { Observe(event); });
}

GraphPointerControl::~GraphPointerControl() { Program.Input.SetPointerObserver(std::move(Previous)); }

void GraphPointerControl::Observe(const InputEvent& event) {
  // The earlier observer gets every event first, even those ignored here.
  if (Previous) Previous(event);
  // A plot started here polls for an abort and so takes in events too;
  // those wait for the plot to end. So do all while a window is open.
  if (Busy || Program.Windows.Count() != WindowDepth) {
    // Forgets a press made before the interruption, so a later release cannot complete that drag.
    DragStart.reset();
    return;
  }
  const IntRect& area = Program.Layout.GraphView;
  const ViewSize view = ViewSizeOf(area);
  const IntPoint pixel{event.Position.X - area.X1, event.Position.Y - area.Y1};
  std::optional<WorldRect> next;
  switch (event.Kind) {
    case EventKind::Wheel:
      if (!area.Contains(event.Position)) return;
      next = event.Shift ? ShiftWheelWindow(Program.PlotWindow, event.Steps, view)
                         : WheelZoomedWindow(Program.PlotWindow, view, pixel, event.Steps);
      break;
    case EventKind::MouseDown:
      if (event.Button != MouseButton::Right) return;
      DragStart.reset();
      if (area.Contains(event.Position)) DragStart = event.Position;
      return;
    case EventKind::MouseUp: {
      if (event.Button != MouseButton::Right || !DragStart) return;
      const IntPoint from{DragStart->X - area.X1, DragStart->Y - area.Y1};
      DragStart.reset();
      // A click without movement must not switch off the automatic scale. The release itself may
      // lie outside the graph; only the press has to be inside.
      if (from.X == pixel.X && from.Y == pixel.Y) return;
      next = DraggedWindow(Program.PlotWindow, view, from, pixel);
      break;
    }
    default:
      return;
  }
  if (!next) return;
  const ScopedValue<bool> busy(Busy, true);
  ShowUserWindow(Program, *next);
}

}  // namespace velk
