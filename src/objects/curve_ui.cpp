// The default operations of GraphObject that draw or ask the user: the
// curve plot on the graph viewport, the extent over NumberOfPoints steps,
// the interval and definition dialogs and the info panel.

#include <algorithm>
#include <cmath>
#include <string>

#include "formula/format_real.h"
#include "model/curve_plot.h"
#include "model/graph_object.h"
#include "objects/object_panel.h"
#include "app/app.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/windows.h"
#include "model/plot_window.h"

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

// Segments go through the mapping of the current viewport, which the
// caller has set to the graph; the viewport clips them.
class GraphViewportSurface : public CurveSurface {
 public:
  explicit GraphViewportSurface(App& app)
      : Owner(app), Mapping{app.PlotWindow, ViewSize{app.ViewW, app.ViewH}} {}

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
    Owner.Graphics.Line(c1, r1, c2, r2);
  }
  bool AbortRequested() override { return Owner.Input.PollAbort() == kCharEsc; }

 private:
  App& Owner;
  ScreenMapping Mapping;
};

}  // namespace

void GraphObject::Plot(App& app) {
  app.Graphics.SetColour(Colour);
  GraphViewportSurface surface(app);
  if (PlotCurve(*this, app.PlotWindow, app.Slots.NumberOfPoints, surface) == PlotOutcome::Completed) {
    Plotted = true;
  }
}

void GraphObject::ComputeExtent(App& app) { SampleExtent(app.Slots.NumberOfPoints); }

bool GraphObject::EditInterval(App& app) {
  ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Dany przedział"));
  Formula start = IntervalStart.Definition;
  Formula end = IntervalEnd.Definition;
  if (!EditFormulaCopy(window, ToCp852("░░░A="), true, start)) return false;
  if (!EditFormulaCopy(window, ToCp852("░░░B="), true, end)) return false;
  window.Close();
  // An interval whose end is not above its start is ignored without a word.
  if (!(EvaluateFormula(0, 0, end) > EvaluateFormula(0, 0, start))) return false;
  IntervalStart.Bind(start);
  IntervalEnd.Bind(end);
  return true;
}

bool GraphObject::EditDefinition(App& app) {
  ExpressionWindow window = OpenExpressionWindow(app, VarLetter, "");
  return EditFormulaCopy(window, Caption(), false, Definition);
}

void GraphObject::ShowInfo(App& app) {
  ClearObjectPanel(app);
  app.Graphics.SetColour(Colour);
  WriteText(app, 0, 0, Caption());
  WriteText(app, 0, 6, "A=" + FormatReal(IntervalStart.Value));
  WriteText(app, 0, 7, "B=" + FormatReal(IntervalEnd.Value));
  if (IsDefined(MinY)) WriteText(app, 0, 9, "MinY=" + FormatReal(MinY));
  if (IsDefined(MaxY)) WriteText(app, 0, 10, "MaxY=" + FormatReal(MaxY));
}

}  // namespace velk
