#include "formula/elementary.h"

#include "formula/elementary_dispatch.h"
#include "formula/elementary_lanes.h"
#include "formula/elementary_scalar_lane.h"

namespace velk {

namespace elementary {

namespace {

constexpr Dispatch kPortable = MakeDispatch<ScalarLane, ScalarLane>();

}  // namespace

const Dispatch& PortableFunctions() { return kPortable; }

const Dispatch& ChosenFunctions() {
  static const Dispatch& chosen = []() -> const Dispatch& {
    // The first call may come from another file's static initialisation,
    // before the processor's features are otherwise known.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? Avx2Functions() : PortableFunctions();
  }();
  return chosen;
}

}  // namespace elementary

using elementary::ChosenFunctions;

Real RealSin(Real x) { return ChosenFunctions().Sin(x); }
Real RealCos(Real x) { return ChosenFunctions().Cos(x); }
Real RealTan(Real x) { return ChosenFunctions().Tan(x); }
Real RealCot(Real x) { return ChosenFunctions().Cot(x); }
Real RealAtan(Real x) { return ChosenFunctions().Atan(x); }
Real RealAcot(Real x) { return ChosenFunctions().Acot(x); }
Real RealAsin(Real v) { return ChosenFunctions().Asin(v); }
Real RealAcos(Real v) { return ChosenFunctions().Acos(v); }
Real RealExp(Real x) { return ChosenFunctions().Exp(x); }
Real RealLn(Real x) { return ChosenFunctions().Ln(x); }
Real RealLg(Real x) { return ChosenFunctions().Lg(x); }
Real RealPowerByLogarithm(Real a, Real b) { return ChosenFunctions().PowerByLogarithm(a, b); }

void EvaluateElementary(ElementaryFunction function, const Real* in, Real* out, std::size_t count) {
  ChosenFunctions().Block(function, in, out, count);
}

}  // namespace velk
