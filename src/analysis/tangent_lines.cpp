#include "analysis/tangent_lines.h"

#include <cmath>

#include "app/app.h"
#include "app/graph_view.h"

namespace velk {

std::optional<WorldSegment> ClipToWindow(const WorldSegment& s, const WorldRect& window) {
  if (!std::isfinite(s.X1) || !std::isfinite(s.Y1) || !std::isfinite(s.X2) || !std::isfinite(s.Y2)) {
    return std::nullopt;
  }
  // Liang-Barsky: the parameter range [t0, t1] of the points on the inner
  // side of all four edges.
  const Real dx = s.X2 - s.X1;
  const Real dy = s.Y2 - s.Y1;
  const Real p[4] = {-dx, dx, -dy, dy};
  const Real q[4] = {s.X1 - window.MinX, window.MaxX - s.X1, s.Y1 - window.MinY, window.MaxY - s.Y1};
  Real t0 = 0;
  Real t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const Real r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return std::nullopt;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return std::nullopt;
      if (r < t1) t1 = r;
    }
  }
  // Ends inside the window are kept exactly, so a segment wholly inside
  // maps to the same pixels as it would unclipped.
  WorldSegment cut = s;
  if (t0 > 0) {
    cut.X1 = s.X1 + t0 * dx;
    cut.Y1 = s.Y1 + t0 * dy;
  }
  if (t1 < 1) {
    cut.X2 = s.X1 + t1 * dx;
    cut.Y2 = s.Y1 + t1 * dy;
  }
  return cut;
}

void DrawWorldSegment(App& app, const WorldSegment& segment) {
  const std::optional<WorldSegment> cut = ClipToWindow(segment, app.PlotWindow);
  if (!cut) return;
  const ScreenMapping map = GraphMapping(app);
  app.Graphics.Line(map.X(cut->X1), map.Y(cut->Y1), map.X(cut->X2), map.Y(cut->Y2));
}

}  // namespace velk
