#pragma once
// The numeric side of "extrema and intersections": where a function of x
// changes sign over an interval, found on NumberOfPoints samples and
// refined by bisection to the width of the roots' bisection. Extrema are
// the sign changes of the central difference, intersections those of the
// difference of two functions.

#include <functional>
#include <vector>

#include "formula/real.h"

namespace velk {

struct SignChange {
  Real X = 0;
  // From negative to positive values (a minimum of the function whose
  // derivative this is); otherwise from positive to negative.
  bool Rising = false;
};

struct SignChangeScan {
  std::vector<SignChange> Changes;
  // Whether the function had a defined value at any sample.
  bool AnyDefined = false;
  bool Aborted = false;
};

// Samples g at a, a + h, ... (h = (b - a) / steps, accumulated) while the
// sample is at most b. Between two defined samples of opposite signs (or
// from a sample that is exactly 0 to a later one) the change is refined by
// bisection until the bracket is narrower than kRootWidth, as for the roots
// of a system of inequalities, or the midpoint's value is exactly 0. A
// bracket whose midpoint is undefined, or whose refined point has a larger
// magnitude than one of the values twice kRootWidth on either side of it (a
// pole, not a zero), is dropped. `abort` is asked after every sample and
// every bisection step. Values of 1e100 and more are undefined.
SignChangeScan FindSignChanges(const std::function<Real(Real)>& g, Real a, Real b, int steps,
                               const std::function<bool()>& abort);

}  // namespace velk
