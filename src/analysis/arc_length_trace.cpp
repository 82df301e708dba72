#include "analysis/arc_length_trace.h"

#include "app/app.h"
#include "app/graph_view.h"
#include "model/plot_window.h"

namespace velk {
namespace {

constexpr int kTraceColour = 15;
constexpr int kEndCircleRadius = 3;

}  // namespace

void DrawArcTrace(App& app, Real a, Real b, const GraphObject& object) {
  const Real start = object.IntervalStart.Value;
  const Real end = object.IntervalEnd.Value;
  if (start > b || end < a) return;
  const PlotWindow& window = app.PlotWindow;
  // A y(x) function is traced only where the window shows it; the other
  // kinds run over their parameter, which says nothing of the window.
  const bool functionOfX = object.KindCode() == ObjectKind::YxFunction;
  if (functionOfX && (object.XAt(b) < window.MinX || object.XAt(a) > window.MaxX)) return;
  if (a < start) a = start;
  if (b > end) b = end;
  Real t0 = a;
  Real t1 = b;
  if (functionOfX) {
    const Real left = object.XAt(a);
    const Real right = object.XAt(b);
    t0 = left > window.MinX ? left : window.MinX;
    t1 = right < window.MaxX ? right : window.MaxX;
  }

  const ScreenMapping map = GraphMapping(app);
  Graphics& g = app.Graphics;
  const GraphicsStateGuard guard(g);
  g.SetWriteMode(WriteMode::Copy);
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(kTraceColour);
  // Only defined points are drawn, and only chords between two of them: an
  // undefined point has no place on the screen.
  auto defined = [](Real x, Real y) { return IsDefined(x) && IsDefined(y); };
  auto circle = [&](Real x, Real y) {
    if (defined(x, y)) g.Circle(map.X(x), map.Y(y), kEndCircleRadius);
  };
  auto chord = [&](Real xa, Real ya, Real xb, Real yb) {
    if (defined(xa, ya) && defined(xb, yb)) g.Line(map.X(xa), map.Y(ya), map.X(xb), map.Y(yb));
  };

  const int steps = app.Slots.NumberOfPoints / 4 > 0 ? app.Slots.NumberOfPoints / 4 : 1;
  const Real h = (t1 - t0) / steps;
  Real t = t0;
  Real x = object.XAt(t0);
  Real y = object.YAt(t0);
  circle(x, y);
  // At most `steps` steps, also when h is too small to move t.
  for (int i = 0; i < steps && t1 > t + h; ++i) {
    t += h;
    const Real nextX = object.XAt(t);
    const Real nextY = object.YAt(t);
    chord(x, y, nextX, nextY);
    x = nextX;
    y = nextY;
  }
  const Real endX = object.XAt(t1);
  const Real endY = object.YAt(t1);
  chord(x, y, endX, endY);
  circle(endX, endY);
}

}  // namespace velk
