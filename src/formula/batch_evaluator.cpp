/*
 * Compiles a formula once into a short program of block operations and runs it over many points,
 * up to kBlockSize at a time. Compile settles constant, bare X or Y and damaged formulas itself;
 * for the rest ProgramBuilder picks kernels, orders them and assigns temporaries, and a program
 * that does not fit falls back to point-by-point evaluation. The Evaluate variants differ in where
 * y comes from and meet in Run, which branches on Shape and passes RunBlock one block after
 * another. Evaluation changes nothing in the evaluator: the temporaries live on RunBlock's stack.
 */
#include "formula/batch_evaluator.h"

#include <algorithm>
#include <vector>

#include "formula/batch_kernels.h"
#include "formula/batch_tree.h"
#include "formula/evaluation_rules.h"

namespace velk {

namespace {

using batch::Binding;
using batch::ExpressionTree;
using batch::NodeKind;
using batch::Place;
using batch::ValueRef;

// Turns the tree into operations: each node gets the kernel of its largest
// shape, the inputs of that shape are computed first (once each, however
// many operations read them), and a temporary is freed after its last
// reader.
class ProgramBuilder {
 public:
  ProgramBuilder(const ExpressionTree& tree, std::array<batch::Operation, batch::kMaxOperations>& operations,
                 std::array<Real, batch::kMaxPooled>& constants, std::array<std::uint16_t, batch::kMaxPooled>& integers)
      : Tree(tree), Operations(operations), Constants(constants), Integers(integers) {}

  // Returns false when the program does not fit (then the caller evaluates
  // point by point).
  bool Build(std::uint16_t root) {
    // Selection has to finish first: Emit counts Readers down to find a temporary's last use, so
    // the counts must already cover the whole program.
    if (!Select(root)) return false;
    Emit(root, true);
    return !Failed;
  }
  std::size_t OperationCount() const { return OperationsUsed; }
  std::uint8_t TemporaryCount() const { return TemporariesUsed; }

 private:
  struct Choice {
    batch::Kernel Run = nullptr;
    Binding Bound;
    bool Chosen = false;
    bool Emitted = false;
    std::uint16_t Readers = 0;  // operations that read the node's value
    ValueRef Value;
  };

  static bool IsArgument(const batch::Node& n) { return n.Kind == NodeKind::ArgX || n.Kind == NodeKind::ArgY; }

  // Chooses the kernel of `id` and of every node its inputs need, and counts
  // the readers of each node.
  bool Select(std::uint16_t id) {
    Choice& c = Choices[id];
    if (c.Chosen) return true;
    c.Chosen = true;
    c.Run = batch::FindKernel(Tree, id, c.Bound);
    if (c.Run == nullptr) return false;
    for (std::size_t k = 0; k < c.Bound.InputCount; ++k) {
      const std::uint16_t input = c.Bound.Inputs[k];
      // Counts operations, not slots: a kernel with inputs {5, 5} adds one reader to node 5,
      // matching the single decrement in Emit.
      if (IsFirstSlotOf(c.Bound, k)) ++Choices[input].Readers;
      if (!IsArgument(Tree[input]) && !Select(input)) return false;
    }
    return true;
  }

  // Two slots of one binding may hold the same node; it is read once.
  static bool IsFirstSlotOf(const Binding& b, std::size_t k) {
    for (std::size_t j = 0; j < k; ++j)
      if (b.Inputs[j] == b.Inputs[k]) return false;
    return true;
  }

  // Works depth first, so an operation is appended after those that compute its inputs and the
  // program can run front to back. Only the root writes to Out; other results go to temporaries.
  ValueRef Emit(std::uint16_t id, bool root) {
    const batch::Node& node = Tree[id];
    if (node.Kind == NodeKind::ArgX) return {Place::X, 0};
    if (node.Kind == NodeKind::ArgY) return {Place::Y, 0};
    Choice& c = Choices[id];
    if (c.Emitted) return c.Value;
    batch::Operation op{};
    op.Run = c.Run;
    op.InputCount = c.Bound.InputCount;
    for (std::size_t k = 0; k < c.Bound.InputCount; ++k) op.Inputs[k] = Emit(c.Bound.Inputs[k], false);
    // The inputs read for the last time are free before the result is
    // placed: a kernel may write over its own input.
    for (std::size_t k = 0; k < c.Bound.InputCount; ++k) {
      if (!IsFirstSlotOf(c.Bound, k)) continue;
      Choice& input = Choices[c.Bound.Inputs[k]];
      // With two readers the count goes 2, 1, 0: the first leaves the temporary busy and the
      // second frees it, so Acquire below may hand out the same index for the result.
      if (--input.Readers == 0 && op.Inputs[k].Where == Place::Temporary) Release(op.Inputs[k].Index);
    }
    op.Output = root ? ValueRef{Place::Out, 0} : Acquire();
    // Tested before anything is appended, so the pools and the operation list are not overrun. The
    // place returned on failure is only a filler, as Build then reports false.
    if (ConstantsUsed + c.Bound.ConstantCount > Constants.size() ||
        IntegersUsed + c.Bound.IntegerCount > Integers.size() || OperationsUsed == Operations.size()) {
      Failed = true;
      return op.Output;
    }
    op.FirstConstant = static_cast<std::uint8_t>(ConstantsUsed);
    for (std::size_t k = 0; k < c.Bound.ConstantCount; ++k) Constants[ConstantsUsed++] = c.Bound.Constants[k];
    op.FirstInteger = static_cast<std::uint8_t>(IntegersUsed);
    for (std::size_t k = 0; k < c.Bound.IntegerCount; ++k) Integers[IntegersUsed++] = c.Bound.Integers[k];
    Operations[OperationsUsed++] = op;
    c.Emitted = true;
    c.Value = op.Output;
    return op.Output;
  }

