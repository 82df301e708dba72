#pragma once
// The guide lines of a point of the tangent command: from the point down
// (or up) to the Ox axis and across to the Oy axis, each labelled in the
// small stroked font. They are drawn in exclusive-or, so drawing the same
// point again removes them and the graph beneath comes back.

#include <string_view>

#include "formula/real.h"

namespace velk {

class App;

// A point of the plane, or none: a coordinate of ResultLimit (1e100) or
// more means no point.
struct ProjectionPoint {
  Real X = 0;
  Real Y = 0;
  bool IsPoint() const;
};
inline constexpr ProjectionPoint kNoProjectionPoint{1e100L, 1e100L};

// The labels of a point's guide lines (code page 852): the one written
// above the Ox axis beside the vertical line, and the one right of the Oy
// axis above the horizontal line.
struct ProjectionLabels {
  std::string_view X;
  std::string_view Y;
};

// Erases the guide lines and labels of `previous` (when it is a point) by
// drawing them again, then draws those of `point`. Lines go from (x, y) to
// (x, 0) and to (0, y); a label sits 3 pixels right of its line and 15
// above the axis or the point's row. Drawn in the colour role SlotFrame in
// exclusive-or with the stroked font at size 5 in the graph viewport, which
// stays set; the colour, write mode and text settings are put back.
void DrawProjections(App& app, ProjectionPoint point, ProjectionPoint previous, ProjectionLabels labels,
                     ProjectionLabels previousLabels);

}  // namespace velk
