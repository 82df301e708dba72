#pragma once
// "Pole powierzchni p.p.": the area of regions the user colours on the
// screen. Inside a rectangle picked with the graph cursor every drawn pixel
// becomes a grey border, the user flood-fills regions, and the coloured
// pixels are counted, each weighted by a formula G(x,y) ("1" unless the
// user types another), times the area of one pixel. With a weight other
// than 1 the result is the integral of G over the coloured regions. The
// borders, the fills and the count go by the colour numbers drawn
// (RegionColours), not by the pixels, so every screen mode measures alike.

#include <optional>

#include "analysis/region_colours.h"
#include "formula/formula.h"
#include "formula/real.h"
#include "platform/geometry_types.h"

namespace velk {

class App;

inline constexpr int kRegionBorderColour = 8;
inline constexpr int kRegionFillColour = 14;

// Where the pixels of the rectangle lie in the world: the first column at
// x1, each next one dx further; the first row at y2, each next one dy lower.
struct RegionGrid {
  Real X1 = 0;
  Real Y2 = 0;
  Real Dx = 0;
  Real Dy = 0;
};

// The weighted count over the pixels of the rectangle, row by row from the
// top, read from the colour numbers the command drew: a pixel counts when
// it is filled, or is a border pixel next to a filled one on its left or
// right (beyond the rectangle nothing is filled). It adds 1 when the
// weight's text is exactly "1" (nothing is evaluated then), otherwise the
// weight's value at the pixel, or nothing where that is undefined.
Real WeightedRegionSum(const RegionColours& colours, const RegionGrid& grid, const Formula& weight);

// Everything of the command up to the result: the rectangle, the borders,
// the colouring and the weight; the area (the weighted count times the area
// of one pixel), or nullopt when the command ends without a result.
std::optional<Real> MeasureRegionArea(App& app);

// The command: MeasureRegionArea, then the window "Pole powierzchni" with
// "S=" and the area. It ends without a message on a window without area, a
// cancelled or empty rectangle, or Esc in the weight editor; the coloured
// regions and borders stay on the screen until the graph is redrawn.
void RegionAreaCommand(App& app);

}  // namespace velk
