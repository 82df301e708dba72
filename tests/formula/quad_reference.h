#pragma once
// 113-bit references for the elementary functions that libquadmath lacks,
// and the random arguments of the sweeps over them (the tests and
// tools/elementary_accuracy.cpp).

#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "formula/real.h"

namespace velk::testing {

using Quad = __float128;

inline const Quad kQuadPi = 4 * atanq(1);

inline Quad ReferenceAcot(Quad x) {
  return x > 1 ? atanq(1 / x) : x < -1 ? kQuadPi + atanq(1 / x) : kQuadPi / 2 - atanq(x);
}
inline Quad ReferenceCot(Quad x) { return cosq(x) / sinq(x); }

// A random long double with a full 64-bit significand, |x| in
// [2^low, 2^high), of either sign when isSigned.
inline Real LogUniform(std::mt19937_64& random, int low, int high, bool isSigned) {
  const std::uint64_t significand = random() | (1ULL << 63);
  const int exponent = low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low));
  const Real x = std::ldexp(static_cast<Real>(significand), exponent - 63);
  return isSigned && (random() & 1) != 0 ? -x : x;
}

inline Real Uniform(std::mt19937_64& random, Real low, Real high) {
  return low + (high - low) * std::ldexp(static_cast<Real>(random()), -64);
}

}  // namespace velk::testing
