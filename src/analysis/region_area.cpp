/*
 * Measures a weighted area by counting pixels. Inside a rectangle picked on the graph, all that is
 * not background becomes border, the user fills regions with the cursor, and the weights summed
 * over the counting pixels are multiplied by the world area of one pixel. A colour map kept beside
 * the screen links the steps: the borders are entered first, the fills spread between them, and
 * the sum reads the map, not the screen.
 */
#include "analysis/region_area.h"

#include <cmath>
#include <optional>
#include <vector>

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "model/implicit_curve_scan.h"
#include "platform/cp852.h"
#include "platform/keys.h"
#include "ui/expression_window.h"
#include "ui/formula_entry.h"
#include "ui/keypad.h"
#include "ui/windows.h"
#include "view/graph_cursor.h"
#include "view/view_commands.h"

namespace velk {

namespace {


// Every pixel of the rectangle that is not background becomes border, so
// that the curves and axes inside it bound the fills; the rectangle's
// outline is border too. The screen shows them grey, and the colour numbers
// are kept beside it.
RegionColours DrawBorders(App& app, const IntRect& rect) {
  Graphics& g = app.Graphics;
  const GraphicsStateGuard guard(g);
  g.SetWriteMode(WriteMode::Copy);
  g.SetLineStyle(LineStyle::Solid);
  g.SetColour(kRegionBorderColour);
  g.Rectangle(rect.X1, rect.Y1, rect.X2, rect.Y2);
  RegionColours colours(rect, app.Colours.GraphBack);
  // GetPixel is compared with the pixel value of the background, not with its colour number.
  const int back = g.PixelValueOf(app.Colours.GraphBack);
  for (int row = rect.Y1; row <= rect.Y2; ++row) {
    for (int column = rect.X1; column <= rect.X2; ++column) {
      const bool edge = row == rect.Y1 || row == rect.Y2 || column == rect.X1 || column == rect.X2;
      // An edge pixel is entered as border whatever the screen holds there, so the map has a
      // closed outline for the fills to stop at.
      if (!edge && g.GetPixel(column, row) == back) continue;
      colours.Set(column, row, kRegionBorderColour);
      g.PutPixel(column, row, kRegionBorderColour);
    }
  }
  return colours;
}

// The user fills regions with the cursor until it ends outside the
// rectangle or with Esc; Esc inside still fills the region under it.
void ColourRegions(App& app, RegionColours& colours) {
  const IntRect& rect = colours.Rect();
  IntPoint cursor{rect.X1, rect.Y1};
  const KeySet exitKeys = MakeKeySet({kCharEnter, kClickGraph, kCharEsc});
  for (;;) {
    const std::uint8_t key = GraphCursor(app, cursor, exitKeys, app.HelpContext);
    const bool inside = rect.Contains(cursor);
    if (inside) {
      const GraphicsStateGuard guard(app.Graphics);
      app.Graphics.SetFillStyle(FillStyle::Solid, kRegionFillColour);
      // The map does the filling and hands over horizontal runs, which are painted at once so that
      // the screen keeps step with it.
      colours.Fill(cursor, kRegionBorderColour, kRegionFillColour,
                   [&](int x1, int x2, int row) { app.Graphics.Bar(x1, row, x2, row); });
    }
    // Enter or a click inside the rectangle goes round again with the cursor where it was left.
    if (!inside || key == kCharEsc) return;
  }
}

// The weight G(x,y), "1" at first; false on Esc.
bool EditWeight(App& app, Formula& weight) {
  Keypad keys;
  keys.SetLabel(0, 7, "Y");
  ExpressionWindow window(app, 'X', ToCp852("Współcz. wagowy punktu"), keys);
  return EditFormulaCopy(window, " Gxy=", false, weight);
}

void ShowArea(App& app, Real area) {
  if (!IsDefined(area)) {
    Warning(app, ToCp852("Niedopuszczalna wartość!"), "");
    return;
  }
  const int lh = app.Layout.LineHeight;
  ScopedWindow box(app, {440, 14 * lh, 610, 18 * lh}, app.Colours.ResultBack, "Pole powierzchni");
  const int savedColour = app.Graphics.Colour();
  app.Graphics.SetColour(app.Colours.ResultInk);
  WriteText(app, 1, 1, "S=" + FormatReal(area));
  app.Graphics.SetColour(savedColour);
  WaitKeyPrompt(app);
}

}  // namespace

Real WeightedRegionSum(const RegionColours& colours, const RegionGrid& grid, const Formula& weight) {
  const IntRect& rect = colours.Rect();
  constexpr int fill = kRegionFillColour;
  constexpr int border = kRegionBorderColour;
  // The unchanged weight needs no evaluation, each pixel adding 1. The test is on the text, so
  // another spelling of one takes the slower way through the evaluator.
  const bool unit = weight.Text.View() == "1";
  GridRowEvaluator weights(weight);
  std::vector<Real> xs;
  std::vector<Real> values;
  Real sum = 0;
  // Rows grow downwards and y upwards, so the first row takes the top of the rectangle and y falls
  // with each row.
  Real y = grid.Y2;
  for (int row = rect.Y1; row <= rect.Y2; ++row) {
    // At both ends of a row the map is asked for the column just outside the rectangle, so it must
    // answer there too.
    int prev = colours.At(rect.X1 - 1, row);
    Real x = grid.X1;
    xs.clear();
    for (int column = rect.X1; column <= rect.X2; ++column) {
      const int c = colours.At(column, row);
      // A border pixel counts when its left or right neighbour is filled; those above and below
      // are not looked at. The row border, border, fill, fill, border counts 4, the first pixel
      // being left out. A border between two fills counts once.
      const bool counts = c == fill || (c == border && (prev == fill || colours.At(column + 1, row) == fill));
      if (counts) {
        if (unit) {
          sum += 1;
        } else {
          xs.push_back(x);
        }
      }
      prev = c;
      // Advanced for every column, counting or not, so that x stays in step with the pixel.
      x += grid.Dx;
    }
    // The weights of a row's counting pixels are evaluated together and
    // added in the pixels' order.
    if (!xs.empty()) {
      values.resize(xs.size());
      weights.Evaluate(xs, y, values);
      for (Real g : values) {
        // A pixel whose weight is undefined adds nothing, and the rest of the sum stands.
        if (IsDefined(g)) sum += g;
      }
    }
    y -= grid.Dy;
  }
  return sum;
}

std::optional<Real> MeasureRegionArea(App& app) {
  const GraphView graphView(app);
  const ScreenMapping& mapping = graphView.Mapping;
  const int w = mapping.View.ViewW;
  const int h = mapping.View.ViewH;
  const WorldRect& window = mapping.Window;
  const Real width = std::fabs(window.MaxX - window.MinX);
  const Real height = std::fabs(window.MaxY - window.MinY);
  if (w <= 0 || h <= 0) return std::nullopt;
  const Real pixelArea = width * height / (static_cast<Real>(w) * h);
  // Written as a negated comparison so that a NaN is refused along with zero.
  if (!(pixelArea > 0) || !std::isfinite(pixelArea)) return std::nullopt;
  // Only the steps of this value are used; the corner is known once the rectangle has been picked.
  const RegionGrid steps{0, 0, width / (w + 1), height / (h + 1)};

  // The command's own context: F1 while picking shows "Pole p.p.".
  const std::optional<WorldRect> picked = SelectRectangle(app, app.HelpContext);
  if (!picked || !(picked->MinX < picked->MaxX && picked->MinY < picked->MaxY)) return std::nullopt;
  // The largest y maps to the top row, hence MaxY before MinY.
  const IntRect rect{mapping.X(picked->MinX), mapping.Y(picked->MaxY), mapping.X(picked->MaxX),
                     mapping.Y(picked->MinY)};

  RegionColours colours = DrawBorders(app, rect);
  ShowHint(app, JoinLines({"Przesuń strzałkę do po-", "trzebnego obszaru kla-", "wiszami←, →, ↑, ↓",
                           "Enter - zabarwić ", "Esc - wyjście"}));
  ColourRegions(app, colours);

  Formula weight;
  // The preset weight gives the plain area and is the very text that the sum's short way looks
  // for.
  TranslateText("1", weight);
  if (!EditWeight(app, weight)) return std::nullopt;

  ShowHint(app, ToCp852("Trwa obliczanie..."));
  const RegionGrid grid{picked->MinX, picked->MaxY, steps.Dx, steps.Dy};
  // A window of 8 by 6 on 640 by 480 pixels has a pixel area of 0.00015625, so 1000 pixels of
  // weight 1 give 0.15625.
  return WeightedRegionSum(colours, grid, weight) * pixelArea;
}

void RegionAreaCommand(App& app) {
  if (const std::optional<Real> area = MeasureRegionArea(app)) ShowArea(app, *area);
}

}  // namespace velk
