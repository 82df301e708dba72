#include "model/plot_window.h"

#include <algorithm>
#include <cmath>

#include "formula/formula.h"

namespace velk {

namespace {

// A NaN (only an unusable window gives one) lands off screen like any other
// far point.
int RoundedOrClamped(Real raw) {
  if (std::fabs(raw) < kScreenClamp) return static_cast<int>(RoundHalfEven(raw));
  return raw < 0 ? -kScreenClamp : kScreenClamp;
}

void WidenEqualBounds(Real& low, Real& high) {
  if (low != high) return;
  const Real v = low;
  if (v == 0) {
    low = -1;
    high = 1;
    return;
  }
  const Real a = 1.5L * v;
  const Real b = 0.5L * v;
  low = std::min(a, b);
  high = std::max(a, b);
}

// The lower bound moves by a share of the range already enlarged at the top,
// as the window always has.
void AddPixelMargins(Real& low, Real& high, int pixels) {
  // A viewport without extent has no pixels to leave free; dividing by it
  // would make the window infinite.
  if (pixels <= 0) return;
  high = high + (high - low) * 5 / pixels;
  low = low - (high - low) * 5 / pixels;
}

}  // namespace

std::int16_t WorldToScreenX(const WorldRect& window, ViewSize view, Real x) {
  const Real raw = (x - window.MinX) * view.ViewW / (window.MaxX - window.MinX);
  return static_cast<std::int16_t>(RoundedOrClamped(raw));
}

std::int16_t WorldToScreenY(const WorldRect& window, ViewSize view, Real y) {
  const Real raw = (y - window.MinY) * view.ViewH / (window.MaxY - window.MinY);
  return static_cast<std::int16_t>(view.ViewH - RoundedOrClamped(raw));
}

Real ScreenToWorldX(const WorldRect& window, ViewSize view, int column) {
  if (view.ViewW == 0) return window.MinX;
  return window.MinX + column * (window.MaxX - window.MinX) / view.ViewW;
}

Real ScreenToWorldY(const WorldRect& window, ViewSize view, int row) {
  if (view.ViewH == 0) return window.MinY;
  return window.MinY + (view.ViewH - row) * (window.MaxY - window.MinY) / view.ViewH;
}

void AddMargins(WorldRect& window, ViewSize view) {
  WidenEqualBounds(window.MinY, window.MaxY);
  AddPixelMargins(window.MinY, window.MaxY, view.ViewH);
  WidenEqualBounds(window.MinX, window.MaxX);
  AddPixelMargins(window.MinX, window.MaxX, view.ViewW);
}

bool IsUsableExtent(const WorldRect& extent) {
  return IsDefined(extent.MinX) && IsDefined(extent.MaxX) && IsDefined(extent.MinY) &&
         IsDefined(extent.MaxY) && extent.MinX <= extent.MaxX && extent.MinY <= extent.MaxY;
}

bool IsAcceptableUserScale(const WorldRect& scale) {
  return IsDefined(scale.MinX) && IsDefined(scale.MaxX) && IsDefined(scale.MinY) &&
         IsDefined(scale.MaxY) && scale.MinX < scale.MaxX && scale.MinY < scale.MaxY;
}

bool AutoScaleTo(PlotWindow& window, std::span<const WorldRect> extents, ViewSize view) {
  if (!window.AutoScale || extents.empty()) return false;
  WorldRect united = extents.front();
  for (const WorldRect& extent : extents) {
    united.MinX = std::min(united.MinX, extent.MinX);
    united.MaxX = std::max(united.MaxX, extent.MaxX);
    united.MinY = std::min(united.MinY, extent.MinY);
    united.MaxY = std::max(united.MaxY, extent.MaxY);
  }
  if (!IsUsableExtent(united)) return false;
  AddMargins(united, view);
  static_cast<WorldRect&>(window) = united;
  return true;
}

}  // namespace velk
