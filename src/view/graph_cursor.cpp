#include "view/graph_cursor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "formula/formula.h"
#include "model/graph_object.h"
#include "platform/keys.h"
#include "ui/screen_layout.h"
#include "ui/windows.h"

namespace velk {
namespace {

constexpr std::uint8_t kClick = 1;
constexpr int kStripInk = 0;
constexpr int kStripBack = 15;

// The cursor's figures: the glyph with either its guide lines or the rubber
// box. Each figure is drawn as the union of its lines and every pixel of
// it inverted once, so drawing it again removes it exactly. Drawn line by
// line in exclusive-or, the pixels where the glyph's strokes meet each
// other and the guide lines would be inverted twice and vanish, and the
// glyph lose its tip and its upright stroke.
class CursorFigures {
 public:
  CursorFigures(App& app, IntPoint anchor, RubberBox rubberBox)
      : Screen(app.Screen),
        Value(app.Graphics.PixelValueOf(kCursorColour)),
        View(app.Graphics.GetViewport().Rect),
        Mask(app.Screen.Mode),
        Pen(Mask),
        Mapping(GraphMapping(app)),
        Anchor(anchor),
        WithBox(rubberBox == RubberBox::On),
        Coordinates(app.CoordinateType),
        LineMode(app.CursorLineMode) {
    Pen.SetViewport(View);
    Pen.SetColour(1);
  }

  // Inverts the figure of the cursor at p: the first call shows it, the
  // second with the same point removes it.
  void Toggle(IntPoint p) {
    Touched = IntRect{View.X2 + 1, View.Y2 + 1, View.X1 - 1, View.Y1 - 1};
    Line(p.X, p.Y, p.X, p.Y + 4);
    Line(p.X, p.Y, p.X + 3, p.Y + 3);
    Line(p.X + 2, p.Y + 4, p.X + 4, p.Y + 7);
    if (WithBox) {
      Line(Anchor.X, Anchor.Y, p.X, Anchor.Y);
      Line(p.X, Anchor.Y, p.X, p.Y);
      Line(p.X, p.Y, Anchor.X, p.Y);
      Line(Anchor.X, p.Y, Anchor.X, Anchor.Y);
    } else if (LineMode == CursorLineMode::RubberLine) {
      Line(p.X, p.Y, Anchor.X, Anchor.Y);
    } else if (Coordinates == CoordinateType::Rectangular) {
      Line(p.X, p.Y, p.X, Mapping.Y(0));
      Line(p.X, p.Y, Mapping.X(0), p.Y);
    } else {
      Line(p.X, p.Y, Mapping.X(0), Mapping.Y(0));
    }
    const IntRect area = Touched.Intersected(View);
    for (int y = area.Y1; y <= area.Y2; ++y) {
      for (int x = area.X1; x <= area.X2; ++x) {
        std::uint8_t& mark = Mask.At(x, y);
        if (mark != 0) {
          Screen.At(x, y) ^= Value;
          mark = 0;
        }
      }
    }
  }

 private:
  // A line of the figure into the mask (viewport coordinates), widening the
  // area that Toggle looks at.
  void Line(int x1, int y1, int x2, int y2) {
    Pen.Line(x1, y1, x2, y2);
    Touched.X1 = std::min({Touched.X1, View.X1 + x1, View.X1 + x2});
    Touched.X2 = std::max({Touched.X2, View.X1 + x1, View.X1 + x2});
    Touched.Y1 = std::min({Touched.Y1, View.Y1 + y1, View.Y1 + y2});
    Touched.Y2 = std::max({Touched.Y2, View.Y1 + y1, View.Y1 + y2});
  }

  Framebuffer& Screen;
  std::uint8_t Value;
  IntRect View;
  Framebuffer Mask;
  Graphics Pen;
  ScreenMapping Mapping;
  IntPoint Anchor;
  bool WithBox;
  CoordinateType Coordinates;
  CursorLineMode LineMode;
  IntRect Touched;
};

// Keeps what the strip showed before the cursor started and gives it back
// when the cursor ends, also when the program is asked to end meanwhile.
class SavedStrip {
 public:
  explicit SavedStrip(App& app) : G(app.Graphics), Rect(ReadoutStripRect(app)) {
    const GraphicsStateGuard guard(G);
    G.SetViewport(Rect);
    Image = G.GetImage(0, 0, Rect.X2 - Rect.X1, Rect.Y2 - Rect.Y1);
  }
  ~SavedStrip() {
    const GraphicsStateGuard guard(G);
    G.SetViewport(Rect);
    G.PutImage(0, 0, Image, PutMode::Copy);
  }
  SavedStrip(const SavedStrip&) = delete;
  SavedStrip& operator=(const SavedStrip&) = delete;

  void Show(std::string_view cp852) {
    const GraphicsStateGuard guard(G);
    G.SetViewport(Rect);
    G.SetWriteMode(WriteMode::Copy);
    G.SetFillStyle(FillStyle::Solid, kStripBack);
    G.Bar(0, 0, Rect.X2 - Rect.X1, Rect.Y2 - Rect.Y1);
    G.SetTextStyle(TextFont::Bitmap, 1);
    G.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    G.SetColour(kStripInk);
    G.DrawText(2, 1, cp852);
  }

