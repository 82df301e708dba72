#include "analysis/roots_samples.h"

#include <cmath>

#include "objects/graph_object.h"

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
  for (std::size_t i = 0; i < t.size(); ++i) out[i] = object.YAt(t[i]);
}

}  // namespace velk
