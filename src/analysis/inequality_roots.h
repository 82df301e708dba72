#pragma once
// The system of inequalities y1(x) >= 0, y2(x) >= 0, ... of several y(x)
// functions, solved along the x axis: every sample point at which the
// system holds is reported, each point where it starts or stops holding is
// found by bisection, points where all functions vanish exactly are
// reported, and so are the places where the functions are undefined. The
// scan itself draws nothing; it tells a sink, which the command binds to
// the screen.

#include <optional>
#include <span>

#include "formula/real.h"
#include "model/scan_outcome.h"

namespace velk {

class GraphObject;

// The functions of the system, in slot order.
using FunctionList = std::span<const GraphObject* const>;

// Bisection stops once the bracket is narrower than this.
inline constexpr Real kRootWidth = 0.002L;

// M(x): the first function's value, replaced by each further value that is
// not greater. An undefined value (3e303) is larger than every defined one,
// so M is undefined only where every function is.
Real MinOfSystem(FunctionList functions, Real x);
// True when every function's value at x is exactly 0.
bool AllVanishAt(FunctionList functions, Real x);

// The same two rules on values already computed at one point, one a
// function.
Real MinOfValues(std::span<const Real> values);
bool AllZero(std::span<const Real> values);

// Where the scan's findings go. Each call may wait for the user.
class RootsScanSink {
 public:
  virtual ~RootsScanSink() = default;
  // The system holds at the sample x.
  virtual void Satisfied(Real x) = 0;
  // A minimum at the ends of a step, or a midpoint value, is undefined.
  virtual void Asymptote() = 0;
  // A root: a boundary of the solution, or a point where all vanish.
  virtual void Root(Real x) = 0;
  // Asked after every step and every bisection midpoint; true ends the scan.
  virtual bool AbortRequested() = 0;
};

// The part [xl, xr] of the window's x range [minX, maxX] that every
// function's interval covers; xr < xl when the intervals do not overlap
// there.
struct ScanRange {
  Real Left = 0;
  Real Right = 0;
};
ScanRange CoveredRange(FunctionList functions, Real minX, Real maxX);

// Bisection of one function on [lo, hi], whose ends lie in different sign
// classes: the midpoint where the bracket is narrower than kRootWidth or
// the value is exactly 0 (or, far from the origin, where the bracket
// cannot be halved any more). `loValue` is the function's value at lo.
// Undefined midpoint values are reported to the sink; nullopt when the
// sink asked to abort.
std::optional<Real> BisectBoundary(const GraphObject& function, Real lo, Real hi, Real loValue,
                                   RootsScanSink& sink);

// Walks the samples of [xl, xr] in steps of (xr - xl) / numberOfPoints.
// Where the covered range has no width the step does not advance and the
// scan ends at once, reporting nothing.
ScanOutcome ScanInequalityRoots(FunctionList functions, Real xl, Real xr, int numberOfPoints,
                                RootsScanSink& sink);

}  // namespace velk
