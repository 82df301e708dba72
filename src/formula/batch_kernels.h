#pragma once
// The block operations of the batch evaluator: for one node of the
// expression tree, the kernel that computes it, with all of its operands
// that are not inputs of the kernel (constants, whole exponents, function
// codes, and the nodes of a fused shape) folded into one loop over the
// points. The kernels apply the evaluator's own rules (evaluation_rules.h)
// in the code's order, so their results are the evaluator's.

#include <array>
#include <cstdint>

#include "formula/batch_evaluator.h"
#include "formula/batch_tree.h"

namespace velk::batch {

// What a kernel found for a node reads: the nodes whose values it takes as
// arrays (computed by earlier operations, or X and Y), its constants and its
// small integers.
struct Binding {
  static constexpr std::uint16_t kUnbound = 0xffff;
  std::array<std::uint16_t, kMaxInputs> Inputs{kUnbound, kUnbound, kUnbound};
  std::array<Real, kMaxConstants> Constants{};
  std::array<std::uint16_t, kMaxIntegers> Integers{};
  std::uint8_t InputCount = 0;
  std::uint8_t ConstantCount = 0;
  std::uint8_t IntegerCount = 0;
};

// The kernel for node `id` (not a constant, X or Y): the first shape of the
// catalogue, largest first, that the node has. Every operation and function
// has a one-element shape, so a kernel is always found.
Kernel FindKernel(const ExpressionTree& tree, std::uint16_t id, Binding& binding);

// out[i] = x[i] when the code is X alone or 0 + X (plusZero): a copy of the
// bits where the value is defined and 0 + x would not change them, the
// evaluator's own operations elsewhere.
void CopyArgument(const Real* x, Real* out, std::size_t count, bool plusZero);

// Applies the final rule to values that x87 operations produced: a value of
// magnitude ResultLimit or more, an infinity or a NaN becomes UndefinedValue,
// and with plusZero a -0 becomes +0.
void FinishResults(Real* out, std::size_t count, bool plusZero);
// The same, and classes[i] = SignClass(out[i]) of each finished value, in
// the same pass: a finished value is UndefinedValue (class 2) or below the
// limit, where its sign alone decides.
void FinishResults(Real* out, std::size_t count, bool plusZero, std::int8_t* classes);

}  // namespace velk::batch
