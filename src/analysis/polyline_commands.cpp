/*
 * Each command here finds its polylines, draws on the graph, takes its numbers from the vertex
 * list, and either refuses an undefined result with a warning or shows it in a box that waits for
 * a key. Length and area work on the current object, rotation on a copy of the marked set. The
 * vertex numbers must pass the range check before they are narrowed and used as indices. The
 * hatching of the area relies on exclusive-or over all sides, the closing one included.
 */
#include "analysis/polyline_commands.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "analysis/integral_dialogs.h"
#include "app/app.h"
#include "app/graph_view.h"
#include "app/menu_titles.h"
#include "formula/format_real.h"
#include "model/object_slots.h"
#include "model/plot_window.h"
#include "model/polyline_object.h"
#include "platform/cp852.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/result_boxes.h"
#include "ui/windows.h"

namespace velk {

namespace {

constexpr int kMeasureColour = 15;
// The top edge of the result boxes in text lines, not their height: with a line height of 16 they
// open at row 224.
constexpr int kResultBoxLines = 14;

// The cast is unchecked, so the kind test before it must stay. An empty slot or another kind gives
// null, on which the commands return without a message.
PolylineObject* CurrentPolyline(App& app) {
  GraphObject* object = app.Slots.Current();
  if (object == nullptr || object->KindCode() != ObjectKind::Polyline) return nullptr;
  return static_cast<PolylineObject*>(object);
}

// A result of 1e100 or more is no result to show.
bool RefuseUndefined(App& app, std::initializer_list<Real> results) {
  // The first undefined value decides, so a solid with both surface and volume too large still
  // gives one warning.
  for (Real r : results) {
    if (!IsDefined(r)) {
      Warning(app, ToCp852("Niedopuszczalna wartość!"), "");
      return true;
    }
  }
  return false;
}

void ShowResultRows(App& app, const IntRect& rect, std::string_view title,
                    std::initializer_list<std::string> rows) {
  ScopedWindow box(app, rect, app.Colours.ResultBack, title);
  // Declared after the box and therefore destroyed before it; both live until the key prompt has
  // returned.
  const GraphicsStateGuard guard(app.Graphics);
  app.Graphics.SetColour(app.Colours.ResultInk);
  int row = 1;
  for (const std::string& text : rows) WriteText(app, 1, row++, text);
  WaitKeyPrompt(app);
}

// The part from vertex i1 to i2 over the plotted polyline.
void DrawMeasuredPart(App& app, PolylineObject& polyline, int i1, int i2) {
  const std::span<const TablePoint> v = polyline.Vertices();
  const int n = static_cast<int>(v.size());
  const GraphicsStateGuard guard(app.Graphics);
  // Equal numbers mean the whole closed polyline, as in PolylineLength; on an open one the length
  // is 0 and nothing is drawn.
  if (i1 == i2) {
    if (!polyline.IsClosed()) return;
    // The object lends its own colour field for this one plot, so it must be put back before
    // returning or the command would change the object.
    const std::uint8_t colour = polyline.Colour;
    polyline.Colour = kMeasureColour;
    PlotObject(app, polyline);
    polyline.Colour = colour;
    return;
  }
  const ScreenMapping mapping = GraphMapping(app);
  Graphics& g = app.Graphics;
  g.SetColour(kMeasureColour);
  // Vertex numbers count from 1 and the span from 0, hence the subtraction.
  const auto side = [&](int from, int to) {
    g.Line(mapping.X(v[from - 1].X), mapping.Y(v[from - 1].Y), mapping.X(v[to - 1].X), mapping.Y(v[to - 1].Y));
  };
  if (i1 < i2) {
    for (int i = i1; i < i2; ++i) side(i, i + 1);
    return;
  }
  // Only a closed polyline gets here, since the range check refuses i1 > i2 on an open one. With n
  // = 5, i1 = 4 and i2 = 2 the sides drawn are 4-5, 5-1 and 1-2.
  for (int i = i1; i < n; ++i) side(i, i + 1);
  side(n, 1);
  for (int i = 1; i < i2; ++i) side(i, i + 1);
}

// The two arcs of every cross-section of one segment, one pass each.
enum class Arc { First, Second };

// One arc of each cross-section along PQ; false when the user stopped the
// drawing. A segment far outside a zoomed window has up to 10,000 sections,
// so the abort is polled after each one, as the integrals poll after each
// sample point.
bool DrawCrossSections(App& app, const ScreenMapping& mapping, PolylineAxis axis, const TablePoint& p,
                       const TablePoint& q, Arc arc, AbortPoll& abort) {
  const int k = CrossSectionCount(mapping, p, q);
  // Both ends are included, so k steps give k + 1 sections: k = 4 from x = 0 to x = 8 gives 0, 2,
  // 4, 6, 8. With k = 0 the point p stands alone and the division is avoided.
  for (int c = 0; c <= k; ++c) {
    const TablePoint r = k == 0 ? p : TablePoint{p.X + c * (q.X - p.X) / k, p.Y + c * (q.Y - p.Y) / k};
    if (axis == PolylineAxis::X) {
      // The pixel distance from the point to the Ox axis, as the integrals'
      // solids take it: the difference of the rows' magnitudes shrinks the
      // radius whenever the axis lies above the window.
      const int radius = std::abs(mapping.Y(r.Y) - mapping.Y(0));
      // Both passes use the same two end angles in opposite order, so together they complete the
      // ellipse.
      const auto [from, to] = arc == Arc::First ? std::pair{300, 110} : std::pair{110, 300};
      app.Graphics.EllipticArc(mapping.X(r.X), mapping.Y(0), from, to, radius / 4, radius);
    } else {
      // The roles are swapped for the Oy axis: the section is centred on the axis column and lies
      // flat, so a radius of 60 gives half-axes of 60 and 10.
      const int radius = std::abs(mapping.X(r.X) - mapping.X(0));
      const auto [from, to] = arc == Arc::First ? std::pair{0, 120} : std::pair{120, 360};
      app.Graphics.EllipticArc(mapping.X(0), mapping.Y(r.Y), from, to, radius, radius / 6);
    }
    if (abort.Requested()) return false;
  }
  return true;
}

}  // namespace

bool DrawRevolvedSolid(App& app, PolylineAxis axis, const PolylineObject& polyline) {
  const std::span<const TablePoint> v = polyline.Vertices();
  const ScreenMapping mapping = GraphMapping(app);
  const GraphicsStateGuard guard(app.Graphics);
  InputAbortPoll abort(app);
  // The arcs form the outer loop on purpose: with the segments outside, the first arcs of a later
  // segment would cover the second arcs of an earlier one.
  for (const Arc arc : {Arc::First, Arc::Second}) {
    app.Graphics.SetColour(arc == Arc::First ? app.Colours.SolidInk2 : app.Colours.SolidInk);
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      if (!DrawCrossSections(app, mapping, axis, v[i], v[i + 1], arc, abort)) return false;
    }
    // The closing side runs from the last vertex to the first; the emptiness test must precede
    // back() and front().
    if (polyline.IsClosed() && !v.empty() && !DrawCrossSections(app, mapping, axis, v.back(), v.front(), arc, abort)) {
      return false;
    }
  }
  return true;
}

