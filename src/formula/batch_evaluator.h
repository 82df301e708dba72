#pragma once
// Evaluation of one formula at many points at once. The formula's code is
// compiled once into a program of block operations (constant subexpressions
// folded, repeated subexpressions computed once, common shapes such as
// (X+a)*(X+b) or X*X+Y*Y-c fused into one loop whose intermediate values stay
// in registers), and each operation then runs over a block of points. Every
// result is exactly, bit for bit, what EvaluateFormula gives at that point,
// faults and the ResultLimit rule included: a fault at one point makes only
// that point UndefinedValue.
//
// The stored Formula is never changed; the compiled program lives in the
// BatchEvaluator alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formula/formula.h"
#include "formula/real.h"

namespace velk {

// Evaluates `formula` at the n points (x[i], y[i]) into out[i]; every out[i]
// is exactly EvaluateFormula(x[i], y[i], formula). n is the smallest of the
// three sizes; out beyond it is left as it was. out may be x or y itself.
void EvaluateFormulaBatch(const Formula& formula, std::span<const Real> x, std::span<const Real> y,
                          std::span<Real> out);
// Convenience: one y for all points (n is the smaller of the two sizes).
void EvaluateFormulaBatch(const Formula& formula, std::span<const Real> x, Real y, std::span<Real> out);

// classes[i] = SignClass(values[i]) for i below the smaller size, for a
// row of values at once: from the encodings, without a comparison of 80-bit
// values (and its mispredicted branches) per value, the same class for
// every encoding, the invalid ones (unnormals, pseudo-infinities,
// pseudo-NaNs) and NaNs giving 0 as their comparisons do.
void SignClasses(std::span<const Real> values, std::span<std::int8_t> classes);

namespace batch {

// Where an operation of the program reads or writes a block of values.
enum class Place : std::uint8_t { X, Y, Temporary, Out };

struct ValueRef {
  Place Where;
  std::uint8_t Index;  // of a temporary
};

// The arguments of one block operation: its inputs as arrays of `Count`
// values, its constants and small integers (whole exponents, function
// codes), and the array it writes.
struct KernelArgs {
  const Real* const* In;
  const Real* Constants;
  const std::uint16_t* Integers;
  Real* Out;
  std::size_t Count;
};
using Kernel = void (*)(const KernelArgs&);

inline constexpr std::size_t kMaxInputs = 3;
inline constexpr std::size_t kMaxConstants = 4;
inline constexpr std::size_t kMaxIntegers = 4;

struct Operation {
  Kernel Run;
  std::array<ValueRef, kMaxInputs> Inputs;
  std::uint8_t InputCount;
  std::uint8_t FirstConstant;  // into the program's constant pool
  std::uint8_t FirstInteger;   // into the program's integer pool
  ValueRef Output;
};

// How the program's results reach out[].
enum class Shape : std::uint8_t {
  Undefined,   // the code is damaged: every point is undefined
  Constant,    // the same value at every point
  CopyX,       // the value of X itself (with or without 0 + before it)
  CopyY,
  Operations,  // the operations below, the last one writing out[]
  PerPoint,    // too large for the program: EvaluateFormula at each point
};

// Enough for any formula a user types; a larger program (only a stored code
// of hundreds of functions could need one) is evaluated point by point.
inline constexpr std::size_t kMaxOperations = 128;
inline constexpr std::size_t kMaxPooled = 128;
inline constexpr std::size_t kMaxTemporaries = 12;
// Points per block: the temporaries of a block stay in the first-level cache.
inline constexpr std::size_t kBlockSize = 64;

}  // namespace batch

// A formula compiled for evaluation at many points. Compile once, evaluate
// as often as needed; callers that evaluate one formula block after block
// (a scan row by row) keep one of these instead of calling
// EvaluateFormulaBatch each time.
class BatchEvaluator {
 public:
  // Y is read from the y values of each call.
  explicit BatchEvaluator(const Formula& formula);
  // Y is `y` at every point; it is folded into the program like a constant.
  BatchEvaluator(const Formula& formula, Real y);

  // out[i] = EvaluateFormula(x[i], y[i], formula) for i below the smallest
  // of the sizes. For an evaluator compiled with a fixed y, y is not read.
  void Evaluate(std::span<const Real> x, std::span<const Real> y, std::span<Real> out) const;
  // The same with the fixed y; for an evaluator compiled without one, y is 0
  // at every point, as callers of EvaluateFormula pass it for one-variable
  // formulas.
  void Evaluate(std::span<const Real> x, std::span<Real> out) const;
  // out[i] = EvaluateFormula(x[i], y, formula): one y for the whole call
  // (a row of a grid) without an array of it. For an evaluator compiled with
  // a fixed y, y is not read.
  void Evaluate(std::span<const Real> x, Real y, std::span<Real> out) const;
  // Evaluate(x, y, out), and classes[i] = SignClass(out[i]) for the same
  // points: for a program of operations in the pass that finishes each
  // block's results, while they are in the cache. classes holds at least
  // as many entries as there are points.
  void EvaluateSignClasses(std::span<const Real> x, Real y, std::span<Real> out,
                           std::span<std::int8_t> classes) const;

  // For tests and benchmarks: how the program reaches its results, and how
  // many block operations it runs.
  batch::Shape ProgramShape() const { return Shape; }
  std::size_t OperationCount() const { return OperationsUsed; }

 private:
  void Compile(std::optional<Real> fixedY);
  // y == nullptr: y is 0 at every point. With yRepeats, y holds one block
  // that every block of points reads. With classes (only for the shape of
  // operations) the sign classes of the results go there as well.
  void Run(std::span<const Real> x, const Real* y, std::span<Real> out, bool yRepeats = false,
           std::int8_t* classes = nullptr) const;
  // One row at the same y (a fixed y instead, if there is one), with
  // classes as for Run.
  void RunRow(std::span<const Real> x, Real y, std::span<Real> out, std::int8_t* classes) const;
  void RunBlock(const Real* x, const Real* y, Real* out, std::size_t count, std::int8_t* classes) const;

  Formula Source;  // for the per-point shape
  std::optional<Real> FixedY;
  batch::Shape Shape = batch::Shape::Undefined;
  // The last operation's result is 0 + v: a -0 becomes +0 when it is
  // finished (for CopyX and CopyY: the code adds X or Y to 0).
  bool PlusZero = false;
  Real ConstantValue = 0;  // for Shape::Constant, already finished
  std::uint8_t TemporariesUsed = 0;
  std::size_t OperationsUsed = 0;
  // Only the first OperationsUsed operations, and the pool entries they
  // name, are read; the rest stays zero, so that copies are well defined.
  std::array<batch::Operation, batch::kMaxOperations> Operations{};
  std::array<Real, batch::kMaxPooled> ConstantPool{};
  std::array<std::uint16_t, batch::kMaxPooled> IntegerPool{};
};

}  // namespace velk
