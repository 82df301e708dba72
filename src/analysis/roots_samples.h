#pragma once
// The sample points of a scan along the x axis, all gathered before any is
// evaluated, and the values of one object at all of them computed in one
// place: a scan knows its points in advance, so a block evaluator can serve
// it whole.

#include <span>
#include <vector>

#include "formula/real.h"

namespace velk {

class GraphObject;

// xl, then xl + h, (xl + h) + h, ... by repeated addition, as long as a
// point is not beyond xr. The list ends early where an addition no longer
// advances (h below the spacing of the numbers there), so it is always
// finite; it is xl alone when h is not a positive number or xr < xl.
std::vector<Real> ScanSamples(Real xl, Real xr, Real h);

// out[i] = object.YAt(t[i]) for every i; out has t's size.
void EvaluateYAtBatch(const GraphObject& object, std::span<const Real> t, std::span<Real> out);

}  // namespace velk