void PolylineLengthCommand(App& app) {
  PolylineObject* polyline = CurrentPolyline(app);
  if (polyline == nullptr) return;
  const int n = polyline->PointCount;
  Real n1 = 1;
  Real n2 = n;
  {
    // The block ends the life of the input window before the graph is drawn on. Leaving either
    // field ends the command.
    ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Wprowadź numery punktów"));
    if (!EditNumber(window, ToCp852("░░n1="), n1)) return;
    if (!EditNumber(window, ToCp852("░░n2="), n2)) return;
  }
  // The fields take expressions, so a number may be fractional: 2.5 becomes 2 and 3.5 becomes 4.
  // The wide type is kept until the range check has passed; only then do the casts to int lose
  // nothing.
  const long long i1 = RoundHalfEven(n1);
  const long long i2 = RoundHalfEven(n2);
  if (!IsValidVertexRange(n, polyline->IsClosed(), i1, i2)) {
    Warning(app, ToCp852("Numery punktów zadano nieprawidłowo!"), "");
    return;
  }
  const GraphView graphView(app);
  if (polyline->Plotted) DrawMeasuredPart(app, *polyline, static_cast<int>(i1), static_cast<int>(i2));
  const Real length =
      PolylineLength(polyline->Vertices(), polyline->IsClosed(), static_cast<int>(i1), static_cast<int>(i2));
  if (RefuseUndefined(app, {length})) return;
  const int lh = app.Layout.LineHeight;
  ShowResultRows(app, {kResultBoxX, kResultBoxLines * lh, 600, 19 * lh + 5}, ToCp852("Długość łamanej"),
                 {"n1=" + FormatReal(static_cast<Real>(i1)), "n2=" + FormatReal(static_cast<Real>(i2)),
                  "L=" + FormatReal(length)});
}

