#pragma once
// Evaluation of one formula at one point after another, for callers that
// cannot gather their points first (a bisection, a walk along a curve, a
// search that picks its next point from the last value). The formula's code
// is compiled once, as for the batch evaluator (batch_tree.h: constant
// subexpressions folded, so that LOG2 costs no logarithm of 2 at each
// point, and repeated subexpressions computed once), into a short program
// for an accumulator: each step applies one operation to the value in hand
// and one operand (X, Y, a constant, a kept value, or an operation on X or
// Y that nothing else reads). Every result is exactly, bit for bit, what
// EvaluateFormula gives at that point.
//
// EvaluateFormula reads the stored code afresh at every call; this pays the
// compilation once and then does only the arithmetic.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formula/formula.h"
#include "formula/real.h"

namespace velk {

class PointEvaluator {
 public:
  explicit PointEvaluator(const Formula& formula);

  // Exactly EvaluateFormula(x, y, formula). The arguments are taken by
  // reference: an 80-bit value passed by value is stored and reloaded. The
  // shapes without a program are answered inline.
  Real Evaluate(const Real& x, const Real& y) const {
    switch (Form) {
      case Shape::Constant: return ConstantValue;
      case Shape::CopyX: return Finished(x);
      case Shape::CopyY: return Finished(y);
      case Shape::CallFreeProgram: return RunCallFree(x, y);
      default: return Run(x, y);
    }
  }
  // The same with y = 0, as one-variable formulas are evaluated.
  Real Evaluate(const Real& x) const { return Evaluate(x, Real{0}); }

  // For tests and benchmarks: the number of steps of the program, without
  // the closing one (0 when the result needs none: a damaged code, a
  // constant, X or Y itself).
  std::size_t StepCount() const { return Steps.empty() ? 0 : Steps.size() - 1; }

  struct Step {
    std::uint16_t Action;
    std::uint8_t Operand;    // a constant's or a kept value's index
    std::uint16_t Exponent;  // a whole power's exponent
  };

  // The most values a program keeps at once; a formula that needs more
  // (only a stored code far beyond what anyone types could) is evaluated
  // by EvaluateFormula at each point.
  static constexpr std::size_t kMaxKept = 32;

 private:
  // A program either calls functions (the elementary ones, the powers by
  // the logarithm) or runs in line alone.
  enum class Shape : std::uint8_t { Undefined, Constant, CopyX, CopyY, Program, CallFreeProgram, PerPoint };

  void Compile();
  // The shapes Undefined, Program and PerPoint.
  Real Run(const Real& x, const Real& y) const;
  Real RunCallFree(const Real& x, const Real& y) const;
  // The final rule on the value v of the code: 0 + v where the code adds v
  // to 0, undefined from ResultLimit on.
  Real Finished(Real v) const {
    if (PlusZero) v = 0.0L + v;
    return std::fabs(v) < ResultLimit ? v : UndefinedValue;
  }

  Formula Source;  // for the per-point shape
  Shape Form = Shape::Undefined;
  // The result is 0 + the program's value: a -0 becomes +0 (for CopyX and
  // CopyY: the code adds X or Y to 0).
  bool PlusZero = false;
  Real ConstantValue = 0;  // for Shape::Constant, already finished
  std::vector<Step> Steps;
  std::vector<Real> Constants;
};

}  // namespace velk
