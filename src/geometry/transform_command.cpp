/*
 * Turns the current polyline into a transformed copy in another slot. Each Ask function collects
 * the parameters of one transformation and returns them bound in a PointTransform, or nullopt when
 * the user gives up. TransformPolylineCommand applies that function to a copy of the vertices,
 * checks the result, and only then looks for a slot and creates the object. Until that moment the
 * slots are untouched, so an early return has nothing to undo.
 */
#include "geometry/transform_command.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "app/app.h"
#include "app/graph_view.h"
#include "geometry/transform_math.h"
#include "model/object_slots.h"
#include "model/plot_window.h"
#include "model/polyline_object.h"
#include "objects/object_panel.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/list_select.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"
#include "view/graph_cursor.h"

namespace velk {

namespace {

constexpr int kMarkColour = 15;

// What the chosen transformation does to the copied vertices.
using PointTransform = std::function<void(std::span<TablePoint>)>;

// The values are the row numbers of the two source lists, so a list choice is cast straight to
// Source; reordering those lists means changing this too.
enum class Source { Screen = 0, Keyboard = 1 };

void ShowPickHint(App& app) {
  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego punktu klawi-", "szami←, →, ↑, ↓",
                           "Enter - zaznaczenie", "Esc - rezygnacja"}));
}

// A pixel of the graph viewport picked with the cursor from (5, 5).
std::optional<IntPoint> PickPixel(App& app) {
  // The cursor starts here at every call, so a second pick does not continue from the first. Enter
  // and a click both accept the pixel.
  IntPoint cursor{5, 5};
  if (GraphCursor(app, cursor, MakeKeySet({kCharEnter, kClickGraph, kCharEsc}), kHelpContextTransformation) ==
      kCharEsc) {
    return std::nullopt;
  }
  return cursor;
}

WorldPoint ToWorld(const App& app, IntPoint pixel) {
  return CursorToWorld(GraphMapping(app), pixel);
}

// Marks stay on the graph, drawn in exclusive-or like everything that is
// drawn over it.
class GraphMarks {
 public:
  // Guard is a member and so is constructed before this body runs; the colour, line style and
  // write mode change only while it is in place.
  explicit GraphMarks(App& app) : Program(app), Guard(app.Graphics) {
    app.Graphics.SetColour(kMarkColour);
    app.Graphics.SetLineStyle(LineStyle::Solid);
    app.Graphics.SetWriteMode(WriteMode::Xor);
  }
  // A cross of ±3 pixels; its centre is inverted once.
  void Cross(IntPoint p) {
    // The horizontal stroke already inverts the centre, so the vertical one is split around it; a
    // full vertical line would invert the centre back.
    Program.Graphics.Line(p.X - 3, p.Y, p.X + 3, p.Y);
    Program.Graphics.Line(p.X, p.Y - 3, p.X, p.Y - 1);
    Program.Graphics.Line(p.X, p.Y + 1, p.X, p.Y + 3);
  }
  void Segment(IntPoint a, IntPoint b) { Program.Graphics.Line(a.X, a.Y, b.X, b.Y); }

 private:
  App& Program;
  GraphicsStateGuard Guard;
};

// Both factors start at 1, which leaves the points where they are, so a field accepted unchanged
// does not scale that axis.
std::optional<PointTransform> AskDeformation(App& app) {
  Real dx = 1;
  Real dy = 1;
  ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Wprowadź wsp. deformacji"));
  if (!EditNumber(window, " dx=", dx) || !EditNumber(window, " dy=", dy)) return std::nullopt;
  return [dx, dy](std::span<TablePoint> p) { DeformPoints(p, dx, dy); };
}

// Both sources give an old and a new position, of which only the difference is kept: from (1, 2)
// to (4, 0) every vertex moves by (3, -2).
std::optional<PointTransform> AskTranslation(App& app) {
  int choice = 0;
  if (ChooseFromList(app, 150, 7 * app.Layout.LineHeight, TranslationSourceList(), choice) == kCharEsc) {
    return std::nullopt;
  }
  WorldPoint from;
  WorldPoint to;
  if (static_cast<Source>(choice) == Source::Screen) {
    ShowPickHint(app);
    const GraphView graphView(app);
    const std::optional<IntPoint> first = PickPixel(app);
    if (!first) return std::nullopt;
    // The temporary ends with this statement, so its Guard is gone before the next PickPixel runs
    // the cursor.
    GraphMarks(app).Cross(*first);
    const std::optional<IntPoint> second = PickPixel(app);
    if (!second) return std::nullopt;
    {
      GraphMarks marks(app);
      marks.Cross(*second);
      marks.Segment(*first, *second);
    }
    from = ToWorld(app, *first);
    to = ToWorld(app, *second);
  } else {
    ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Wprowadź stare i nowe współ. p."));
    if (!EditNumber(window, " x0=", from.X) || !EditNumber(window, " y0=", from.Y) ||
        !EditNumber(window, "  x=", to.X) || !EditNumber(window, "  y=", to.Y)) {
      return std::nullopt;
    }
  }
  const Real dx = to.X - from.X;
  const Real dy = to.Y - from.Y;
  // Captured by value, because the function is called after these locals are gone.
  return [dx, dy](std::span<TablePoint> p) { TranslatePoints(p, dx, dy); };
}

