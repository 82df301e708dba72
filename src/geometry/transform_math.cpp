/*
 * Transforms polyline vertices in place and tests that the results are usable coordinates.
 */
#include "geometry/transform_math.h"

#include <cmath>

#include "formula/formula.h"

namespace velk {

void DeformPoints(std::span<TablePoint> points, Real dx, Real dy) {
  for (TablePoint& p : points) p = {p.X * dx, p.Y * dy};
}

void TranslatePoints(std::span<TablePoint> points, Real dx, Real dy) {
  for (TablePoint& p : points) p = {p.X + dx, p.Y + dy};
}

void RotatePoints(std::span<TablePoint> points, Real phi) {
  const Real c = std::cos(phi);
  const Real s = std::sin(phi);
  // Both new coordinates are computed before p is assigned, so the second still uses the old X;
  // phi = pi/2 takes (1, 0) to (0, 1).
  for (TablePoint& p : points) p = {p.X * c - p.Y * s, p.Y * c + p.X * s};
}

bool AllDefined(std::span<const TablePoint> points) {
  for (const TablePoint& p : points) {
    if (!IsDefined(p.X) || !IsDefined(p.Y)) return false;
  }
  return true;
}

}  // namespace velk