void HatchTrapezoid(App& app, const TablePoint& p, const TablePoint& q) {
  const ScreenMapping mapping = GraphMapping(app);
  const int c1 = mapping.X(p.X);
  const int c2 = mapping.X(q.X);
  const int axisRow = mapping.Y(0);
  // Columns beyond the viewport would only be clipped.
  const int first = std::max(std::min(c1, c2), -4);
  // The right end is left out, so neighbouring sides do not both stroke their common column, which
  // exclusive-or would erase. Ends at 10 and 20 give strokes at 12 and 16; a vertical side gives
  // none.
  const int last = std::min(std::max(c1, c2) - 1, mapping.View.ViewW + 4);
  for (int c = first; c <= last; ++c) {
    if (c % 4 != 0) continue;
    const Real x = mapping.WorldX(c);
    // Strokes of an upper and a lower side cancel between the lower side and the axis. With sides
    // at rows 10 and 50 and the axis at 100, rows 11-100 and 51-100 leave 11-50 hatched, the
    // inside of the polygon.
    app.Graphics.Line(c, mapping.Y(SegmentY(p, q, x)) + 1, c, axisRow);
  }
}

void PolygonAreaCommand(App& app) {
  PolylineObject* polyline = CurrentPolyline(app);
  if (polyline == nullptr) return;
  Real area = 0;
  // An open polyline encloses nothing: it is not hatched and the box shows the area 0.
  if (polyline->IsClosed()) {
    const GraphView graphView(app);
    {
      const GraphicsStateGuard guard(app.Graphics);
      app.Graphics.SetColour(kMeasureColour);
      app.Graphics.SetLineStyle(LineStyle::Solid);
      app.Graphics.SetWriteMode(WriteMode::Xor);
      const std::span<const TablePoint> v = polyline->Vertices();
      for (std::size_t i = 0; i + 1 < v.size(); ++i) HatchTrapezoid(app, v[i], v[i + 1]);
      if (!v.empty()) HatchTrapezoid(app, v.back(), v.front());
    }
    area = PolygonArea(polyline->Vertices());
  }
  if (RefuseUndefined(app, {area})) return;
  const int lh = app.Layout.LineHeight;
  ShowResultRows(app, {kResultBoxX, kResultBoxLines * lh, 610, 18 * lh}, ToCp852("Pole powierzchni"),
                 {"S=" + FormatReal(area)});
}

void RevolvePolyline(App& app, PolylineAxis axis, PolylineObject& polyline) {
  if (polyline.Plotted) DrawRevolvedSolid(app, axis, polyline);
  const SolidMeasures solid = RevolvedSolid(polyline.Vertices(), polyline.IsClosed(), axis);
  if (RefuseUndefined(app, {solid.Surface, solid.Volume})) return;
  ShowPolylineRotationResult(app, kResultBoxX, kResultBoxLines * app.Layout.LineHeight, solid.Surface,
                             solid.Volume);
}

void RevolvePolylinesCommand(App& app, PolylineAxis axis) {
  CloseWindow(app);
  RemoveTitleHighlight(app);
  UpdateMarkedSet(app.Slots);
  // Copied after the update, so the loop runs over a fixed list whatever happens to the slots' own
  // set meanwhile.
  const MarkedSet marked = app.Slots.Marked;
  for (int i = 0; i < marked.MarkedCount; ++i) {
    GraphObject* object = app.Slots.Object(marked.MarkedList[i]);
    if (object == nullptr || object->KindCode() != ObjectKind::Polyline) continue;
    const GraphView graphView(app);
    RevolvePolyline(app, axis, static_cast<PolylineObject&>(*object));
  }
}

}  // namespace velk
