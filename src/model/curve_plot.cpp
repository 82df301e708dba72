#include "model/curve_plot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/canvas.h"
#include "model/graph_object.h"

namespace velk {

namespace {

constexpr bool FarOutside(int v, int size) { return v < -size || v > 2 * size; }

// Cuts the segment to the viewport and a pixel around it (Liang-Barsky);
// false when nothing of it lies there.
bool CutToView(int& c1, int& r1, int& c2, int& r2, int w, int h) {
  const double dx = c2 - c1, dy = r2 - r1;
  double enter = 0, leave = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {c1 + 1.0, w + 1.0 - c1, r1 + 1.0, h + 1.0 - r1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) return false;
  const double x0 = c1, y0 = r1;
  c1 = static_cast<int>(std::lround(x0 + enter * dx));
  r1 = static_cast<int>(std::lround(y0 + enter * dy));
  c2 = static_cast<int>(std::lround(x0 + leave * dx));
  r2 = static_cast<int>(std::lround(y0 + leave * dy));
  return true;
}

// Segments go through the canvas's mapping; its viewport clips them.
class CanvasSurface : public CurveSurface {
 public:
  explicit CanvasSurface(Canvas& canvas) : Target(canvas), Mapping(canvas.Mapping) {}

  void Segment(Real x1, Real y1, Real x2, Real y2) override {
    int c1 = Mapping.X(x1), r1 = Mapping.Y(y1), c2 = Mapping.X(x2), r2 = Mapping.Y(y2);
    // A segment wholly beyond one edge of the viewport shows nothing; the
    // kernel would still walk its pixels, up to 30000 of them, to clip them.
    const int w = Mapping.View.ViewW, h = Mapping.View.ViewH;
    if ((c1 < 0 && c2 < 0) || (c1 > w && c2 > w) || (r1 < 0 && r2 < 0) || (r1 > h && r2 > h)) return;
    // One that comes from far outside (a polar or parametric curve may jump
    // across thousands of windows in one step) is cut to the viewport
    // first. The y(x) curves, whose steps stay within the window's width and
    // jump limit, never come from that far and are drawn as they are.
    if ((FarOutside(c1, w) || FarOutside(r1, h) || FarOutside(c2, w) || FarOutside(r2, h)) &&
        !CutToView(c1, r1, c2, r2, w, h)) {
      return;
    }
    Target.Graphics.Line(c1, r1, c2, r2);
  }
  bool AbortRequested() override { return Target.AbortRequested(); }

 private:
  Canvas& Target;
  const ScreenMapping& Mapping;
};

}  // namespace

namespace {

struct CurvePoint {
  Real X;
  Real Y;
  bool Defined() const { return IsDefined(X) && IsDefined(Y); }
};

class CurveTracer {
 public:
  CurveTracer(const GraphObject& object, Real jumpLimit, CurveSurface& surface)
      : Points(object.PreparedPoints()), JumpLimit(jumpLimit), Surface(surface) {}

  CurvePoint At(Real t) const { return {Points->XAt(t), Points->YAt(t)}; }

  void Join(const CurvePoint& from, const CurvePoint& to) {
    if (!from.Defined() || !to.Defined()) return;
    if (std::fabs(from.Y - to.Y) > JumpLimit) return;
    Surface.Segment(from.X, from.Y, to.X, to.Y);
  }

  // Walks from one coarse step before t to a tenth of a step beyond it in
  // h = dt / 10, and the stretch where the defined/undefined change occurs
  // once more in h / 10, so the curve reaches close to the domain's edge.
  void RefineEdge(Real t, Real dt, CurvePoint p) {
    Real s = t - 10 * dt;
    Real h = dt / 10;
    Real mark = s;
    bool fine = false;
    while (s <= t + dt) {
      const CurvePoint c = At(s);
      Join(p, c);
      if (IsDefined(p.Y) != IsDefined(c.Y) && !fine) {
        mark = s;
        s -= h;
        h /= 10;
        fine = true;
      }
      if (fine && s >= mark) {
        fine = false;
        h *= 10;
      }
      if (s + h == s) break;  // the step no longer moves s
      s += h;
      p = c;
    }
  }

 private:
  // The object's formulas compiled once: the walk's steps depend on the
  // values before them, so its points cannot be evaluated all at once.
  std::unique_ptr<CurvePoints> Points;
  Real JumpLimit;
  CurveSurface& Surface;
};

}  // namespace

PlotOutcome PlotCurve(const GraphObject& object, const WorldRect& window, int numberOfPoints,
                      CurveSurface& surface) {
  const Real a = object.IntervalStart.Value;
  const Real b = object.IntervalEnd.Value;
  const Real n = numberOfPoints < 1 ? 1 : numberOfPoints;
  const Real windowWidth = window.MaxX - window.MinX;
  const Real jumpLimit = 0.9L * (window.MaxY - window.MinY);
  CurveTracer tracer(object, jumpLimit, surface);

  Real t0 = a;
  Real t1 = b;
  Real step = (b - a <= windowWidth) ? (b - a) / n : windowWidth / n;
  const ObjectKind kind = object.KindCode();
  if (kind == ObjectKind::YxFunction || kind == ObjectKind::Sample) {
    if (window.MinX > t0) t0 = window.MinX;
    if (window.MaxX < t1) t1 = window.MaxX;
    // An interval wholly outside the window has nothing to show; sampling
    // it would join a point outside the interval to the window's edge.
    if (t0 > t1) return PlotOutcome::Completed;
  } else if ((t1 - t0) / step > kMaxCurveSteps) {
    // The other kinds sample their whole interval in steps of a share of
    // the window's width; an interval millions of windows wide (typed, or
    // from a damaged file) would take hours, so the steps grow to keep
    // their number. A hundred thousand steps take a few milliseconds, or
    // about 0.1 s where sine and cosine get huge angles.
    step = (t1 - t0) / kMaxCurveSteps;
  }

  Real dt = step;
  CurvePoint prev = tracer.At(t0);
  Real t = t0 + dt;
  while (t <= t1) {
    const CurvePoint cur = tracer.At(t);
    tracer.Join(prev, cur);
    dt = std::fabs(cur.Y - prev.Y) > 10 * dt ? step / 10 : step;
    if (IsDefined(prev.Y) != IsDefined(cur.Y)) tracer.RefineEdge(t, dt, prev);
    const Real next = t + dt;
    prev = cur;
    if (next == t) break;  // the step no longer moves t
    t = next;
    if (surface.AbortRequested()) return PlotOutcome::Aborted;
  }

  if (prev.Defined()) {
    const CurvePoint end = tracer.At(b);
    // Join checks the jump limit; a point outside the window is clipped.
    tracer.Join(prev, end);
  }
  return PlotOutcome::Completed;
}

PlotOutcome PlotCurveOn(const GraphObject& object, Canvas& canvas, int numberOfPoints) {
  CanvasSurface surface(canvas);
  return PlotCurve(object, canvas.Mapping.Window, numberOfPoints, surface);
}

}  // namespace velk
