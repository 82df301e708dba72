#pragma once
// The effect of the elements of the code on values, shared by the single and
// the batch evaluator so that the two agree bit for bit.
//
// Faults are not trapped with the floating-point exception flags, which cost
// several times a whole evaluation to clear and test. For this opcode set the
// two are equivalent: an invalid operation gives a NaN, a division by zero or
// an overflow an infinity, and those propagate through every operation to the
// result, where the final test finds them. The only operations that can turn
// an infinity or a NaN back into a finite value are guarded here and give a
// NaN instead: a division by an infinity, ATG and ACTG of an infinity, EXP of
// minus infinity, the power rules (0^b, a^0, e^(b ln|a|) and the unused last
// squaring of the repeated-squaring loop), and the quotient inside ASIN and
// ACOS. A NaN stays a NaN through every element, so a guard's NaN is a trap
// that abandons the rest of the code.

#include <cmath>
#include <cstdint>
#include <limits>

#include "formula/formula.h"
#include "formula/elementary.h"

namespace velk::evaluation {

inline constexpr Real kNoValue = std::numeric_limits<Real>::quiet_NaN();
inline constexpr Real kLargestWholeExponent = 32767;
inline constexpr Real kSmallestRootExponent = 0.001L;

inline bool IsWhole(Real v) { return std::trunc(v) == v; }

// True when b is an exponent of the repeated-squaring rule.
inline bool IsSquaringExponent(Real b) { return b > 0 && b < kLargestWholeExponent && IsWhole(b); }

// a^n by repeated squaring, n a squaring exponent, a finite and not 0.
[[gnu::always_inline]] inline Real RepeatedSquaring(Real a, unsigned n) {
  Real r = 1;
  for (; n > 0; n /= 2) {
    if (n % 2 != 0) r *= a;
    a *= a;
  }
  // An overflow of the last squaring is a trapped fault even though its
  // value is not used; every earlier overflow has reached r already.
  return std::isfinite(a) ? r : kNoValue;
}

// a^n for a squaring exponent n: Power(a, n) without the tests on n.
[[gnu::always_inline]] inline Real WholePower(Real a, unsigned n) {
  if (!std::isfinite(a)) return kNoValue;
  if (a == 0) return 0;
  return RepeatedSquaring(a, n);
}

// a^b by the power rules; a NaN where the power has no value or a fault that
// the trap would catch has occurred.
[[gnu::always_inline]] inline Real Power(Real a, Real b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return kNoValue;
  if (a == 0) return 0;
  if (b == 0) return 1;
  if (IsSquaringExponent(b)) return RepeatedSquaring(a, static_cast<unsigned>(b));
  // e^(b ln|a|), a NaN where b ln|a| is not finite.
  const Real p = RealPowerByLogarithm(std::fabs(a), b);
  if (std::isnan(p)) return kNoValue;
  if (a > 0) return p;
  const Real magnitude = std::fabs(b);
  if (magnitude <= 1 && magnitude >= kSmallestRootExponent) {
    const Real root = 1 / magnitude;
    if (IsWhole(root) && std::fmod(root, 2) == 1) return -p;
  }
  return kNoValue;
}

// a / b; dividing by an infinity would hide it.
[[gnu::always_inline]] inline Real Quotient(Real a, Real b) { return std::isfinite(b) ? a / b : kNoValue; }

// The binary operators OpAdd..OpPow on a (lower) and b (top).
[[gnu::always_inline]] inline Real Binary(std::uint8_t op, Real a, Real b) {
  switch (op) {
    case OpAdd: return a + b;
    case OpSub: return a - b;
    case OpMul: return a * b;
    case OpDiv: return Quotient(a, b);
    default: return Power(a, b);
  }
}

// True for the codes that change the top of the stack: SIN..INT but 69, LOG
// and PI.
constexpr bool IsFunction(std::uint8_t op) {
  return op >= OpSin && op <= OpInt && op != 69 && op != OpLog && op != OpPi;
}

// The functions (IsFunction codes) on the top value v.
[[gnu::always_inline]] inline Real Function(std::uint8_t op, Real v) {
  switch (op) {
    case OpSin: return RealSin(v);
    case OpCos: return RealCos(v);
    case OpTg: return RealTan(v);
    case OpCtg: return RealCot(v);
    case OpAsin: return RealAsin(v);
    case OpAcos: return RealAcos(v);
    case OpAtg: return std::isfinite(v) ? RealAtan(v) : kNoValue;
    case OpActg: return std::isfinite(v) ? RealAcot(v) : kNoValue;
    case OpExp: return std::isfinite(v) ? RealExp(v) : kNoValue;
    case OpLg: return RealLg(v);
    case OpLn: return RealLn(v);
    case OpAbs: return std::fabs(v);
    case OpSqrt: return std::sqrt(v);
    default: return std::trunc(v);  // OpInt
  }
}

// The final rule: magnitudes from ResultLimit on, infinities and NaNs are
// undefined.
[[gnu::always_inline]] inline Real Result(Real v) { return std::fabs(v) < ResultLimit ? v : UndefinedValue; }

}  // namespace velk::evaluation
