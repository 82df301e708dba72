#pragma once
// The derivative of a y(x) function at a point, as the tangent command
// shows it: the central difference quotient of the function's formula.

#include "formula/formula.h"
#include "formula/real.h"

namespace velk {

class App;
class GraphObject;

// The step of the central difference.
inline constexpr Real kDerivativeStep = 0.0001L;

// (f(x + h) - f(x - h)) / 2 / h with h = kDerivativeStep, the formula
// evaluated at y = 0; ResultLimit (1e100) when either value or the quotient
// is not defined.
Real CentralDifference(const Formula& definition, Real x);

// CentralDifference of the object's formula, the type-ahead buffer emptied
// first.
Real CentralDerivative(App& app, Real x, const GraphObject& object);

}  // namespace velk
