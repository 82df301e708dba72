#pragma once
// The pixels of an ellipse outline, walked only where they can be seen.
//
// The outline is the midpoint ellipse with the radii (a, b) about the
// origin: in its first quadrant the points (x, y) with x, y >= 0 of two
// runs, one stepping x from the top (0, b) while the curve is flatter than
// 45 degrees, one stepping y from the side (a, 0) while it is steeper; the
// other quadrants mirror them. A solid of revolution in a zoomed window
// asks for ellipses tens of thousands of pixels across of which a few
// hundred pixels, or none, fall into the viewport, so the walk starts where
// a box of offsets begins and ends where it ends.
//
// Both runs are exact at any point: at step x of the first run the walk's
// y is the smallest y >= 0 whose midpoint (x, y + 1/2) lies on or outside
// the ellipse, which integer arithmetic finds directly (likewise with the
// roles of x and y swapped for the second run). So a walk entered in the
// middle visits the very points the walk from the start would visit there.

#include <cstdint>

namespace velk {

// Offsets from the centre, both at least 0: the part of one quadrant that
// is to be visited, inclusive.
struct OffsetBox {
  long long XLow = 0;
  long long XHigh = -1;
  long long YLow = 0;
  long long YHigh = -1;
  bool IsEmpty() const { return XHigh < XLow || YHigh < YLow; }
};

// Where one of the two runs of the walk is entered: the point, and the
// midpoint decision the walk carries there.
struct EllipseRunStart {
  long long X = 0;
  long long Y = 0;
  long long Decision = 0;
};

// The first run's state at the first of its points whose x is at least
// box.XLow and whose y is at most box.YHigh, or at a point beyond the run
// (where its condition b²x <= a²y fails) when there is none. Radii above 0.
EllipseRunStart TopRunStart(long long a, long long b, const OffsetBox& box);
// The second run's state at its first point whose y is at least box.YLow
// and whose x is at most box.XHigh, or beyond the run (a²y < b²x fails).
EllipseRunStart SideRunStart(long long a, long long b, const OffsetBox& box);

// False when no point of the outline can lie in the box: the box is beyond
// a radius, or lies a pixel or more inside the ellipse, or outside it (the
// outline keeps within half a pixel of the curve). Radii above 0.
bool MayHoldOutline(long long a, long long b, const OffsetBox& box);

// Calls visit(x, y) for every first-quadrant point of the ellipse (a, b)
// inside `box`, each point once a run (the two runs may meet in one point).
// A zero radius makes the ellipse the two axis segments, as the walk
// draws it: (0..a, 0) and (0, 0..b).
template <typename Visit>
void VisitEllipseQuadrant(long long a, long long b, const OffsetBox& box, Visit visit) {
  if (box.IsEmpty() || a < 0 || b < 0) return;
  if (a == 0 || b == 0) {
    if (box.YLow <= 0) {
      for (long long d = box.XLow < 0 ? 0 : box.XLow; d <= a && d <= box.XHigh; ++d) visit(d, 0LL);
    }
    if (box.XLow <= 0) {
      for (long long d = box.YLow < 0 ? 0 : box.YLow; d <= b && d <= box.YHigh; ++d) visit(0LL, d);
    }
    return;
  }
  if (!MayHoldOutline(a, b, box)) return;
  const long long a2 = a * a, b2 = b * b;
  EllipseRunStart top = TopRunStart(a, b, box);
  for (long long x = top.X, y = top.Y, d = top.Decision; b2 * x <= a2 * y && x <= box.XHigh && y >= box.YLow;) {
    visit(x, y);
    if (d < 0) {
      d += 4 * b2 * (2 * x + 3);
    } else {
      d += 4 * b2 * (2 * x + 3) - 8 * a2 * (y - 1);
      --y;
    }
    ++x;
  }
  EllipseRunStart side = SideRunStart(a, b, box);
  for (long long x = side.X, y = side.Y, d = side.Decision; a2 * y < b2 * x && y <= box.YHigh && x >= box.XLow;) {
    visit(x, y);
    if (d < 0) {
      d += 4 * a2 * (2 * y + 3);
    } else {
      d += 4 * a2 * (2 * y + 3) - 8 * b2 * (x - 1);
      --x;
    }
    ++y;
  }
}

}  // namespace velk
