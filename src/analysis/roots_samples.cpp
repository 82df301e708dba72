#include "analysis/roots_samples.h"

#include <cmath>

#include "model/graph_object.h"

namespace velk {

std::vector<Real> ScanSamples(Real xl, Real xr, Real h) {
  std::vector<Real> samples{xl};
  if (!(h > 0) || !std::isfinite(h) || !(xl <= xr)) return samples;
  Real x = xl;
  for (;;) {
    const Real next = x + h;
    if (!(next <= xr) || !(next > x)) break;
    samples.push_back(next);
    x = next;
  }
  return samples;
}

void EvaluateYAtBatch(const GraphObject& object, std::span<const Real> t, std::span<Real> out) {
  // A y(x) function evaluates its formula at all the points at once; other
  // kinds take YAt at each.
  object.YAtPoints(t, out);
}

}  // namespace velk
