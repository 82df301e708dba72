#pragma once
// The expression tree that the batch evaluator compiles a formula's code
// into: the stack effects of the code replayed into nodes, with every
// rewrite that leaves each result unchanged bit for bit.
//
// - Subexpressions that are the same (same operation on the same operands)
//   are one node, so they are computed once.
// - Operations on constants are carried out at once, by the evaluator's own
//   rules (evaluation_rules.h), so the folded value is the one the evaluator
//   would compute. An operation on a NaN constant, and a division by an
//   infinite constant, are NaN: a trapped fault at every point.
// - a - c becomes a + (-c), and a - b*c, a - b/c and a - c/b become
//   a + b*(-c), a + b/(-c) and a + (-c)/b: subtraction is the addition of the
//   negated value, and rounding to nearest is symmetric in sign.
// - A constant operand of + or * goes to the right: both are commutative
//   (only the payload of a NaN could differ, and a NaN is undefined).
// - a^c for a whole c with 0 < c < 32767 is a WholePower node (the
//   repeated-squaring rule, with the exponent as an integer).
// - 0 + t is t when t is never -0 and is the result of an x87 operation (an
//   input or a constant could be a non-canonical encoding, which 0 + t would
//   change). (0 + t) + u and (0 + t) - u are (t + u) + 0 and (t - u) + 0: they
//   differ from t + u and t - u only where that is -0, and 0 + turns it
//   into +0 in both. The translator puts 0 + before every formula; so it
//   moves up until a value that is never -0 takes it away, or it reaches the
//   result, where the program applies it while finishing the results.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "formula/formula.h"

namespace velk::batch {

enum class NodeKind : std::uint8_t { Constant, ArgX, ArgY, Unary, Binary, WholePower };

// Made with Node{} (all zero) and then filled in; plain, so that a tree's
// storage costs nothing until it is used.
struct Node {
  NodeKind Kind;
  std::uint8_t Op;         // Unary: the function code; Binary: OpAdd..OpPow
  std::uint16_t Left;      // Unary, Binary, WholePower: the (first) operand
  std::uint16_t Right;     // Binary: the second operand
  std::uint16_t Exponent;  // WholePower
  Real Value;              // Constant
  // Set when the node is made, from those of its operands.
  bool NeverNegativeZero;  // its value is never -0
  bool SignClear;          // its sign bit is never set (or it is a NaN)
  bool Canonical;          // its value is always an encoding x87 arithmetic produces
};

// True when the 80-bit encoding of v is one that x87 arithmetic produces:
// zero, denormal, normal with the integer bit, infinity or NaN.
bool IsCanonicalEncoding(Real v);

class ExpressionTree {
 public:
  static constexpr std::size_t kCapacity = 800;

  // Replays the code of `formula`; with a fixed y, Y is that constant.
  // Returns false when the code is damaged (an operator or function without
  // its operands, or not exactly one value left): EvaluateFormula gives
  // UndefinedValue at every point then. Also false, with Overflowed() true,
  // when the tree would not fit.
  bool Build(const Formula& formula, std::optional<Real> fixedY);
  bool Overflowed() const { return Overflow; }

  const Node& operator[](std::uint16_t id) const { return Nodes[id]; }
  std::size_t size() const { return Count; }
  std::uint16_t Root() const { return RootId; }
  // The root's value is 0 + Root(): a -0 result becomes +0, nothing else
  // changes (Root() is an x87 result, or X or Y).
  bool RootPlusZero() const { return PlusZero; }

 private:
  // Sets the node's flags and returns the id of the node equal to it, adding
  // it when there is none.
  std::uint16_t Intern(Node node);
  bool NeverNegativeZero(const Node& node) const;
  bool IsCanonical(const Node& node) const;
  bool IsSignClear(const Node& node) const;
  bool NeverNegativeZero(std::uint16_t id) const { return Nodes[id].NeverNegativeZero; }
  bool IsCanonical(std::uint16_t id) const { return Nodes[id].Canonical; }
  std::uint16_t MakeConstant(Real value);
  std::uint16_t MakeLeaf(NodeKind kind);
  std::uint16_t Zero();
  std::uint16_t MakeUnary(std::uint8_t op, std::uint16_t a);
  std::uint16_t MakeBinary(std::uint8_t op, std::uint16_t a, std::uint16_t b);
  bool IsConstant(std::uint16_t id) const { return Nodes[id].Kind == NodeKind::Constant; }
  bool IsPositiveZeroConstant(std::uint16_t id) const;
  // t when `id` is t + (+0), else nothing.
  std::optional<std::uint16_t> PlusZeroOperand(std::uint16_t id) const;

  std::array<Node, kCapacity> Nodes;
  std::size_t Count = 0;
  std::uint16_t RootId = 0;
  bool PlusZero = false;
  bool Overflow = false;
};

}  // namespace velk::batch
