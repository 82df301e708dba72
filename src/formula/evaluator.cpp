// The evaluator: one pass over the postfix code with the top of the value
// stack held apart from the rest, so that most elements touch one value only.
//
// Faults are trapped without the floating-point exception flags, which cost
// several times a whole evaluation to clear and test. For this opcode set the
// two are equivalent: an invalid operation gives a NaN, a division by zero or
// an overflow an infinity, and those propagate through every operation to the
// result, where the final test finds them. The only operations that can turn
// an infinity or a NaN back into a finite value are guarded where they stand:
// a division by an infinity, ATG and ACTG of an infinity, EXP of minus
// infinity, the power rules (0^b, a^0, e^(b ln|a|) and the unused last
// squaring of the repeated-squaring loop), and the quotient inside ASIN and
// ACOS. A code that does not leave exactly one value (only a damaged stored
// formula can) is undefined, so no faulted value can hide below the top.

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "formula/formula.h"

namespace velk {

namespace {

// Every element pushes at most one value, and a code has at most 255
// elements, so no code can make the evaluator write beyond this stack.
constexpr std::size_t kStackSize = 256;

constexpr Real kHalfPi = std::numbers::pi_v<Real> / 2;
constexpr Real kNoValue = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kLargestWholeExponent = 32767;
constexpr Real kSmallestRootExponent = 0.001L;

// ln 10 for LG, computed once.
Real Ln10() {
  static const Real value = std::log(10.0L);
  return value;
}

bool IsWhole(Real v) { return std::trunc(v) == v; }

// a^b by the power rules; a NaN where the power has no value or a fault that
// the trap would catch has occurred.
Real Power(Real a, Real b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return kNoValue;
  if (a == 0) return 0;
  if (b == 0) return 1;
  if (b > 0 && b < kLargestWholeExponent && IsWhole(b)) {
    Real r = 1;
    for (auto n = static_cast<unsigned>(b); n > 0; n /= 2) {
      if (n % 2 != 0) r *= a;
      a *= a;
    }
    // An overflow of the last squaring is a trapped fault even though its
    // value is not used; every earlier overflow has reached r already.
    return std::isfinite(a) ? r : kNoValue;
  }
  const Real exponent = b * std::log(std::fabs(a));
  if (!std::isfinite(exponent)) return kNoValue;
  const Real p = std::exp(exponent);
  if (a > 0) return p;
  const Real magnitude = std::fabs(b);
  if (magnitude <= 1 && magnitude >= kSmallestRootExponent) {
    const Real root = 1 / magnitude;
    if (IsWhole(root) && std::fmod(root, 2) == 1) return -p;
  }
  return kNoValue;
}

// arctan(v / sqrt(1 - v^2)), shared by ASIN and ACOS.
Real ArcSineQuotient(Real v) { return v / std::sqrt(1 - v * v); }

}  // namespace

Real EvaluateFormula(Real x, Real y, const Formula& formula) {
  const std::uint8_t* element = formula.Code.Chars.data();
  const std::uint8_t* const end = element + formula.Code.Length;
  const Real* const constants = formula.Constants.data();

  // `top` is the top value; stack[0 .. depth-1] hold the values below it
  // (stack[0] receives the meaningless initial top at the first push).
  Real stack[kStackSize];
  Real top = 0;
  std::size_t depth = 0;

  for (; element != end; ++element) {
    const std::uint8_t op = *element;
    switch (op) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
      case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
      case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
      case 28:
        stack[depth++] = top;
        top = constants[op];
        break;
      case OpArgY:
        stack[depth++] = top;
        top = y;
        break;
      case OpArgX:
        stack[depth++] = top;
        top = x;
        break;
      case OpSwap: {
        if (depth < 2) return UndefinedValue;
        const Real below = stack[depth - 1];
        stack[depth - 1] = top;
        top = below;
        break;
      }
      case OpAdd:
        if (depth < 2) return UndefinedValue;
        top = stack[--depth] + top;
        break;
      case OpSub:
        if (depth < 2) return UndefinedValue;
        top = stack[--depth] - top;
        break;
      case OpMul:
        if (depth < 2) return UndefinedValue;
        top = stack[--depth] * top;
        break;
      case OpDiv:
        if (depth < 2 || !std::isfinite(top)) return UndefinedValue;
        top = stack[--depth] / top;
        break;
      case OpPow:
        if (depth < 2) return UndefinedValue;
        top = Power(stack[--depth], top);
        break;
      default:
        if (depth == 0) {
          if (op >= OpSin && op <= OpInt && op != 69 && op != OpLog && op != OpPi)
            return UndefinedValue;
          break;
        }
        switch (op) {
          case OpSin: top = std::sin(top); break;
          case OpCos: top = std::cos(top); break;
          case OpTg: top = std::sin(top) / std::cos(top); break;
          case OpCtg: top = std::cos(top) / std::sin(top); break;
          case OpAsin: {
            const Real q = ArcSineQuotient(top);
            if (!std::isfinite(q)) return UndefinedValue;
            top = std::atan(q);
            break;
          }
          case OpAcos: {
            const Real q = ArcSineQuotient(top);
            if (!std::isfinite(q)) return UndefinedValue;
            top = kHalfPi - std::atan(q);
            break;
          }
          case OpAtg:
            if (!std::isfinite(top)) return UndefinedValue;
            top = std::atan(top);
            break;
          case OpActg:
            if (!std::isfinite(top)) return UndefinedValue;
            top = kHalfPi - std::atan(top);
            break;
          case OpExp:
            if (!std::isfinite(top)) return UndefinedValue;
            top = std::exp(top);
            break;
          case OpLg: top = std::log(top) / Ln10(); break;
          case OpLn: top = std::log(top); break;
          case OpAbs: top = std::fabs(top); break;
          case OpSqrt: top = std::sqrt(top); break;
          case OpInt: top = std::trunc(top); break;
          default: break;  // no effect
        }
        break;
    }
  }
  if (depth != 1) return UndefinedValue;
  return std::fabs(top) < ResultLimit ? top : UndefinedValue;
}

int SignClass(Real v) {
  if (v >= ResultLimit) return 2;
  if (v > 0) return 1;
  if (v < 0) return -1;
  return 0;
}

}  // namespace velk
