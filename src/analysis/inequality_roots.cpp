/*
 * Solves the system on sampled points: every function is first evaluated at every sample, and the
 * smallest value at each sample then tells whether the system holds there. The scan walks the
 * steps between neighbouring samples, and where that answer changes it bisects the functions whose
 * sign class changed. Findings leave only through the sink, whose abort request travels back as an
 * empty optional, then as Boundary::Aborted, and ends as ScanOutcome::Aborted.
 */
#include "analysis/inequality_roots.h"

#include <algorithm>
#include <vector>

#include "analysis/roots_samples.h"
#include "formula/formula.h"
#include "model/graph_object.h"

namespace velk {
namespace {

// Root candidates of the functions whose sign classes differ at the ends of
// a step, none of them 0; ResultLimit stands for no candidate.
struct Boundary {
  Real Largest = -ResultLimit;  // where the system stops holding
  Real Smallest = ResultLimit;  // where it starts holding
  bool Aborted = false;
};

// The values of every function at every sample, evaluated function by
// function over the whole list of samples.
class SampleTable {
 public:
  // Values holds one row of Count numbers for each function. With three samples, function 1 fills
  // indices 3 to 5, and At(1, 2) reads 1 * 3 + 2 = 5.
  SampleTable(FunctionList functions, std::span<const Real> samples)
      : Count(samples.size()), Values(functions.size() * samples.size()) {
    for (std::size_t k = 0; k < functions.size(); ++k) {
      EvaluateYAtBatch(*functions[k], samples, std::span<Real>(Values).subspan(k * Count, Count));
    }
  }
  Real At(std::size_t function, std::size_t sample) const { return Values[function * Count + sample]; }
  // The values of all functions at one sample, in function order.
  std::vector<Real> Column(std::size_t sample, std::size_t functions) const {
    std::vector<Real> column(functions);
    for (std::size_t k = 0; k < functions; ++k) column[k] = At(k, sample);
    return column;
  }

