#include "view/axes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app.h"
#include "app/graph_view.h"
#include "formula/format_real.h"
#include "platform/cp852.h"
#include "platform/graphics.h"
#include "ui/screen_layout.h"

namespace velk {

namespace {

// Exponents of the powers of ten a step may be built from: below 1e-100 the
// search does not start, and beyond the largest the type holds it ends.
constexpr int kLowestExponent = -101;
constexpr int kHighestExponent = 4931;

// 10^k as closely as the type holds it. Exact up to 10^27; a negative power
// is one correctly rounded division, so TickStep(3.5) is the same number as
// the literal 0.1. Reaching it by repeated multiplication would leave it a
// few units in the last place off, and then a window like -5..5, whose
// bounds are whole steps, would lose its outermost grid dots to rounding.
Real PowerOfTen(int k) {
  if (k >= 0) return std::pow(10.0L, static_cast<Real>(k));
  return 1.0L / std::pow(10.0L, static_cast<Real>(-k));
}

// The largest k with 10^k <= range, kept within the exponents above.
int FloorExponent(Real range) {
  if (!(range >= PowerOfTen(kLowestExponent + 1))) return kLowestExponent;
  int k = kHighestExponent;
  if (std::isfinite(range)) {
    k = static_cast<int>(std::floor(std::log10(range)));
    k = std::clamp(k, kLowestExponent, kHighestExponent);
  }
  while (k > kLowestExponent && PowerOfTen(k) > range) --k;
  while (k < kHighestExponent && PowerOfTen(k + 1) <= range) ++k;
  return k;
}

void DrawGrid(Graphics& graphics, const WorldRect& window, ViewSize view, Real sx, Real sy) {
  const Real firstX = SnapToStep(window.MinX, sx) - sx;
  const Real firstY = SnapToStep(window.MinY, sy) - sy;
  Real x = firstX;
  for (int column = 0; column < kMaxGridLines && x <= window.MaxX + sx; ++column, x += sx) {
    if (x < window.MinX || x > window.MaxX) continue;
    const int screenX = WorldToScreenX(window, view, x);
    Real y = firstY;
    for (int row = 0; row < kMaxGridLines && y <= window.MaxY + sy; ++row, y += sy) {
      if (y < window.MinY || y > window.MaxY) continue;
      graphics.PutPixel(screenX, WorldToScreenY(window, view, y), kAxisColour);
    }
  }
}

}  // namespace

void DrawCornerLabels(Graphics& graphics, const WorldRect& window, ViewSize view, const ColourRoles& roles) {
  GraphicsStateGuard guard(graphics);
  graphics.SetWriteMode(WriteMode::Copy);
  graphics.SetTextStyle(TextFont::Bitmap, 1);
  graphics.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
  const std::string topLeft = ToCp852("◄◄MinX=" + FormatReal(window.MinX) + "  ↑MaxY=" +
                                      FormatReal(window.MaxY));
  const std::string bottomRight = ToCp852("MinY=" + FormatReal(window.MinY) + "↓  MaxX=" +
                                          FormatReal(window.MaxX) + "►►");
  const int n1 = static_cast<int>(topLeft.size());
  const int n2 = static_cast<int>(bottomRight.size());

  graphics.SetFillStyle(FillStyle::Solid, roles.ResultBack);
  graphics.SetColour(roles.ResultInk);
  graphics.Bar(0, 0, 8 * n1 + 2, 10);
  graphics.DrawText(1, 1, topLeft);
  const int left = view.ViewW - 8 * n2 - 2;
  graphics.Bar(left, view.ViewH - 10, view.ViewW, view.ViewH);
  graphics.DrawText(left + 1, view.ViewH - 9, bottomRight);
}

Real TickStep(Real range) {
  const int k = FloorExponent(range);
  return range / PowerOfTen(k) < 4 ? PowerOfTen(k - 1) : PowerOfTen(k);
}

Real SnapToStep(Real v, Real step) { return step * std::trunc(v / step); }

void DrawAxes(Graphics& graphics, const WorldRect& window, ViewSize view, const ColourRoles& roles) {
  GraphicsStateGuard guard(graphics);
  graphics.SetWriteMode(WriteMode::Copy);
  graphics.SetLineStyle(LineStyle::Solid);
  graphics.SetTextStyle(TextFont::Bitmap, 1);
  graphics.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);

  DrawCornerLabels(graphics, window, view, roles);

  // Both are needed by the unit marks even when their axis is not drawn:
  // such a mark then lies outside the viewport and is clipped.
  const int x0 = WorldToScreenX(window, view, 0);
  const int y0 = WorldToScreenY(window, view, 0);
  const bool yAxisShown = window.MinX < 0 && 0 < window.MaxX;
  const bool xAxisShown = window.MinY < 0 && 0 < window.MaxY;

  if (yAxisShown) {
    graphics.SetColour(kAxisShadowColour);
    graphics.Line(x0 + 1, 0, x0 + 1, view.ViewH);
    graphics.SetColour(kAxisColour);
    graphics.Line(x0, 0, x0, view.ViewH);
    graphics.DrawText(x0 - 3, 0, "^");
  }
  if (xAxisShown) {
    graphics.SetColour(kAxisShadowColour);
    graphics.Line(0, y0 + 1, view.ViewW - 4, y0 + 1);
    graphics.SetColour(kAxisColour);
    graphics.Line(0, y0, view.ViewW - 4, y0);
    graphics.DrawText(view.ViewW - 8, y0 - 3, ">");
  }

  const Real sx = TickStep(std::fabs(window.MaxX - window.MinX));
  const Real sy = TickStep(std::fabs(window.MaxY - window.MinY));
  DrawGrid(graphics, window, view, sx, sy);

  graphics.SetColour(kAxisColour);
  graphics.SetTextStyle(TextFont::Stroked, 4);
  if (yAxisShown) {
    const int xs = WorldToScreenX(window, view, sx);
    graphics.Line(xs, y0, xs, y0 + kUnitMarkLength);
    graphics.DrawText(xs + 2, y0 + 6, ToCp852(FormatReal(sx)));
  }
  if (xAxisShown) {
    const int ys = WorldToScreenY(window, view, sy);
    graphics.Line(x0, ys, x0 + kUnitMarkLength, ys);
    graphics.DrawText(x0 + 6, ys - 2, ToCp852(FormatReal(sy)));
  }
}

void DrawCornerLabels(App& app, const WorldRect& window) {
  DrawCornerLabels(app.Graphics, window, app.Graphics.ViewportSize(), app.Colours);
}

void DrawAxes(App& app, const WorldRect& window) {
  DrawAxes(app.Graphics, window, GraphMapping(app).View, app.Colours);
}

}  // namespace velk
