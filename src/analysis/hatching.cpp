#include "analysis/hatching.h"

#include <cstdlib>

#include "analysis/integral_dialogs.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "model/plot_window.h"

namespace velk {

void DrawIntegralHatching(App& app, Real a, Real b, IntegralMode mode, const GraphObject& object) {
  const PlotWindow& window = app.PlotWindow;
  const Real start = object.IntervalStart.Value;
  const Real end = object.IntervalEnd.Value;
  if (start > b || end < a || window.MinX > b || window.MaxX < a) return;
  const ScreenMapping map = GraphMapping(app);
  if (map.View.ViewW <= 0) return;
  if (a < start) a = start;
  if (b > end) b = end;
  const Real left = a > window.MinX ? a : window.MinX;
  const Real right = b < window.MaxX ? b : window.MaxX;

  Graphics& g = app.Graphics;
  const GraphicsStateGuard guard(g);
  g.SetWriteMode(WriteMode::Xor);
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(app.Colours.SlotFrame);
  const int axisColumn = map.X(0);
  const int axisRow = map.Y(0);
  const int lastColumn = map.X(right);
  // A cross-section of a solid may be an ellipse far larger than the
  // window; the user can stop them after any one. A stroke of the integral
  // is a short line and needs no poll.
  const bool solid = mode != IntegralMode::Integral;
  InputAbortPoll abort(app);
  for (int column = map.X(left) + 2; lastColumn > column; column += 4) {
    // The column's own x, not the interval's: strokes sit on the pixel grid.
    const Real x = window.MinX + (window.MaxX - window.MinX) * column / map.View.ViewW;
    const Real y = object.YAt(object.XAt(x));
    if (IsDefined(y)) DrawHatchStroke(app, column, map.Y(y), axisColumn, axisRow, mode);
    if (solid && abort.Requested()) return;
  }
}

void DrawHatchStroke(App& app, int x1, int y1, int x0, int y0, IntegralMode mode) {
  Graphics& g = app.Graphics;
  switch (mode) {
    case IntegralMode::Integral: g.Line(x1, y1, x1, y0); return;
    case IntegralMode::RevolveOx: {
      // The pixel distance from the curve to the Ox axis, |y1 - y0|: the
      // difference of the rows' magnitudes would shrink the radius whenever
      // the axis lies above the viewport (y0 < 0). The cross-section is seen
      // from the side, four times as high as it is wide.
      const int r = std::abs(y1 - y0);
      g.SetColour(app.Colours.SolidInk);
      g.EllipticArc(x1, y0, 110, 300, r / 4, r);
      g.SetColour(app.Colours.SolidInk2);
      g.EllipticArc(x1, y0, 300, 110, r / 4, r);
      return;
    }
    case IntegralMode::RevolveOy: {
      // The pixel distance from the curve to the Oy axis, |x1 - x0|, for the
      // same reason: with the axis left of the viewport (x0 < 0) the
      // difference of the columns' magnitudes is not the radius. Seen from
      // above, the section is a sixth as high as it is wide.
      const int r = std::abs(x1 - x0);
      g.SetColour(app.Colours.SolidInk);
      g.EllipticArc(x0, y1, 120, 360, r, r / 6);
      g.SetColour(app.Colours.SolidInk2);
      g.EllipticArc(x0, y1, 0, 120, r, r / 6);
      return;
    }
  }
}

}  // namespace velk
