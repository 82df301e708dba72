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

// Not instrumented by the sanitizers: the resolvers below run before their
// runtime is set up, and an instrumented load would touch its shadow memory.
#define VELK_BEFORE_SANITIZERS __attribute__((no_sanitize("address", "undefined")))

VELK_BEFORE_SANITIZERS const Dispatch& FunctionsForThisProcessor() {
  // Called while the program is loaded (the resolvers below) and from
  // static initialisation, before the processor's features are otherwise
  // known.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? Avx2Functions() : PortableFunctions();
}

}  // namespace elementary

// The functions of elementary.h are bound to the chosen compilation's own
// when the program is loaded (GNU indirect functions; the resolvers have
// external linkage, which clang requires of an ifunc's resolver), so that a
// call costs no more than the call itself: a function that passed its
// 80-bit argument on would store it, load it and store it again, and a load
// right after an 80-bit store waits for that store.
extern "C" {
using SingleFunction = Real (*)(Real);
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveSin() { return elementary::FunctionsForThisProcessor().Sin; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveCos() { return elementary::FunctionsForThisProcessor().Cos; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveTan() { return elementary::FunctionsForThisProcessor().Tan; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveCot() { return elementary::FunctionsForThisProcessor().Cot; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveAtan() { return elementary::FunctionsForThisProcessor().Atan; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveAcot() { return elementary::FunctionsForThisProcessor().Acot; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveAsin() { return elementary::FunctionsForThisProcessor().Asin; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveAcos() { return elementary::FunctionsForThisProcessor().Acos; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveExp() { return elementary::FunctionsForThisProcessor().Exp; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveLn() { return elementary::FunctionsForThisProcessor().Ln; }
VELK_BEFORE_SANITIZERS SingleFunction VelkResolveLg() { return elementary::FunctionsForThisProcessor().Lg; }
using PairFunction = Real (*)(Real, Real);
VELK_BEFORE_SANITIZERS PairFunction VelkResolvePowerByLogarithm() {
  return elementary::FunctionsForThisProcessor().PowerByLogarithm;
}
}

Real RealSin(Real x) __attribute__((ifunc("VelkResolveSin")));
Real RealCos(Real x) __attribute__((ifunc("VelkResolveCos")));
Real RealTan(Real x) __attribute__((ifunc("VelkResolveTan")));
Real RealCot(Real x) __attribute__((ifunc("VelkResolveCot")));
Real RealAtan(Real x) __attribute__((ifunc("VelkResolveAtan")));
Real RealAcot(Real x) __attribute__((ifunc("VelkResolveAcot")));
Real RealAsin(Real v) __attribute__((ifunc("VelkResolveAsin")));
Real RealAcos(Real v) __attribute__((ifunc("VelkResolveAcos")));
Real RealExp(Real x) __attribute__((ifunc("VelkResolveExp")));
Real RealLn(Real x) __attribute__((ifunc("VelkResolveLn")));
Real RealLg(Real x) __attribute__((ifunc("VelkResolveLg")));
Real RealPowerByLogarithm(Real a, Real b) __attribute__((ifunc("VelkResolvePowerByLogarithm")));

void EvaluateElementary(ElementaryFunction function, const Real* in, Real* out, std::size_t count) {
  elementary::ChosenFunctions().Block(function, in, out, count);
}

}  // namespace velk
