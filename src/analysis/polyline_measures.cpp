/*
 * Computes lengths, areas and solids of revolution from the vertices alone, drawing nothing and
 * changing no object. Sums run over neighbouring vertices, and the closing side from the last
 * vertex to the first is added separately where it counts. For area and volume the terms keep
 * their signs until the end, because opposite sides of a polygon have to cancel.
 */
#include "analysis/polyline_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace velk {

namespace {

constexpr Real kPi = std::numbers::pi_v<Real>;

// Segment i of the polyline, P[i]P[i+1] for 1 <= i < N (0-based: i - 1, i).
Real SideLength(std::span<const TablePoint> v, int i) { return SegmentLength(v[i - 1], v[i]); }

}  // namespace

Real SegmentLength(const TablePoint& p, const TablePoint& q) {
  const Real dx = q.X - p.X;
  const Real dy = q.Y - p.Y;
  return std::sqrt(dx * dx + dy * dy);
}

bool IsValidVertexRange(int vertexCount, bool closed, long long i1, long long i2) {
  if (i1 < 1 || i1 > vertexCount || i2 < 1 || i2 > vertexCount) return false;
  return closed || i1 <= i2;
}

Real PolylineLength(std::span<const TablePoint> v, bool closed, int i1, int i2) {
  const int n = static_cast<int>(v.size());
  Real length = 0;
  if (i1 == i2) {
    if (!closed) return 0;
    for (int i = 1; i < n; ++i) length += SideLength(v, i);
    return length + SegmentLength(v[n - 1], v[0]);
  }
  if (i1 < i2) {
    for (int i = i1; i < i2; ++i) length += SideLength(v, i);
    return length;
  }
  for (int i = i1; i < n; ++i) length += SideLength(v, i);
  length += SegmentLength(v[n - 1], v[0]);
  for (int i = 1; i < i2; ++i) length += SideLength(v, i);
  return length;
}

Real PolygonArea(std::span<const TablePoint> v) {
  if (v.empty()) return 0;
  Real sum = 0;
  // For the square (0,1), (0,3), (2,3), (2,1) the top side adds 6, the upright sides 0 and the
  // closing side -2, which gives 4.
  for (std::size_t i = 0; i + 1 < v.size(); ++i) sum += (v[i].Y + v[i + 1].Y) * (v[i + 1].X - v[i].X) / 2;
  sum += (v.back().Y + v.front().Y) * (v.front().X - v.back().X) / 2;
  return std::fabs(sum);
}

SolidMeasures RevolvedSolid(std::span<const TablePoint> v, bool closed, PolylineAxis axis) {
  Real volume = 0;
  Real surface = 0;
  const auto add = [&](const TablePoint& p, const TablePoint& q, bool toVolume) {
    // About Ox the radius is y and the run x; about Oy the other way round.
    const Real r1 = axis == PolylineAxis::X ? p.Y : p.X;
    const Real r2 = axis == PolylineAxis::X ? q.Y : q.X;
    const Real run = axis == PolylineAxis::X ? q.X - p.X : q.Y - p.Y;
    // Frustum volume without its factor π/3, applied once at the end: radii 1 and 2 over a run of
    // 3 add 21, which becomes 7π.
    if (toVolume) volume += (r1 * r1 + r1 * r2 + r2 * r2) * run;
    surface += std::fabs(SegmentLength(p, q) * (r1 + r2));
  };
  for (std::size_t i = 0; i + 1 < v.size(); ++i) add(v[i], v[i + 1], true);
  // With two vertices the closing side retraces the only segment with the opposite run, and would
  // cancel its volume to 0.
  if (closed && !v.empty()) add(v.back(), v.front(), v.size() > 2);
  return {std::fabs(volume * kPi / 3), std::fabs(surface * kPi)};
}

Real SegmentY(const TablePoint& p, const TablePoint& q, Real x) {
  if (p.X != q.X) return p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X);
  return std::max(p.Y, q.Y);
}

int CrossSectionCount(const ScreenMapping& mapping, const TablePoint& p, const TablePoint& q) {
  // Extents of 60 by 13 pixels give 10 and 2, hence 10 steps. Up to 3 pixels each way give 0,
  // which the caller must handle.
  long long kx = RoundHalfEven(static_cast<Real>(std::abs(mapping.X(q.X) - mapping.X(p.X))) / 6);
  long long ky = RoundHalfEven(static_cast<Real>(std::abs(mapping.Y(q.Y) - mapping.Y(p.Y))) / 6);
  if (kx < 1) kx = ky;
  if (ky < 1) ky = kx;
  return static_cast<int>(std::max(kx, ky));
}

}  // namespace velk
