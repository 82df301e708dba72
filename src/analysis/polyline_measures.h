#pragma once
// The measurements of a polyline as numbers: the length between two
// vertices, the area of the polygon, the volume and lateral surface of the
// solid it sweeps about an axis, and the screen steps of that solid's
// cross-sections. Vertices are numbered 1 .. N as the user counts them.

#include <span>

#include "formula/least_squares.h"
#include "formula/real.h"
#include "model/plot_window.h"

namespace velk {

enum class PolylineAxis { X, Y };

// |PQ|.
Real SegmentLength(const TablePoint& p, const TablePoint& q);

// The vertex numbers of "Długość łamanej" name a part of the polyline:
// both in 1 .. N, and for an open polyline the first not after the second.
bool IsValidVertexRange(int vertexCount, bool closed, long long i1, long long i2);

// The length from vertex i1 to vertex i2 along the polyline: the whole
// closed polyline when i1 = i2 (an open one gives 0), the way through the
// closing side P[N]P[1] when i1 > i2. The range must be valid.
Real PolylineLength(std::span<const TablePoint> vertices, bool closed, int i1, int i2);

// The area of the polygon by the trapezoid (shoelace) formula, positive
// whichever way it is traversed.
Real PolygonArea(std::span<const TablePoint> vertices);

struct SolidMeasures {
  Real Volume = 0;
  Real Surface = 0;
};

// The solid swept by the segments about the axis: each segment adds the
// volume of its frustum with a sign (so a closed polygon off the axis gives
// the solid of its inside) and its lateral surface. A closed polyline's
// closing side counts in the surface always, in the volume only from
// three vertices on.
SolidMeasures RevolvedSolid(std::span<const TablePoint> vertices, bool closed, PolylineAxis axis);

// The y of the line through P and Q at x; max(P.Y, Q.Y) for a vertical
// segment.
Real SegmentY(const TablePoint& p, const TablePoint& q, Real x);

// How many steps the drawing of a solid takes along the segment: about one
// every 6 pixels of its longer screen extent.
int CrossSectionCount(const ScreenMapping& mapping, const TablePoint& p, const TablePoint& q);

}  // namespace velk