 private:
  Graphics& G;
  IntRect Rect;
  ScreenImage Image;
};

void Wrap(int& value, int last) {
  if (value > last) value = 0;
  if (value < 0) value = last;
}

}  // namespace

WorldPoint CursorToWorld(const WorldRect& window, ViewSize view, IntPoint cursor) {
  return {ScreenToWorldX(window, view, cursor.X), ScreenToWorldY(window, view, cursor.Y)};
}

Real PolarAngle(Real x, Real y) {
  constexpr Real kPi = std::numbers::pi_v<Real>;
  if (x == 0) {
    if (y < 0) return 3 * kPi / 2;
    if (y > 0) return kPi / 2;
    return 0;
  }
  const Real a = std::atan(std::fabs(y) / std::fabs(x));
  if (x > 0) return y >= 0 ? a : 2 * kPi - a;
  return y >= 0 ? kPi - a : kPi + a;
}

IntRect ReadoutStripRect(const App& app) {
  const int lh = app.Layout.LineHeight;
  return {49, lh + 16, 410, lh + 24};
}

std::string CursorReadout(const App& app, WorldPoint point) {
  if (app.CoordinateType == CoordinateType::Polar) {
    const Real r = std::sqrt(point.X * point.X + point.Y * point.Y);
    return "r=" + FormatReal(r) + " f=" + FormatReal(PolarAngle(point.X, point.Y));
  }
  std::string text = "x=" + FormatReal(point.X) + " y=" + FormatReal(point.Y);
  if (app.CursorLineMode == CursorLineMode::Plain) return text;
  const char label = app.CursorLineMode == CursorLineMode::ValueReadout ? 'z' : 'r';
  // The commands that ask for a value put the object whose value is shown
  // into the current slot; without one there is nothing to evaluate.
  if (const GraphObject* object = app.Slots.Current()) {
    text += ' ';
    text += label;
    text += '=' + FormatReal(EvaluateFormula(point.X, point.Y, object->Definition));
  }
  return text;
}

std::uint8_t GraphCursor(App& app, IntPoint& cursor, const KeySet& exitKeys, std::uint8_t helpContext,
                         RubberBox rubberBox, std::uint8_t key) {
  SavedStrip strip(app);
  {
    const GraphView graphView(app);
    app.HelpContext = helpContext;

    const IntRect graph = app.Layout.GraphView;
    const ViewSize view = graphView.Mapping.View;
    CursorFigures figures(app, cursor, rubberBox);
    while (!exitKeys[key]) {
      figures.Toggle(cursor);
      strip.Show(CursorReadout(app, CursorToWorld(graphView.Mapping, cursor)));

      CellCursor moved{cursor.X, cursor.Y};
      ChoiceEvent event;
      {
        const ShownMouse pointer(app.Input);
        ReadChoiceEvent(app, moved, event);
      }
      Wrap(moved.Column, view.ViewW);
      Wrap(moved.Row, view.ViewH);
      key = event.Key;
      if (key == kClick && graph.Contains(event.Pointer)) {
        key = kClickGraph;
        moved = {event.Pointer.X - graph.X1, event.Pointer.Y - graph.Y1};
      }
      figures.Toggle(cursor);
      cursor = {moved.Column, moved.Row};
    }
  }
  SelectGraphViewport(app);
  return key;
}

void ShowCoordinates(App& app, std::uint8_t helpContext) {
  const IntRect& graph = app.Layout.GraphView;
  const ViewSize view = GraphMapping(app).View;
  ShowCoordinatesAt(app, {graph.X1 + view.ViewW / 2, graph.Y1 + view.ViewH / 2}, helpContext);
}

void ShowCoordinatesAt(App& app, IntPoint screenPoint, std::uint8_t helpContext) {
  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego punktu klawi-", "szami←, →, ↑, ↓",
                           "Esc - wyjście"}));
  const GraphView graphView(app);
  IntPoint cursor{screenPoint.X - app.Layout.GraphView.X1, screenPoint.Y - app.Layout.GraphView.Y1};
  GraphCursor(app, cursor, MakeKeySet({kCharEsc, kClick}), helpContext);
}

CursorValueMode::CursorValueMode(App& app, CursorLineMode mode) : Program(app), Saved(app.CoordinateType) {
  Program.CoordinateType = CoordinateType::Rectangular;
  Program.CursorLineMode = mode;
}

CursorValueMode::~CursorValueMode() {
  Program.CoordinateType = Saved;
  Program.CursorLineMode = CursorLineMode::Plain;
}

void ShowImplicitValue(App& app) {
  const GraphObject* object = app.Slots.Current();
  if (object == nullptr || object->KindCode() != ObjectKind::ImplicitCurve) return;
  const CursorValueMode valueReadout(app, CursorLineMode::ValueReadout);
  // F1 shows the command's topic, "Wartość G(x,y)", not the coordinates'.
  ShowCoordinates(app, app.HelpContext);
}

}  // namespace velk
