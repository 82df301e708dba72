#pragma once
// The adaptive curve plot of the function kinds: a polyline through the
// points (XAt(t), YAt(t)) that takes finer steps where the curve is steep,
// leaves gaps where the formula is undefined or the curve jumps by more than
// 0.9 of the window height, and walks up to the edge of the domain with
// finer steps.

#include "formula/real.h"
#include "model/plot_window.h"

namespace velk {

class Canvas;
class GraphObject;

// Where the plot goes: segments in world coordinates (both ends defined and
// within the jump limit; the surface maps and clips them), and the abort
// key.
class CurveSurface {
 public:
  virtual ~CurveSurface() = default;
  virtual void Segment(Real x1, Real y1, Real x2, Real y2) = 0;
  // Polled once per main step; true stops the plot at once.
  virtual bool AbortRequested() = 0;
};

enum class PlotOutcome { Completed, Aborted };

// The most main steps a plot of a curve over its whole interval takes.
inline constexpr Real kMaxCurveSteps = 1e5L;

// Plots the object over its interval [A, B]; the y(x) and sample kinds
// sample only the part of it inside the window. Does not touch Plotted.
PlotOutcome PlotCurve(const GraphObject& object, const WorldRect& window, int numberOfPoints,
                      CurveSurface& surface);

// PlotCurve in the canvas's window, the segments mapped to its viewport
// and drawn in the colour set; those from far outside are cut to it first.
PlotOutcome PlotCurveOn(const GraphObject& object, Canvas& canvas, int numberOfPoints);

}  // namespace velk
