/*
 * Estimates a slope from two formula values, one step to either side of the point.
 */
#include "analysis/derivative.h"

#include "app/app.h"
#include "model/graph_object.h"

namespace velk {

Real CentralDifference(const Formula& definition, Real x) {
  const Real h = kDerivativeStep;
  const Real f1 = EvaluateFormula(x - h, 0, definition);
  const Real f2 = EvaluateFormula(x + h, 0, definition);
  // Checked before subtracting: two undefined values of 1e100 would cancel to 0 and look like a
  // level curve.
  if (!IsDefined(f1) || !IsDefined(f2)) return ResultLimit;
  // For x*x at 3 this is (9.00060001 - 8.99940001) / 2 / 0.0001 = 6.
  const Real d = (f2 - f1) / 2 / h;
  return IsDefined(d) ? d : ResultLimit;
}

Real CentralDerivative(App& app, Real x, const GraphObject& object) {
  app.Input.EmptyTypeAhead();
  return CentralDifference(object.Definition, x);
}

}  // namespace velk
