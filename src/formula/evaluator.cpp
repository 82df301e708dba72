// The evaluator: one pass over the postfix code with the top of the value
// stack held apart from the rest, so that most elements touch one value only.
// The effect of each element, and how faults are trapped without the
// floating-point exception flags, is in evaluation_rules.h, which the batch
// evaluator shares. A code that does not leave exactly one value (only a
// damaged stored formula can) is undefined, so no faulted value can hide
// below the top.

#include <cmath>
#include <cstddef>

#include "formula/elementary.h"
#include "formula/evaluation_rules.h"
#include "formula/formula.h"

namespace velk {

namespace {

using evaluation::IsFunction;
using evaluation::Power;

// Every element pushes at most one value, and a code has at most 255
// elements, so no code can make the evaluator write beyond this stack.
constexpr std::size_t kStackSize = 256;

}  // namespace

Real EvaluateFormula(const Real& x, const Real& y, const Formula& formula) {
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
          if (IsFunction(op)) return UndefinedValue;
          break;
        }
        // The functions as in evaluation::Function, with a return at once
        // where that gives a NaN.
        switch (op) {
          case OpSin: top = RealSin(top); break;
          case OpCos: top = RealCos(top); break;
          case OpTg: top = RealTan(top); break;
          case OpCtg: top = RealCot(top); break;
          case OpAsin:
            top = RealAsin(top);
            if (std::isnan(top)) return UndefinedValue;
            break;
          case OpAcos:
            top = RealAcos(top);
            if (std::isnan(top)) return UndefinedValue;
            break;
          case OpAtg:
            if (!std::isfinite(top)) return UndefinedValue;
            top = RealAtan(top);
            break;
          case OpActg:
            if (!std::isfinite(top)) return UndefinedValue;
            top = RealAcot(top);
            break;
          case OpExp:
            if (!std::isfinite(top)) return UndefinedValue;
            top = RealExp(top);
            break;
          case OpLg: top = RealLg(top); break;
          case OpLn: top = RealLn(top); break;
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

}  // namespace velk
