#pragma once
// The rectangle of the plane the graph window shows, the mapping between it
// and the pixels of the graph viewport, and the automatic scale.

#include <cstdint>
#include <span>

#include "formula/real.h"
#include "platform/geometry_types.h"

namespace velk {

// A world rectangle in the order of its stored block, which is also the
// order of an object's extent, so an extent is copied into the window as
// one value.
struct WorldRect {
  Real MinX = -5;
  Real MaxX = 5;
  Real MinY = -5;
  Real MaxY = 5;
  friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

// The program's one graph window: the world rectangle it shows, whether it
// is fitted to the objects automatically, and whether objects are drawn in
// it now (which decides whether a new scale replots or only clears).
struct PlotWindow : WorldRect {
  bool AutoScale = true;
  bool GraphShown = false;
};

// Pixels lie within this distance of the viewport's origin, so that points
// far outside the window still fit the 16-bit pixel type; lines to them are
// clipped by the viewport.
inline constexpr int kScreenClamp = 30000;

// World to viewport pixels, rounded to the nearest integer (halves to the
// even neighbour). MinX maps to column 0 and MaxX to column ViewW; MaxY to
// row 0 and MinY to row ViewH.
std::int16_t WorldToScreenX(const WorldRect& window, ViewSize view, Real x);
std::int16_t WorldToScreenY(const WorldRect& window, ViewSize view, Real y);

// Viewport pixels back to world coordinates, as the graph cursor reads them
// and as every command that picks a point converts it.
Real ScreenToWorldX(const WorldRect& window, ViewSize view, int column);
Real ScreenToWorldY(const WorldRect& window, ViewSize view, int row);

// The world rectangle and the viewport size together, for drawing code that
// maps many points.
struct ScreenMapping {
  WorldRect Window;
  ViewSize View;

  std::int16_t X(Real x) const { return WorldToScreenX(Window, View, x); }
  std::int16_t Y(Real y) const { return WorldToScreenY(Window, View, y); }
  Real WorldX(int column) const { return ScreenToWorldX(Window, View, column); }
  Real WorldY(int row) const { return ScreenToWorldY(Window, View, row); }
};

// Widens a rectangle for display: a pair of equal bounds (a constant
// function) first becomes a range around its value, then each range grows
// by about five pixels on both sides.
void AddMargins(WorldRect& window, ViewSize view);

// True when a rectangle may be fitted to the window: both pairs ordered
// (equal bounds are widened by AddMargins) and every bound defined. Extents
// of objects with no defined point (minima +4e400, maxima -4e400) are not.
bool IsUsableExtent(const WorldRect& extent);

// True when a rectangle typed by the user may become the window: every bound
// of magnitude below 1e100 and each minimum below its maximum.
bool IsAcceptableUserScale(const WorldRect& scale);

// Sets the window to the union of the extents, widened by AddMargins; does
// nothing unless AutoScale is on or when the list is empty. When the union is
// not usable (no sampled point of the objects is defined) the previous
// window stays. Returns true when the window was set.
bool AutoScaleTo(PlotWindow& window, std::span<const WorldRect> extents, ViewSize view);

}  // namespace velk
