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
#include "formula/x87_math.h"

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
  static const Real value = RealLn(10.0L);
  return value;
}

// Every LOG with a base evaluates LN of its base at each call; the bases 2
// and 10 are by far the most common, and their logarithms are kept. Inlined
// like Power below: a call passes its 80-bit argument through memory, and
// reloading a just-stored 80-bit value stalls.
[[gnu::always_inline]] inline Real NaturalLog(Real v) {
  static const Real ln2 = RealLn(2.0L);
  if (v == 2) return ln2;
  if (v == 10) return Ln10();
  return RealLn(v);
}

bool IsWhole(Real v) { return std::trunc(v) == v; }

// a^b by the power rules; a NaN where the power has no value or a fault that
// the trap would catch has occurred.
[[gnu::always_inline]] inline Real Power(Real a, Real b) {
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
  const Real exponent = b * RealLn(std::fabs(a));
  if (!std::isfinite(exponent)) return kNoValue;
  const Real p = RealExp(exponent);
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

  // The two top values live apart from the rest (depth counts all of them):
  // `top`, `second`, then stack[depth - 3] down to stack[0]. Shallow codes,
  // the usual ones, never touch the stack, and nothing is reloaded right
  // after it was stored, which stalls on 80-bit values.
  Real stack[kStackSize];
  Real top = 0;
  Real second = 0;
  std::size_t depth = 0;
  auto push = [&](Real v) {
    if (depth >= 2) stack[depth - 2] = second;
    second = top;
    top = v;
    ++depth;
  };
  // Removes `second` (depth >= 2) and returns it.
  auto popSecond = [&]() {
    const Real a = second;
    --depth;
    if (depth >= 2) second = stack[depth - 2];
    return a;
  };

  for (; element != end; ++element) {
    const std::uint8_t op = *element;
    if (op <= OpArgX) {
      // Selecting the address keeps it to one 80-bit load.
      const Real* const source = op < OpArgY ? constants + op : (op == OpArgX ? &x : &y);
      const Real operand = *source;
      // An operand that a binary operator consumes at once, directly or after
      // an exchange, is applied to the top without the round trip through
      // the stack: the same operation on the same values, much less memory
      // traffic for the 80-bit values.
      if (depth != 0 && end - element > 1) {
        switch (element[1]) {
          case OpAdd: top = top + operand; ++element; continue;
          case OpSub: top = top - operand; ++element; continue;
          case OpMul: top = top * operand; ++element; continue;
          case OpDiv:
            if (!std::isfinite(operand)) return UndefinedValue;
            top = top / operand;
            ++element;
            continue;
          case OpPow: top = Power(top, operand); ++element; continue;
          case OpSwap:
            if (end - element > 2) {
              switch (element[2]) {
                case OpAdd: top = operand + top; element += 2; continue;
                case OpSub: top = operand - top; element += 2; continue;
                case OpMul: top = operand * top; element += 2; continue;
                case OpDiv:
                  if (!std::isfinite(top)) return UndefinedValue;
                  top = operand / top;
                  element += 2;
                  continue;
                case OpPow: top = Power(operand, top); element += 2; continue;
                default: break;
              }
            }
            break;
          default: break;
        }
      }
      push(operand);
      continue;
    }
    switch (op) {
      case OpSwap: {
        if (depth < 2) return UndefinedValue;
        const Real below = second;
        second = top;
        top = below;
        break;
      }
      case OpAdd:
        if (depth < 2) return UndefinedValue;
        top = popSecond() + top;
        break;
      case OpSub:
        if (depth < 2) return UndefinedValue;
        top = popSecond() - top;
        break;
      case OpMul:
        if (depth < 2) return UndefinedValue;
        top = popSecond() * top;
        break;
      case OpDiv:
        if (depth < 2 || !std::isfinite(top)) return UndefinedValue;
        top = popSecond() / top;
        break;
      case OpPow:
        if (depth < 2) return UndefinedValue;
        top = Power(popSecond(), top);
        break;
      default:
        if (depth == 0) {
          if (op >= OpSin && op <= OpInt && op != 69 && op != OpLog && op != OpPi)
            return UndefinedValue;
          break;
        }
        switch (op) {
          case OpSin: top = RealSin(top); break;
          case OpCos: top = RealCos(top); break;
          case OpTg: {
            const RealSinCosPair p = RealSinCos(top);
            top = p.Sin / p.Cos;
            break;
          }
          case OpCtg: {
            const RealSinCosPair p = RealSinCos(top);
            top = p.Cos / p.Sin;
            break;
          }
          case OpAsin: {
            const Real q = ArcSineQuotient(top);
            if (!std::isfinite(q)) return UndefinedValue;
            top = RealAtan(q);
            break;
          }
          case OpAcos: {
            const Real q = ArcSineQuotient(top);
            if (!std::isfinite(q)) return UndefinedValue;
            top = kHalfPi - RealAtan(q);
            break;
          }
          case OpAtg:
            if (!std::isfinite(top)) return UndefinedValue;
            top = RealAtan(top);
            break;
          case OpActg:
            if (!std::isfinite(top)) return UndefinedValue;
            top = kHalfPi - RealAtan(top);
            break;
          case OpExp:
            if (!std::isfinite(top)) return UndefinedValue;
            top = RealExp(top);
            break;
          case OpLg: top = NaturalLog(top) / Ln10(); break;
          case OpLn: top = NaturalLog(top); break;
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
