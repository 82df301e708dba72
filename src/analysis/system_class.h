#pragma once
// The class of a point for a system of inequalities G1(x,y) >= 0,
// G2(x,y) >= 0, ...: 1 when every formula lies in [0, 1e100), otherwise the
// class the last failing formula gives, 0 for a negative value and 2 for
// an undefined one. So a point where the first formula is undefined and
// the second negative has class 0, with the two the other way round 2.

#include <cstdint>
#include <span>
#include <vector>

#include "formula/formula.h"
#include "formula/real.h"

namespace velk {

inline constexpr int kSystemFails = 0;
inline constexpr int kSystemHolds = 1;
inline constexpr int kSystemUndefined = 2;

// The formulas of the system in their order.
using InequalitySystem = std::span<const Formula* const>;

int SystemClass(InequalitySystem system, Real x, Real y);

// SystemClass of the points (x[i], y) into classes[i], each formula
// evaluated over the whole row at once; `values` is scratch space.
void SystemClassRow(InequalitySystem system, std::span<const Real> x, Real y, std::span<std::int8_t> classes,
                    std::vector<Real>& values);

}  // namespace velk
