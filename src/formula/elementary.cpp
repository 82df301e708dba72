#include "formula/elementary.h"

#include <cstdint>
#include <cstring>

#include "formula/elementary_dispatch.h"
#include "formula/elementary_lanes.h"

namespace velk {

namespace elementary {

namespace {

// One double a lane; the fused multiply-add is glibc's where the processor
// has none (exact either way, only slower).
struct PortableLane {
  using V = double;
  using U = std::uint64_t;
  static constexpr std::size_t kLanes = 1;
  static V Fma(V a, V b, V c) { return __builtin_fma(a, b, c); }
  static V Select(bool m, V a, V b) { return m ? a : b; }
  static U Bits(V v) {
    U u;
    std::memcpy(&u, &v, sizeof u);
    return u;
  }
  static V FromBits(U u) {
    V v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  static V Gather(const double* table, U index) { return table[index]; }
  static V Broadcast(double d) { return d; }
  static U BroadcastU(U u) { return u; }
  static V Sqrt(V v) { return __builtin_sqrt(v); }
  static V Load(const double* p) { return *p; }
  static void Store(double* p, V v) { *p = v; }
};

constexpr Dispatch kPortable = MakeDispatch<PortableLane, PortableLane>();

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
