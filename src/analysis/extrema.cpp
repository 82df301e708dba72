#include "analysis/extrema.h"

#include <algorithm>
#include <cmath>

#include "analysis/inequality_roots.h"
#include "formula/formula.h"

namespace velk {
namespace {

// Bisection of a bracket whose ends have the signs of `low` and `high`
// (different, neither undefined). False when it meets an undefined value.
bool Bisect(const std::function<Real(Real)>& g, Real lo, Real hi, Real& result,
            const std::function<bool()>& abort, bool& aborted) {
  const int loClass = SignClass(g(lo));
  // Each step halves the bracket; the count only guards against a bracket
  // that floating point cannot halve any more.
  for (int step = 0; step < 20000; ++step) {
    const Real mid = (lo + hi) / 2;
    // A bracket of two neighbouring numbers cannot be halved any more.
    const bool atLimit = mid == lo || mid == hi;
    const Real v = g(mid);
    if (!IsDefined(v)) return false;
    if (SignClass(v) == loClass) {
      lo = mid;
    } else {
      hi = mid;
    }
    if (abort()) {
      aborted = true;
      return false;
    }
    if (hi - lo < kRootWidth || v == 0 || atLimit) {
      result = mid;
      return true;
    }
  }
  result = (lo + hi) / 2;
  return true;
}

// Near a zero the values grow away from it on both sides; near a pole the
// side towards the pole grows and the other shrinks below the value here.
bool IsZeroNotPole(const std::function<Real(Real)>& g, Real x) {
  const Real here = std::fabs(g(x));
  // The refined point lies within the bisection's width of the zero, so
  // twice that width away both neighbours are on their own sides of it.
  const Real left = g(x - 2 * kRootWidth), right = g(x + 2 * kRootWidth);
  if (!IsDefined(left) || !IsDefined(right)) return false;
  return here <= std::min(std::fabs(left), std::fabs(right));
}

}  // namespace

SignChangeScan FindSignChanges(const std::function<Real(Real)>& g, Real a, Real b, int steps,
                               const std::function<bool()>& abort) {
  SignChangeScan scan;
  const Real h = (b - a) / std::max(steps, 1);
  if (!(h > 0)) return scan;
  // The last defined sample with a sign, the bracket's left end.
  bool haveLeft = false;
  Real leftX = 0, leftValue = 0;
  for (Real x = a; x <= b; x += h) {
    const Real v = g(x);
    if (abort()) {
      scan.Aborted = true;
      return scan;
    }
    if (!IsDefined(v)) {
      // An undefined stretch separates brackets.
      haveLeft = false;
      continue;
    }
    scan.AnyDefined = true;
    if (v == 0) continue;
    if (haveLeft && (leftValue < 0) != (v < 0)) {
      Real root = 0;
      bool aborted = false;
      const bool found = Bisect(g, leftX, x, root, abort, aborted);
      if (aborted) {
        scan.Aborted = true;
        return scan;
      }
      if (found && IsZeroNotPole(g, root)) {
        scan.Changes.push_back({root, leftValue < 0});
      }
    }
    haveLeft = true;
    leftX = x;
    leftValue = v;
  }
  return scan;
}

}  // namespace velk
