#pragma once
// The numeric kernels behind the integral, area, volume, surface and
// arc-length commands. Each works on one object as the parametric curve
// t -> (XAt(t), YAt(t)) over the part of [a, b] inside the object's
// interval [A, B], and doubles the number of subintervals from 20 until two
// successive passes agree to within 1e-5 (absolute), or the pass with 320
// subintervals has run.
//
// The kernels keep no state and draw nothing; the only thing they ask of
// the outside is whether the user wants to stop, so they are tested and
// measured without a screen. A pass gathers all its points first and has
// them evaluated in one place (CurveSampler), then sums them; no memory is
// allocated.
//
// A sampled coordinate of magnitude 1e100 or more counts as undefined and
// is skipped. A running sum that reaches 1e100 ends the kernel with exactly
// ResultLimit, which the commands report as "Niedopuszczalna wartość!".
//
// One abort ends the whole computation, wherever it is noticed: the result
// is then the last pass that ran to its end. When the first pass itself
// was cut there is no such pass and no result: a sum over part of the
// interval is no approximation of the integral. A shortened pass is never
// compared with the one before it, so it never passes for a converged
// result.

#include <cstdint>
#include <optional>
#include <span>

#include "formula/batch_evaluator.h"
#include "formula/formula.h"
#include "formula/real.h"
#include "model/graph_object.h"

namespace velk {

// What a Simpson pass integrates, F(x, y): y, y·y or x·y; 0 for any other
// value.
enum class IntegralMode : std::uint8_t {
  Integral = 1,   // y: definite integral and area
  RevolveOx = 2,  // y·y: volume and surface about the Ox axis
  RevolveOy = 3,  // x·y: volume and surface about the Oy axis
};

inline constexpr int kFirstPassIntervals = 20;
// The passes stop after the first one with more subintervals than this, the
// pass with 320.
inline constexpr int kPassIntervalsLimit = 300;
inline constexpr int kLastPassIntervals = 320;
inline constexpr Real kPassTolerance = 1e-5L;

// Asked after every sample point and after every pass but the first; true
// stops the computation. The commands ask the keyboard (Esc) and the mouse
// (the right button).
class AbortPoll {
 public:
  virtual ~AbortPoll() = default;
  virtual bool Requested() = 0;
};

class NeverAbort final : public AbortPoll {
 public:
  bool Requested() override { return false; }
};

// Where the passes of one kernel get their points: x[i] = XAt(t[i]) and
// y[i] = YAt(t[i]). The y values come through the object's YAtPoints, all
// at once; the formula of a plain y(x) function is compiled for batch
// evaluation once, for all the passes of the kernel: compiling it costs
// about as much as evaluating it at ten points.
class CurveSampler {
 public:
  explicit CurveSampler(const GraphObject& object);
  void Sample(std::span<const Real> t, std::span<Real> x, std::span<Real> y) const;
  const GraphObject& Object() const { return Curve; }

 private:
  const GraphObject& Curve;
  std::optional<BatchEvaluator> FormulaOfX;
};

// The interval and curve one kernel works on, its [a, b] already clipped
// to the object's interval.
struct IntegrationTask {
  Real A = 0;
  Real B = 0;
  IntegralMode Mode = IntegralMode::Integral;
  const CurveSampler& Points;
  AbortPoll& Abort;
};

// One pass with n subintervals. Aborted: the user stopped it at a sample
// point and Value holds the sum so far.
struct PassResult {
  Real Value = 0;
  bool Aborted = false;
};

// Composite Simpson sum of F over n (even) subintervals, times h/3.
PassResult SimpsonPass(const IntegrationTask& task, int n);
// Length of the polygon of n chords; a chord with an undefined end adds
// nothing.
PassResult PolygonLengthPass(const IntegrationTask& task, int n);
// Sum over the n chords of chord length times the end point's y (about Ox)
// or x (about Oy), signed; without the factor 2π.
PassResult SurfacePass(const IntegrationTask& task, int n);

// Each kernel gives nothing when the user stopped it before its first
// pass was whole.
// ∫ F(x(t), y(t)) dt over [a, b] ∩ [A, B]; 0 when they do not meet.
std::optional<Real> SimpsonIntegral(Real a, Real b, IntegralMode mode, const GraphObject& object, AbortPoll& abort);
// Length of the curve over [a, b] ∩ [A, B].
std::optional<Real> ArcLength(Real a, Real b, const GraphObject& object, AbortPoll& abort);
// Lateral surface of the solid of revolution about the axis of `mode`,
// 2π times the converged surface sum; ResultLimit and the empty 0 stay as
// they are.
std::optional<Real> RevolutionSurface(Real a, Real b, IntegralMode mode, const GraphObject& object,
                                      AbortPoll& abort);

}  // namespace velk
