#pragma once
// Distances between 80-bit results counted in ulps, and arguments a few ulps
// apart, for the checks of the elementary functions (the tests and
// tools/elementary_accuracy.cpp).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "formula/real.h"

namespace velk::testing {

// Position of a finite value in the ordered set of long doubles, so that the
// difference of two positions counts the values between them.
inline __int128 Ordinal(Real v) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &v, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
  const int exponent = signAndExponent & 0x7fff;
  // Denormals have exponent 0 and no integer bit; normals continue them.
  const __int128 magnitude = exponent == 0 ? static_cast<__int128>(significand)
                                           : (static_cast<__int128>(exponent) << 63) + (significand & ~(1ULL << 63));
  return (signAndExponent & 0x8000) != 0 ? -magnitude : magnitude;
}

// Ulps between two results; NaN only matches NaN and an infinity only itself.
inline std::int64_t UlpsApart(Real a, Real b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
  if (std::isinf(a) || std::isinf(b)) return a == b ? 0 : INT64_MAX;
  __int128 d = Ordinal(a) - Ordinal(b);
  if (d < 0) d = -d;
  return d > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(d);
}

// v and its neighbours up to `steps` ulps either side.
inline void AddNeighbours(std::vector<Real>& points, Real v, int steps) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  Real below = v;
  Real above = v;
  points.push_back(v);
  for (int i = 0; i < steps; ++i) {
    below = std::nextafter(below, -kInf);
    above = std::nextafter(above, kInf);
    points.push_back(below);
    points.push_back(above);
  }
}

}  // namespace velk::testing
