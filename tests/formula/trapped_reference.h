#pragma once
// An independent, literal evaluator that traps faults with the floating-point
// exception flags after every element, as the evaluator's contract reads. It
// is slow, and serves only to check that the fast evaluator is equivalent.
// It shares the evaluator's elementary functions, so that the two can be
// compared value for value; those are checked against 113-bit references and
// glibc's exception flags in elementary_test.cpp.

#include <cfenv>
#include <cmath>
#include <numbers>
#include <vector>

#include "formula/formula.h"
#include "formula/elementary.h"

namespace velk::testing {

inline Real TrappedEvaluate(Real x, Real y, const Formula& f) {
  constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  std::vector<Real> stack;
  std::feclearexcept(FE_ALL_EXCEPT);
  for (std::size_t i = 1; i <= f.Code.size(); ++i) {
    const std::uint8_t op = f.Code.At(i);
    if (op <= 28) {
      stack.push_back(f.Constants[op]);
    } else if (op == OpArgX) {
      stack.push_back(x);
    } else if (op == OpArgY) {
      stack.push_back(y);
    } else if ((op >= OpAdd && op <= OpPow) || op == OpSwap) {
      if (stack.size() < 2) return UndefinedValue;
      const Real b = stack.back();
      stack.pop_back();
      Real& a = stack.back();
      switch (op) {
        case OpAdd: a = a + b; break;
        case OpSub: a = a - b; break;
        case OpMul: a = a * b; break;
        case OpDiv: a = a / b; break;
        case OpSwap: stack.push_back(b); std::swap(stack[stack.size() - 2], stack.back()); break;
        default: {
          Real base = a;
          if (base == 0) {
            a = 0;
          } else if (b == 0) {
            a = 1;
          } else if (b > 0 && b < 32767 && std::trunc(b) == b) {
            Real r = 1;
            for (auto n = static_cast<long>(b); n > 0; n /= 2) {
              if (n % 2 == 1) r = r * base;
              base = base * base;
            }
            a = r;
          } else {
            const Real p = RealPowerByLogarithm(std::fabs(base), b);
            if (base > 0) {
              a = p;
            } else {
              const Real m = std::fabs(b);
              if (!(m <= 1 && m >= 0.001L)) return UndefinedValue;
              const Real n = 1 / m;
              if (std::trunc(n) != n || std::fmod(n, 2) != 1) return UndefinedValue;
              a = -p;
            }
          }
        }
      }
    } else if (op >= OpSin && op <= OpInt) {
      if (stack.empty()) return UndefinedValue;
      Real& t = stack.back();
      switch (op) {
        case OpSin: t = RealSin(t); break;
        case OpCos: t = RealCos(t); break;
        case OpTg: t = RealTan(t); break;
        case OpCtg: t = RealCot(t); break;
        case OpAsin: t = RealAsin(t); break;
        case OpAcos: t = RealAcos(t); break;
        case OpAtg: t = RealAtan(t); break;
        case OpActg: t = RealAcot(t); break;
        case OpExp: t = RealExp(t); break;
        case OpLg: t = RealLg(t); break;
        case OpLn: t = RealLn(t); break;
        case OpAbs: t = std::fabs(t); break;
        case OpSqrt: t = std::sqrt(t); break;
        case OpInt: t = std::trunc(t); break;
        default: break;
      }
    }
    if (std::fetestexcept(kFaults)) return UndefinedValue;
  }
  if (stack.size() != 1) return UndefinedValue;
  const Real v = stack.back();
  return std::fabs(v) < ResultLimit ? v : UndefinedValue;
}

}  // namespace velk::testing
