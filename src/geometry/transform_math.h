#pragma once
// The transformations of a polyline's vertices: a deformation (x and y
// scaled by separate factors), a parallel translation and a rotation about
// the origin of the plane.

#include <span>

#include "formula/least_squares.h"
#include "formula/real.h"

namespace velk {

// Each point becomes (x dx, y dy).
void DeformPoints(std::span<TablePoint> points, Real dx, Real dy);

// Each point moves by (dx, dy).
void TranslatePoints(std::span<TablePoint> points, Real dx, Real dy);

// Each point turns counter-clockwise by phi radians about (0, 0):
// (x cos phi - y sin phi, y cos phi + x sin phi).
void RotatePoints(std::span<TablePoint> points, Real phi);

// True when every coordinate is defined (below 1e100 in magnitude), as the
// vertices of a polyline must be.
bool AllDefined(std::span<const TablePoint> points);

}  // namespace velk
