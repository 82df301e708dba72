/*
 * Runs a formula's code on a stack of node numbers instead of values, which yields an expression
 * tree where equal subexpressions share one node. Build hands each instruction to a Make function,
 * which folds constants or rewrites the operation and passes what is left to Intern. Intern needs
 * the operands interned first, because it derives a node's sign and encoding facts from theirs.
 * Those facts decide which additions of 0 may be dropped, so that results stay bit for bit the
 * evaluator's.
 */
#include "formula/batch_tree.h"

#include <cmath>
#include <cstring>

#include "formula/evaluation_rules.h"

namespace velk::batch {

namespace {

struct Bits {
  std::uint64_t Significand;
  std::uint16_t SignExponent;
};

// The value fills the first 10 bytes of the object. The rest is padding with unspecified contents,
// so it is never read.
Bits BitsOf(Real v) {
  Bits b{};
  std::memcpy(&b.Significand, &v, sizeof b.Significand);
  std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof b.SignExponent);
  return b;
}

// Unlike ==, this keeps +0 and -0 apart and finds a NaN equal to itself.
bool SameBits(Real a, Real b) {
  const Bits x = BitsOf(a);
  const Bits y = BitsOf(b);
  return x.Significand == y.Significand && x.SignExponent == y.SignExponent;
}

}  // namespace

// For other encodings even v + 0 is no copy: x87 re-encodes a pseudo-denormal and turns a nonzero
// exponent without the integer bit into a NaN.
bool IsCanonicalEncoding(Real v) {
  const Bits b = BitsOf(v);
  const bool integerBit = (b.Significand >> 63) != 0;
  const bool exponentZero = (b.SignExponent & 0x7fff) == 0;
  // Denormals and zeros have no integer bit; every other class has it.
  return exponentZero ? !integerBit : integerBit;
}

bool ExpressionTree::Build(const Formula& formula, std::optional<Real> fixedY) {
  Count = 0;
  Overflow = false;
  PlusZero = false;
  std::array<std::uint16_t, 256> stack{};
  std::size_t depth = 0;
  for (std::size_t i = 0; i < formula.Code.Length; ++i) {
    const std::uint8_t op = formula.Code.Chars[i];
    if (op <= OpArgX) {
      std::uint16_t id;
      if (op < OpArgY) {
        id = MakeConstant(formula.Constants[op]);
      } else if (op == OpArgX) {
        id = MakeLeaf(NodeKind::ArgX);
      } else {
        id = fixedY ? MakeConstant(*fixedY) : MakeLeaf(NodeKind::ArgY);
      }
      stack[depth++] = id;
    } else if (op == OpSwap) {
      if (depth < 2) return false;
      // Only the node numbers trade places, so a swap costs no operation at run time.
      std::swap(stack[depth - 1], stack[depth - 2]);
    } else if (op >= OpAdd && op <= OpPow) {
      if (depth < 2) return false;
      // The top of the stack is the right operand: 3 2 - gives a = 3, b = 2.
      const std::uint16_t b = stack[--depth];
      const std::uint16_t a = stack[depth - 1];
      stack[depth - 1] = MakeBinary(op, a, b);
    } else if (evaluation::IsFunction(op)) {
      if (depth == 0) return false;
      stack[depth - 1] = MakeUnary(op, stack[depth - 1]);
    }
    // After an overflow the number on the stack is a placeholder, so the tree must be given up
    // here.
    if (Overflow) return false;
  }
  if (depth != 1) return false;
  RootId = stack[0];
  // For 0 + X the root becomes X and PlusZero stands for the addition. ABS(X) may carry a
  // non-canonical encoding, so 0 + ABS(X) keeps its addition.
  if (const auto t = PlusZeroOperand(RootId)) {
    const NodeKind kind = Nodes[*t].Kind;
    if (kind == NodeKind::ArgX || kind == NodeKind::ArgY || IsCanonical(*t)) {
      RootId = *t;
      PlusZero = true;
    }
  }
  return true;
}