 private:
  std::size_t Count;
  std::vector<Real> Values;
};

// Examines step i, between samples x and x1, whose values are already in columns i and i + 1 of
// the table; only the midpoints are evaluated anew. i + 1 must be a valid sample.
Boundary FindBoundary(FunctionList functions, const SampleTable& table, std::size_t i, Real x, Real x1,
                      RootsScanSink& sink) {
  Boundary found;
  for (std::size_t k = 0; k < functions.size(); ++k) {
    const Real a = table.At(k, i);
    const Real b = table.At(k, i + 1);
    const int ca = SignClass(a);
    const int cb = SignClass(b);
    // Bisection needs ends of different classes. If no function passes this test, both fields keep
    // their starting ±ResultLimit, which the caller recognises and reports no root.
    if (ca == cb || ca == 0 || cb == 0) continue;
    const std::optional<Real> root = BisectBoundary(*functions[k], x, x1, a, sink);
    if (!root) {
      // The candidates gathered so far are incomplete, so the caller must test Aborted before it
      // reads them.
      found.Aborted = true;
      return found;
    }
    found.Largest = std::max(found.Largest, *root);
    found.Smallest = std::min(found.Smallest, *root);
  }
  return found;
}

}  // namespace

Real MinOfValues(std::span<const Real> values) {
  // An empty list has no minimum and counts as undefined. Otherwise one defined value is enough
  // for a defined result: 4, 3e303 and -1 give -1.
  if (values.empty()) return UndefinedValue;
  Real m = values[0];
  for (std::size_t k = 1; k < values.size(); ++k) {
    if (values[k] <= m) m = values[k];
  }
  return m;
}

// The comparison is exact, without tolerance. An empty list would count as all zero, but the scan
// returns before it gets here without functions.
bool AllZero(std::span<const Real> values) {
  return std::all_of(values.begin(), values.end(), [](Real v) { return v == 0; });
}

Real MinOfSystem(FunctionList functions, Real x) {
  std::vector<Real> values;
  for (const GraphObject* f : functions) values.push_back(f->YAt(x));
  return MinOfValues(values);
}

bool AllVanishAt(FunctionList functions, Real x) {
  return std::all_of(functions.begin(), functions.end(), [x](const GraphObject* f) { return f->YAt(x) == 0; });
}

// Intersects the intervals one by one. A window of [-5, 5] with intervals [0, 10] and [-2, 3]
// leaves [0, 3]; intervals [0, 1] and [2, 3] leave Left = 2 and Right = 1, which callers must
// check for.
ScanRange CoveredRange(FunctionList functions, Real minX, Real maxX) {
  ScanRange range{minX, maxX};
  for (const GraphObject* f : functions) {
    range.Left = std::max(range.Left, f->IntervalStart.Value);
    range.Right = std::min(range.Right, f->IntervalEnd.Value);
  }
  return range;
}

// Keeps lo in its original sign class by moving it only to midpoints of the same class; hi takes
// the others. A bracket 0.1 wide needs six halvings, to about 0.0016, before it is narrower than
// kRootWidth.
std::optional<Real> BisectBoundary(const GraphObject& function, Real lo, Real hi, Real loValue,
                                   RootsScanSink& sink) {
  for (;;) {
    const Real mid = (lo + hi) / 2;
    const Real v = function.YAt(mid);
    if (v >= ResultLimit) sink.Asymptote();
    // Where the numbers are wider apart than the bracket, the midpoint
    // falls on an end and halving would go on for ever.
    const bool cannotHalve = !(mid > lo && mid < hi);
    // cannotHalve has to be settled before this update, because afterwards mid is itself one of
    // the ends and the test would be true every time.
    if (SignClass(loValue) == SignClass(v)) {
      lo = mid;
      loValue = v;
    } else {
      hi = mid;
    }
    // The abort is asked for before the result is returned, so it wins even over a finished
    // bisection.
    if (sink.AbortRequested()) return std::nullopt;
    if (hi - lo < kRootWidth || v == 0 || cannotHalve) return mid;
  }
}

ScanOutcome ScanInequalityRoots(FunctionList functions, Real xl, Real xr, int numberOfPoints,
                                RootsScanSink& sink) {
  // Also keeps the division below from a zero divisor.
  if (functions.empty() || numberOfPoints <= 0) return ScanOutcome::Completed;
  const Real h = (xr - xl) / numberOfPoints;
  const std::vector<Real> samples = ScanSamples(xl, xr, h);
  if (samples.size() < 2) return ScanOutcome::Completed;

  const SampleTable table(functions, samples);
  std::vector<Real> minima(samples.size());
  // Inner samples bound two steps, so their minima are computed once here and looked up twice
  // below.
  for (std::size_t i = 0; i < samples.size(); ++i) minima[i] = MinOfValues(table.Column(i, functions.size()));

  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const Real x = samples[i];
    const Real x1 = samples[i + 1];
    const Real m0 = minima[i];
    const Real m1 = minima[i + 1];
    const bool s0 = m0 >= 0;
    const bool s1 = m1 >= 0;
    // Only the left sample of a step is reported, so a sample shared by two steps is not reported
    // twice.
    if (s0) sink.Satisfied(x);
    if (m0 >= ResultLimit || m1 >= ResultLimit) sink.Asymptote();
    if (AllZero(table.Column(i, functions.size()))) sink.Root(x);
    if (s0 != s1) {
      const Boundary found = FindBoundary(functions, table, i, x, x1, sink);
      if (found.Aborted) return ScanOutcome::Aborted;
      const Real r = s0 ? found.Largest : found.Smallest;
      if (r != ResultLimit && r != -ResultLimit) sink.Root(r);
    }
    if (sink.AbortRequested()) return ScanOutcome::Aborted;
  }
  return ScanOutcome::Completed;
}

}  // namespace velk
