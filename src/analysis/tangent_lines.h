#pragma once
// Straight lines of the tangent command across the graph window: secants
// and tangents run from one end of the visible interval to the other and
// may leave the window far above or below it. They are cut to the window in
// world coordinates before they are mapped, so that a steep line keeps its
// slope (pixels of far points are clamped, which would bend it) and the
// kernel never walks thousands of pixels outside the viewport.

#include <optional>

#include "formula/real.h"
#include "model/plot_window.h"

namespace velk {

class App;

struct WorldSegment {
  Real X1 = 0;
  Real Y1 = 0;
  Real X2 = 0;
  Real Y2 = 0;
  friend bool operator==(const WorldSegment&, const WorldSegment&) = default;
};

// The part of the segment inside the window (edges included); nullopt when
// none of it is, or when an end is not a finite number.
std::optional<WorldSegment> ClipToWindow(const WorldSegment& segment, const WorldRect& window);

// Draws the segment's part inside the plot window in the current viewport
// (the graph's), colour and write mode.
void DrawWorldSegment(App& app, const WorldSegment& segment);

}  // namespace velk