std::uint16_t ExpressionTree::Intern(Node node) {
  node.NeverNegativeZero = NeverNegativeZero(node);
  node.Canonical = IsCanonical(node);
  node.SignClear = IsSignClear(node);
  // ABS(X) * 2 gains here: the product rule alone cannot exclude -0, but two clear signs can.
  node.NeverNegativeZero = node.NeverNegativeZero || node.SignClear;
  // The three derived facts are not compared, since they follow from the fields that are.
  for (std::size_t i = 0; i < Count; ++i) {
    const Node& n = Nodes[i];
    if (n.Kind == node.Kind && n.Op == node.Op && n.Left == node.Left && n.Right == node.Right &&
        n.Exponent == node.Exponent && SameBits(n.Value, node.Value))
      return static_cast<std::uint16_t>(i);
  }
  if (Count == kCapacity) {
    Overflow = true;
    return 0;
  }
  Nodes[Count] = node;
  return static_cast<std::uint16_t>(Count++);
}

std::uint16_t ExpressionTree::MakeConstant(Real value) {
  Node node{};
  node.Kind = NodeKind::Constant;
  node.Value = value;
  return Intern(node);
}

std::uint16_t ExpressionTree::Zero() { return MakeConstant(0.0L); }

std::uint16_t ExpressionTree::MakeLeaf(NodeKind kind) {
  Node node{};
  node.Kind = kind;
  return Intern(node);
}

std::uint16_t ExpressionTree::MakeUnary(std::uint8_t op, std::uint16_t a) {
  if (IsConstant(a)) return MakeConstant(evaluation::Function(op, Nodes[a].Value));
  Node node{};
  node.Kind = NodeKind::Unary;
  node.Op = op;
  node.Left = a;
  return Intern(node);
}

bool ExpressionTree::IsPositiveZeroConstant(std::uint16_t id) const {
  return IsConstant(id) && SameBits(Nodes[id].Value, 0.0L);
}

std::optional<std::uint16_t> ExpressionTree::PlusZeroOperand(std::uint16_t id) const {
  const Node& n = Nodes[id];
  if (n.Kind == NodeKind::Binary && n.Op == OpAdd && IsPositiveZeroConstant(n.Right)) return n.Left;
  return std::nullopt;
}

std::uint16_t ExpressionTree::MakeBinary(std::uint8_t op, std::uint16_t a, std::uint16_t b) {
  const bool constantA = IsConstant(a);
  const bool constantB = IsConstant(b);
  const Real va = Nodes[a].Value;
  const Real vb = Nodes[b].Value;
  if (constantA && constantB) return MakeConstant(evaluation::Binary(op, va, vb));
  // A NaN stays a NaN through every operation; a division by an infinity is
  // a trapped fault whatever the dividend.
  if ((constantA && std::isnan(va)) || (constantB && std::isnan(vb))) return MakeConstant(evaluation::kNoValue);
  if (op == OpDiv && constantB && !std::isfinite(vb)) return MakeConstant(evaluation::kNoValue);

  if (op == OpSub) {
    // X - 3 becomes X + (-3). X - 0 becomes X + (-0), which leaves a -0 as it is, where X + 0
    // would not.
    if (constantB) return MakeBinary(OpAdd, a, MakeConstant(-vb));
    // The sign moves into the constant, so Y - X * 2 becomes Y + X * (-2) and can match a fused
    // sum.
    const Node nb = Nodes[b];
    if (nb.Kind == NodeKind::Binary && (nb.Op == OpMul || nb.Op == OpDiv) && IsConstant(nb.Right))
      return MakeBinary(OpAdd, a, MakeBinary(nb.Op, nb.Left, MakeConstant(-Nodes[nb.Right].Value)));
    if (nb.Kind == NodeKind::Binary && nb.Op == OpDiv && IsConstant(nb.Left))
      return MakeBinary(OpAdd, a, MakeBinary(OpDiv, MakeConstant(-Nodes[nb.Left].Value), nb.Right));
  }
  // constantA, constantB, va and vb keep describing the order before the swap. Below, they are
  // read for OpPow only.
  if ((op == OpAdd || op == OpMul) && constantA) std::swap(a, b);
  if (op == OpPow && constantB && evaluation::IsSquaringExponent(vb)) {
    Node node{};
    node.Kind = NodeKind::WholePower;
    node.Left = a;
    node.Exponent = static_cast<std::uint16_t>(vb);
    return Intern(node);
  }
  if (op == OpAdd && IsPositiveZeroConstant(b)) {
    if (PlusZeroOperand(a)) return a;  // 0 + t is never -0: (0 + t) + 0 is 0 + t
    if (IsCanonical(a) && NeverNegativeZero(a)) return a;
  }
  if (op == OpAdd || op == OpSub) {
    // Moves the 0 + outwards, where it often vanishes: (X + 0) + 1 becomes (X + 1) + 0, then X +
    // 1, which is never -0.
    if (const auto t = PlusZeroOperand(a)) return MakeBinary(OpAdd, MakeBinary(op, *t, b), Zero());
    // Not valid for a difference: with X and Y both -0, X - (0 + Y) is -0, but (X - Y) + 0 is +0.
    if (const auto t = PlusZeroOperand(b); t && op == OpAdd)
      return MakeBinary(OpAdd, MakeBinary(OpAdd, a, *t), Zero());
  }
  Node node{};
  node.Kind = NodeKind::Binary;
  node.Op = op;
  node.Left = a;
  node.Right = b;
  return Intern(node);
}