// On the screen the angle is the one between two directions seen from the world origin; from the
// keyboard it is used as typed, in the radians RotatePoints expects.
std::optional<PointTransform> AskRotation(App& app) {
  int choice = 0;
  if (ChooseFromList(app, 150, 7 * app.Layout.LineHeight, RotationAngleSourceList(), choice) == kCharEsc) {
    return std::nullopt;
  }
  Real phi = 0;
  if (static_cast<Source>(choice) == Source::Screen) {
    ShowPickHint(app);
    const GraphView graphView(app);
    const ScreenMapping mapping = graphView.Mapping;
    // The pixel of world (0, 0), the centre of the rotation, to which each pick is joined by a
    // line.
    const IntPoint origin{mapping.X(0), mapping.Y(0)};
    Real angles[2] = {0, 0};
    for (Real& angle : angles) {
      const std::optional<IntPoint> picked = PickPixel(app);
      if (!picked) return std::nullopt;
      GraphMarks(app).Segment(*picked, origin);
      const WorldPoint w = ToWorld(app, *picked);
      angle = PolarAngle(w.X, w.Y);
    }
    // Second minus first: directions of 0.5 and 2 give a turn of 1.5 counter-clockwise. A
    // difference that is off by a whole turn rotates the points to the same place.
    phi = angles[1] - angles[0];
  } else {
    ExpressionWindow window = OpenExpressionWindow(app, ' ', ToCp852("Wprowadź kąt obrotu"));
    if (!EditNumber(window, " fi=", phi)) return std::nullopt;
  }
  return [phi](std::span<TablePoint> p) { RotatePoints(p, phi); };
}

// Slots are numbered from 1, which leaves 0 to mean that none is empty.
int FirstEmptySlot(const ObjectSlots& slots) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!slots.IsOccupied(slot)) return slot;
  }
  return 0;
}

void RedrawPanels(App& app) {
  DrawSlotRow(app, true);
  ShowObjectPanel(app);
}

}  // namespace

MenuList TransformationKindList() {
  return MakeMenuList({"Deformacja", "Przesunięcie równoległe", "Obrót"}, 216);
}

MenuList TranslationSourceList() {
  return MakeMenuList({"Stare, nowe poł. p. z ekr.", "Stare, nowe poł. p. z kl."}, 264);
}

MenuList RotationAngleSourceList() {
  return MakeMenuList({"Kąt obrotu z ekranu", "Kąt obrotu z klawiat."}, 216);
}

void TransformPolylineCommand(App& app) {
  const GraphObject* current = app.Slots.Current();
  if (current == nullptr || current->KindCode() != ObjectKind::Polyline) return;
  // The reference is used until the new object is complete. It stays good because the current slot
  // is occupied, so the target is a different one.
  const auto& source = static_cast<const PolylineObject&>(*current);

  const ScopedValue<std::uint8_t> help(app.HelpContext, kHelpContextTransformation);
  int kind = 0;
  if (ChooseFromList(app, 220, 12 * app.Layout.LineHeight - 5, TransformationKindList(), kind) == kCharEsc) return;
  std::optional<PointTransform> transform;
  // The cases follow the row order of TransformationKindList, with rotation as the remaining row.
  switch (kind) {
    case 0: transform = AskDeformation(app); break;
    case 1: transform = AskTranslation(app); break;
    default: transform = AskRotation(app); break;
  }
  if (!transform) return;

  // The transform works in place, so it gets a copy and the source keeps its vertices.
  std::vector<TablePoint> points(source.Vertices().begin(), source.Vertices().end());
  (*transform)(points);
  // A vertex of 1e100 or more would read as no point at all.
  if (!AllDefined(points)) {
    Warning(app, ToCp852("Niedopuszczalna wartość!"), "");
    return;
  }

  const int target = FirstEmptySlot(app.Slots);
  if (target == 0) return;
  // The target becomes current and is shown still empty; the second RedrawPanels, after Put, shows
  // it filled.
  app.Slots.CurrentSlot = target;
  RedrawPanels(app);
  std::unique_ptr<GraphObject> created = app.Slots.CreateObject(ObjectKind::Polyline);
  // The cast relies on CreateObject having been asked for the Polyline kind.
  auto& polyline = static_cast<PolylineObject&>(*created);
  polyline.Points = source.Points;
  polyline.ReplacePoints(points);
  polyline.SetClosure(source.Closure());
  polyline.HasData = true;
  // Must follow ReplacePoints and SetClosure, so that the extent belongs to the transformed
  // vertices and not to those copied from the source.
  polyline.ComputeExtent(app.Slots.NumberOfPoints);
  polyline.Marked = true;
  app.Slots.Put(target, std::move(created));
  RedrawPanels(app);
}

}  // namespace velk
