/*
 * Moves a pair of guide lines from one point to the next: the old pair is drawn a second time,
 * which cancels it in exclusive-or, then the new pair is drawn. The caller must pass back the very
 * point and labels it drew last, under an unchanged mapping, or the old marks stay on the graph.
 */
#include "analysis/projections.h"

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/formula.h"
#include "model/plot_window.h"
#include "ui/windows.h"

namespace velk {
namespace {

constexpr int kStrokedLabelSize = 5;
constexpr int kLabelRight = 3;
constexpr int kLabelUp = 15;

void DrawGuides(App& app, const ScreenMapping& map, ProjectionPoint p, ProjectionLabels labels) {
  Graphics& g = app.Graphics;
  const int column = map.X(p.X);
  const int row = map.Y(p.Y);
  const int axisColumn = map.X(0);
  const int axisRow = map.Y(0);
  g.Line(column, row, column, axisRow);
  g.Line(column, row, axisColumn, row);
  g.DrawText(axisColumn + kLabelRight, row - kLabelUp, labels.Y);
  g.DrawText(column + kLabelRight, axisRow - kLabelUp, labels.X);
}

}  // namespace

// A NaN coordinate also means no point, because its comparison fails.
bool ProjectionPoint::IsPoint() const { return X < ResultLimit && Y < ResultLimit; }

void DrawProjections(App& app, ProjectionPoint point, ProjectionPoint previous, ProjectionLabels labels,
                     ProjectionLabels previousLabels) {
  // The graph view puts the drawing state back afterwards.
  const GraphView graphView(app);
  Graphics& g = graphView.Graphics;
  g.SetColour(app.Colours.SlotFrame);
  g.SetWriteMode(WriteMode::Xor);
  g.SetLineStyle(LineStyle::Solid);
  g.SetTextStyle(TextFont::Stroked, kStrokedLabelSize);
  g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);

  const ScreenMapping map = graphView.Mapping;
  // Only the previous point is tested; `point` must be a real one.
  if (previous.IsPoint()) DrawGuides(app, map, previous, previousLabels);
  DrawGuides(app, map, point, labels);
}

}  // namespace velk