// True only when proven; false merely keeps an addition of 0.
bool ExpressionTree::NeverNegativeZero(const Node& n) const {
  switch (n.Kind) {
    case NodeKind::Constant: return !(n.Value == 0 && std::signbit(n.Value));
    case NodeKind::ArgX:
    case NodeKind::ArgY: return false;
    case NodeKind::WholePower: return n.Exponent % 2 == 0;  // a product of squares, or the rule's 0
    case NodeKind::Binary:
      // A sum is -0 only when both terms are; a square never is.
      if (n.Op == OpAdd) return NeverNegativeZero(n.Left) || NeverNegativeZero(n.Right);
      // Factors that are never -0 are not enough: -1 * 0 is -0. Equal node numbers mean a square.
      if (n.Op == OpMul) return n.Left == n.Right;
      return false;
    case NodeKind::Unary:
      switch (n.Op) {
        case OpAbs:
        case OpExp:
        case OpLn:  // ln 1 is +0, and no other argument gives 0
        case OpLg: return true;
        // The square root of -0 is -0.
        case OpSqrt: return NeverNegativeZero(n.Left);
        default: return false;
      }
  }
  return false;
}

// Stronger than never being -0: negative values are excluded too, though a NaN may have either
// sign. LN is therefore missing here, as ln 0.5 is about -0.69.
bool ExpressionTree::IsSignClear(const Node& n) const {
  switch (n.Kind) {
    case NodeKind::Constant: return !std::signbit(n.Value) || std::isnan(n.Value);
    case NodeKind::ArgX:
    case NodeKind::ArgY: return false;
    case NodeKind::WholePower: return n.Exponent % 2 == 0 || Nodes[n.Left].SignClear;
    case NodeKind::Binary: {
      const bool both = Nodes[n.Left].SignClear && Nodes[n.Right].SignClear;
      switch (n.Op) {
        case OpAdd:
        case OpDiv: return both;
        case OpMul: return both || n.Left == n.Right;
        case OpPow: return Nodes[n.Left].SignClear;  // 0, 1, or powers of a base >= +0
        default: return false;
      }
    }
    case NodeKind::Unary:
      switch (n.Op) {
        case OpAbs:
        case OpExp: return true;
        case OpSqrt:
        case OpInt: return Nodes[n.Left].SignClear;
        default: return false;
      }
  }
  return false;
}

bool ExpressionTree::IsCanonical(const Node& n) const {
  switch (n.Kind) {
    case NodeKind::Constant: return IsCanonicalEncoding(n.Value);
    // The caller's arrays may hold any bit pattern.
    case NodeKind::ArgX:
    case NodeKind::ArgY: return false;
    case NodeKind::Unary:
      // ABS clears the sign bit and INT may hand its argument back: both
      // pass an encoding through unchanged.
      if (n.Op == OpAbs || n.Op == OpInt) return IsCanonical(n.Left);
      // An x87 arithmetic result is always canonical, whatever the operands were.
      return true;
    default: return true;
  }
}

}  // namespace velk::batch