  // Takes the lowest free index, which keeps the number of temporaries in use small. When all are
  // busy it returns index 0 to stay in range, and Failed voids the program.
  ValueRef Acquire() {
    for (std::uint8_t t = 0; t < batch::kMaxTemporaries; ++t) {
      if (!Busy[t]) {
        Busy[t] = true;
        TemporariesUsed = std::max<std::uint8_t>(TemporariesUsed, t + 1);
        return {Place::Temporary, t};
      }
    }
    Failed = true;
    return {Place::Temporary, 0};
  }
  void Release(std::uint8_t t) { Busy[t] = false; }

  const ExpressionTree& Tree;
  std::array<batch::Operation, batch::kMaxOperations>& Operations;
  std::array<Real, batch::kMaxPooled>& Constants;
  std::array<std::uint16_t, batch::kMaxPooled>& Integers;
  // Sized once and not resized: Select and Emit hold references to entries across their recursion.
  // Tree must stay declared above it, because its size is read here.
  std::vector<Choice> Choices = std::vector<Choice>(Tree.size());
  std::array<bool, batch::kMaxTemporaries> Busy{};
  std::size_t OperationsUsed = 0;
  std::size_t ConstantsUsed = 0;
  std::size_t IntegersUsed = 0;
  std::uint8_t TemporariesUsed = 0;
  bool Failed = false;
};

}  // namespace

BatchEvaluator::BatchEvaluator(const Formula& formula) : Source(formula) { Compile(std::nullopt); }

// y is folded in by Compile but also kept: the per-point shape still needs it, and its presence
// makes the Evaluate calls ignore the y they are given.
BatchEvaluator::BatchEvaluator(const Formula& formula, Real y) : Source(formula), FixedY(y) { Compile(y); }

void BatchEvaluator::Compile(std::optional<Real> fixedY) {
  ExpressionTree tree;
  if (!tree.Build(Source, fixedY)) {
    Shape = tree.Overflowed() ? batch::Shape::PerPoint : batch::Shape::Undefined;
    return;
  }
  const batch::Node& root = tree[tree.Root()];
  PlusZero = tree.RootPlusZero();
  if (root.Kind == NodeKind::Constant) {
    Shape = batch::Shape::Constant;
    ConstantValue = evaluation::Result(PlusZero ? 0.0L + root.Value : root.Value);
    return;
  }
  // A bare argument matches no kernel, so without this exit the builder would fail and the formula
  // would be evaluated point by point.
  if (root.Kind == NodeKind::ArgX || root.Kind == NodeKind::ArgY) {
    Shape = root.Kind == NodeKind::ArgX ? batch::Shape::CopyX : batch::Shape::CopyY;
    return;
  }
  ProgramBuilder builder(tree, Operations, ConstantPool, IntegerPool);
  if (!builder.Build(tree.Root())) {
    Shape = batch::Shape::PerPoint;
    return;
  }
  Shape = batch::Shape::Operations;
  OperationsUsed = builder.OperationCount();
  TemporariesUsed = builder.TemporaryCount();
}

void BatchEvaluator::RunBlock(const Real* x, const Real* y, Real* out, std::size_t count,
                              std::int8_t* classes) const {
  // Left uninitialised: the program's order ensures that each temporary is written before an
  // operation reads it.
  alignas(64) Real temporaries[batch::kMaxTemporaries][batch::kBlockSize];
  for (std::size_t i = 0; i < OperationsUsed; ++i) {
    const batch::Operation& op = Operations[i];
    const Real* inputs[batch::kMaxInputs];
    for (std::size_t k = 0; k < op.InputCount; ++k) {
      const ValueRef r = op.Inputs[k];
      inputs[k] = r.Where == Place::X ? x : r.Where == Place::Y ? y : temporaries[r.Index];
    }
    // Only the last operation targets out, so when out is x or y itself the earlier operations
    // still read the block's original arguments.
    Real* const target = op.Output.Where == Place::Out ? out : temporaries[op.Output.Index];
    op.Run({inputs, ConstantPool.data() + op.FirstConstant, IntegerPool.data() + op.FirstInteger, target, count});
  }
  if (classes != nullptr) {
    batch::FinishResults(out, count, PlusZero, classes);
  } else {
    batch::FinishResults(out, count, PlusZero);
  }
}

void BatchEvaluator::Evaluate(std::span<const Real> x, std::span<const Real> y, std::span<Real> out) const {
  if (FixedY) {
    Run(x, nullptr, out);
    return;
  }
  // Run cuts to the size of out, so x cut to y's size gives the smallest of the three: sizes 10, 7
  // and 9 give 7 points.
  const std::size_t n = std::min(x.size(), y.size());
  Run(x.first(n), y.data(), out);
}

void BatchEvaluator::Evaluate(std::span<const Real> x, std::span<Real> out) const { Run(x, nullptr, out); }

void BatchEvaluator::Evaluate(std::span<const Real> x, Real y, std::span<Real> out) const {
  RunRow(x, y, out, nullptr);
}

void BatchEvaluator::EvaluateSignClasses(std::span<const Real> x, Real y, std::span<Real> out,
                                         std::span<std::int8_t> classes) const {
  // A short classes span must not reach RunBlock, which writes one entry per point. SignClasses
  // stops at the shorter span: 100 points with 80 entries give 100 results and 80 classes.
  if (Shape != batch::Shape::Operations || classes.size() < std::min(x.size(), out.size())) {
    RunRow(x, y, out, nullptr);
    SignClasses(out.first(std::min(x.size(), out.size())), classes);
    return;
  }
  RunRow(x, y, out, classes.data());
}

void BatchEvaluator::RunRow(std::span<const Real> x, Real y, std::span<Real> out, std::int8_t* classes) const {
  if (FixedY) {
    Run(x, nullptr, out, false, classes);
    return;
  }
  // As many copies of y as one block reads: the rows of a fine grid are
  // often short.
  std::array<Real, batch::kBlockSize> ys;
  // A row of 10 points fills 10 entries, one of 200 fills 64; the entries beyond stay
  // uninitialised and are not read.
  std::fill_n(ys.begin(), std::min(batch::kBlockSize, std::min(x.size(), out.size())), y);
  Run(x, ys.data(), out, true, classes);
}

void BatchEvaluator::Run(std::span<const Real> x, const Real* y, std::span<Real> out, bool yRepeats,
                         std::int8_t* classes) const {
  const std::size_t n = std::min(x.size(), out.size());
  // Y without values of its own reads as 0, block by block.
  static constexpr std::array<Real, batch::kBlockSize> kZeros{};
  switch (Shape) {
    case batch::Shape::Undefined: std::fill_n(out.begin(), n, UndefinedValue); return;
    case batch::Shape::Constant: std::fill_n(out.begin(), n, ConstantValue); return;
    case batch::Shape::CopyX: batch::CopyArgument(x.data(), out.data(), n, PlusZero); return;
    case batch::Shape::CopyY:
      if (y != nullptr && !yRepeats) {
        batch::CopyArgument(y, out.data(), n, PlusZero);
        return;
      }
      break;  // block by block from the zeros or the repeated block
    case batch::Shape::PerPoint:
      // The source formula may still contain Y here, so a missing y becomes the fixed one if there
      // is one, else 0.
      for (std::size_t i = 0; i < n; ++i)
        out[i] = EvaluateFormula(x[i], y == nullptr ? FixedY.value_or(0) : y[yRepeats ? 0 : i], Source);
      return;
    case batch::Shape::Operations: break;
  }
  for (std::size_t start = 0; start < n; start += batch::kBlockSize) {
    // 150 points run as blocks of 64, 64 and 22.
    const std::size_t count = std::min(batch::kBlockSize, n - start);
    const Real* const yBlock = y == nullptr ? kZeros.data() : yRepeats ? y : y + start;
    if (Shape == batch::Shape::CopyY) {
      batch::CopyArgument(yBlock, out.data() + start, count, PlusZero);
    } else {
      RunBlock(x.data() + start, yBlock, out.data() + start, count, classes == nullptr ? nullptr : classes + start);
    }
  }
}

void EvaluateFormulaBatch(const Formula& formula, std::span<const Real> x, std::span<const Real> y,
                          std::span<Real> out) {
  BatchEvaluator(formula).Evaluate(x, y, out);
}

void EvaluateFormulaBatch(const Formula& formula, std::span<const Real> x, Real y, std::span<Real> out) {
  BatchEvaluator(formula, y).Evaluate(x, out);
}

}  // namespace velk
