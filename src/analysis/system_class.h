#pragma once
// The class of a point for a system of inequalities G1(x,y) >= 0,
// G2(x,y) >= 0, ...: 1 when every formula lies in [0, 1e100), otherwise the
// class the last failing formula gives, 0 for a negative value and 2 for
// an undefined one. So a point where the first formula is undefined and
// the second negative has class 0, with the two the other way round 2.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "formula/formula.h"
#include "formula/real.h"
#include "model/implicit_curve_scan.h"

namespace velk {

inline constexpr int kSystemFails = 0;
inline constexpr int kSystemHolds = 1;
inline constexpr int kSystemUndefined = 2;

// The formulas of the system in their order.
using InequalitySystem = std::span<const Formula* const>;

int SystemClass(InequalitySystem system, Real x, Real y);

// SystemClass along the rows of a grid, each formula compiled once and
// evaluated over a whole row at once.
class SystemRowClassifier {
 public:
  explicit SystemRowClassifier(InequalitySystem system);
  // SystemClass of the points (x[i], y) into classes[i].
  void Classify(std::span<const Real> x, Real y, std::span<std::int8_t> classes);

 private:
  std::vector<std::unique_ptr<GridRowEvaluator>> Formulas;  // in the system's order
  std::vector<Real> Values;
  std::vector<std::int8_t> Signs;  // SignClass of Values
};

}  // namespace velk
