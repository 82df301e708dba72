#include "formula/batch_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "formula/elementary.h"
#include "formula/evaluation_rules.h"

namespace velk::batch {

namespace {

using evaluation::kNoValue;

// A shape is a type built from these. Each names the node it matches and how
// the kernel computes its value at one point from the inputs v[], the
// constants c[] and the integers n[] of the binding. The same In<K> twice in
// a shape must be the same node (one input read once per point); two In
// slots may also both be one node.
template <int K>
struct In {};
template <int K>
struct Const {};
template <std::uint8_t Op, class A, class B>
struct Bin {};
template <class A>
struct Square {};  // a WholePower node with exponent 2
template <class A, int K>
struct Whole {};  // any WholePower node, the exponent in n[K]
template <class A, int K>
struct Fn {};  // any function node, its code in n[K]

template <class P>
struct Pattern;

constexpr bool IsCommutative(std::uint8_t op) { return op == OpAdd || op == OpMul; }

template <int K>
struct Pattern<In<K>> {
  static constexpr int kInputs = K + 1;
  static constexpr int kConstants = 0;
  static constexpr int kIntegers = 0;
  static bool Match(const ExpressionTree& tree, std::uint16_t id, Binding& b) {
    // A constant is never an input: it has shapes of its own.
    if (tree[id].Kind == NodeKind::Constant) return false;
    if (b.Inputs[K] == Binding::kUnbound) {
      b.Inputs[K] = id;
      return true;
    }
    return b.Inputs[K] == id;
  }
  [[gnu::always_inline]] static Real At(const Real* v, const Real*, const std::uint16_t*) { return v[K]; }
};

template <int K>
struct Pattern<Const<K>> {
  static constexpr int kInputs = 0;
  static constexpr int kConstants = K + 1;
  static constexpr int kIntegers = 0;
  static bool Match(const ExpressionTree& tree, std::uint16_t id, Binding& b) {
    if (tree[id].Kind != NodeKind::Constant) return false;
    b.Constants[K] = tree[id].Value;
    return true;
  }
  [[gnu::always_inline]] static Real At(const Real*, const Real* c, const std::uint16_t*) { return c[K]; }
};

template <std::uint8_t Op, class A, class B>
struct Pattern<Bin<Op, A, B>> {
  static constexpr int kInputs = std::max(Pattern<A>::kInputs, Pattern<B>::kInputs);
  static constexpr int kConstants = std::max(Pattern<A>::kConstants, Pattern<B>::kConstants);
  static constexpr int kIntegers = std::max(Pattern<A>::kIntegers, Pattern<B>::kIntegers);
  static bool Match(const ExpressionTree& tree, std::uint16_t id, Binding& b) {
    const Node& n = tree[id];
    if (n.Kind != NodeKind::Binary || n.Op != Op) return false;
    // Only the inputs need restoring after a failed try: every constant and
    // integer slot of a shape is written again by the match that succeeds.
    const auto saved = b.Inputs;
    if (Pattern<A>::Match(tree, n.Left, b) && Pattern<B>::Match(tree, n.Right, b)) return true;
    b.Inputs = saved;
    // a + b and b + a, a * b and b * a are the same bits (a NaN aside, which
    // is undefined whatever its payload).
    if (IsCommutative(Op) && Pattern<A>::Match(tree, n.Right, b) && Pattern<B>::Match(tree, n.Left, b)) return true;
    b.Inputs = saved;
    return false;
  }
  [[gnu::always_inline]] static Real At(const Real* v, const Real* c, const std::uint16_t* k) {
    const Real a = Pattern<A>::At(v, c, k);
    const Real b = Pattern<B>::At(v, c, k);
    if constexpr (Op == OpAdd) return a + b;
    if constexpr (Op == OpSub) return a - b;
    if constexpr (Op == OpMul) return a * b;
    if constexpr (Op == OpDiv) return evaluation::Quotient(a, b);
    if constexpr (Op == OpPow) return evaluation::Power(a, b);
  }
};

template <class A>
struct Pattern<Square<A>> {
  static constexpr int kInputs = Pattern<A>::kInputs;
  static constexpr int kConstants = Pattern<A>::kConstants;
  static constexpr int kIntegers = Pattern<A>::kIntegers;
  static bool Match(const ExpressionTree& tree, std::uint16_t id, Binding& b) {
    const Node& n = tree[id];
    return n.Kind == NodeKind::WholePower && n.Exponent == 2 && Pattern<A>::Match(tree, n.Left, b);
  }
  // WholePower(a, 2) is 1 * (a * a), undefined when (a * a)^2 overflows. For
  // a 0 it is the rule's 0, which a * a gives too, and for an infinity or
  // NaN a NaN, which the overflow test gives too; 1 * s is s for a product s.
  [[gnu::always_inline]] static Real At(const Real* v, const Real* c, const std::uint16_t* k) {
    const Real a = Pattern<A>::At(v, c, k);
    const Real s = a * a;
    return std::isfinite(s * s) ? s : kNoValue;
  }
};

template <class A, int K>
struct Pattern<Whole<A, K>> {
  static constexpr int kInputs = Pattern<A>::kInputs;
  static constexpr int kConstants = Pattern<A>::kConstants;
  static constexpr int kIntegers = std::max(Pattern<A>::kIntegers, K + 1);
  static bool Match(const ExpressionTree& tree, std::uint16_t id, Binding& b) {
    const Node& n = tree[id];
    if (n.Kind != NodeKind::WholePower || !Pattern<A>::Match(tree, n.Left, b)) return false;
    b.Integers[K] = n.Exponent;
    return true;
  }
  [[gnu::always_inline]] static Real At(const Real* v, const Real* c, const std::uint16_t* k) {
    return evaluation::WholePower(Pattern<A>::At(v, c, k), k[K]);
  }
};

template <class A, int K>
struct Pattern<Fn<A, K>> {
  static constexpr int kInputs = Pattern<A>::kInputs;
  static constexpr int kConstants = Pattern<A>::kConstants;
  static constexpr int kIntegers = std::max(Pattern<A>::kIntegers, K + 1);
  static bool Match(const ExpressionTree& tree, std::uint16_t id, Binding& b) {
    const Node& n = tree[id];
    if (n.Kind != NodeKind::Unary || !Pattern<A>::Match(tree, n.Left, b)) return false;
    b.Integers[K] = n.Op;
    return true;
  }
  // The function's cost dwarfs the choice among them.
  [[gnu::always_inline]] static Real At(const Real* v, const Real* c, const std::uint16_t* k) {
    return evaluation::Function(static_cast<std::uint8_t>(k[K]), Pattern<A>::At(v, c, k));
  }
};

// True for shapes with a function node: those compute their functions a
// block at a time (EvaluateElementary runs four arguments at once), the
// other nodes point by point around them.
template <class P>
struct HasFunction : std::false_type {};
template <class A, int K>
struct HasFunction<Fn<A, K>> : std::true_type {};
template <std::uint8_t Op, class A, class B>
struct HasFunction<Bin<Op, A, B>> : std::bool_constant<HasFunction<A>::value || HasFunction<B>::value> {};

// The elementary function of a function code, if it has one.
bool ElementaryOf(std::uint8_t op, ElementaryFunction& f) {
  switch (op) {
    case OpSin: f = ElementaryFunction::Sin; return true;
    case OpCos: f = ElementaryFunction::Cos; return true;
    case OpTg: f = ElementaryFunction::Tan; return true;
    case OpCtg: f = ElementaryFunction::Cot; return true;
    case OpAsin: f = ElementaryFunction::Asin; return true;
    case OpAcos: f = ElementaryFunction::Acos; return true;
    case OpAtg: f = ElementaryFunction::Atan; return true;
    case OpActg: f = ElementaryFunction::Acot; return true;
    case OpExp: f = ElementaryFunction::Exp; return true;
    case OpLg: f = ElementaryFunction::Lg; return true;
    case OpLn: f = ElementaryFunction::Ln; return true;
    default: return false;
  }
}

// out[i] = evaluation::Function(op, in[i]) for i < count <= kBlockSize; out
// may be in.
void FunctionBlock(std::uint8_t op, const Real* in, Real* out, std::size_t count) {
  ElementaryFunction f;
  if (!ElementaryOf(op, f)) {
    // One loop for each, the choice made once.
    switch (op) {
      case OpAbs:
        for (std::size_t i = 0; i < count; ++i) out[i] = evaluation::Function(OpAbs, in[i]);
        return;
      case OpSqrt:
        for (std::size_t i = 0; i < count; ++i) out[i] = evaluation::Function(OpSqrt, in[i]);
        return;
      case OpInt:
        for (std::size_t i = 0; i < count; ++i) out[i] = evaluation::Function(OpInt, in[i]);
        return;
      default:
        for (std::size_t i = 0; i < count; ++i) out[i] = evaluation::Function(op, in[i]);
        return;
    }
  }
  // ATG, ACTG and EXP of an infinity would be finite; the rules make them
  // NaN.
  const bool guarded = op == OpAtg || op == OpActg || op == OpExp;
  std::uint64_t notFinite = 0;
  static_assert(kBlockSize <= 64);
  if (guarded)
    for (std::size_t i = 0; i < count; ++i) notFinite |= std::uint64_t{!std::isfinite(in[i])} << i;
  EvaluateElementary(f, in, out, count);
  for (std::size_t i = 0; notFinite != 0; ++i, notFinite >>= 1)
    if ((notFinite & 1) != 0) out[i] = kNoValue;
}

template <class P>
void RunPointByPoint(const KernelArgs& args, Real* out);

// Shapes with functions, a node at a time over the block, in the order in
// which Pattern<P>::At computes them.
template <class P>
struct BlockShape {
  static void Run(const KernelArgs& args, Real* out) { RunPointByPoint<P>(args, out); }
};

template <class A, int K>
struct BlockShape<Fn<A, K>> {
  static void Run(const KernelArgs& args, Real* out) {
    BlockShape<A>::Run(args, out);
    FunctionBlock(static_cast<std::uint8_t>(args.Integers[K]), out, out, args.Count);
  }
};

// A function of an input reads the input itself.
template <int I, int K>
struct BlockShape<Fn<In<I>, K>> {
  static void Run(const KernelArgs& args, Real* out) {
    FunctionBlock(static_cast<std::uint8_t>(args.Integers[K]), args.In[I], out, args.Count);
  }
};

template <std::uint8_t Op, class A, class B>
struct BlockShape<Bin<Op, A, B>> {
  static void Run(const KernelArgs& args, Real* out) {
    if constexpr (!HasFunction<Bin<Op, A, B>>::value) {
      RunPointByPoint<Bin<Op, A, B>>(args, out);
    } else {
      alignas(64) Real left[kBlockSize];
      alignas(64) Real right[kBlockSize];
      BlockShape<A>::Run(args, left);
      BlockShape<B>::Run(args, right);
      for (std::size_t i = 0; i < args.Count; ++i) {
        const Real a = left[i];
        const Real b = right[i];
        if constexpr (Op == OpAdd) out[i] = a + b;
        if constexpr (Op == OpSub) out[i] = a - b;
        if constexpr (Op == OpMul) out[i] = a * b;
        if constexpr (Op == OpDiv) out[i] = evaluation::Quotient(a, b);
        if constexpr (Op == OpPow) out[i] = evaluation::Power(a, b);
      }
    }
  }
};

// One loop over the points: the inputs of a point are read first, so the
// result may overwrite one of them in place.
template <class P>
void Run(const KernelArgs& args) {
  if constexpr (HasFunction<P>::value) {
    BlockShape<P>::Run(args, args.Out);
  } else {
    RunPointByPoint<P>(args, args.Out);
  }
}

template <class P>
void RunPointByPoint(const KernelArgs& args, Real* const out) {
  constexpr int kInputs = Pattern<P>::kInputs;
  constexpr int kConstants = Pattern<P>::kConstants;
  static_assert(kInputs <= static_cast<int>(kMaxInputs) && kConstants <= static_cast<int>(kMaxConstants));
  static_assert(Pattern<P>::kIntegers <= static_cast<int>(kMaxIntegers));
  Real c[kConstants > 0 ? kConstants : 1];
  for (int k = 0; k < kConstants; ++k) c[k] = args.Constants[k];
  const Real* in[kInputs > 0 ? kInputs : 1];
  for (int k = 0; k < kInputs; ++k) in[k] = args.In[k];
  const std::uint16_t* const integers = args.Integers;
  for (std::size_t i = 0; i < args.Count; ++i) {
    Real v[kInputs > 0 ? kInputs : 1];
    for (int k = 0; k < kInputs; ++k) v[k] = in[k][i];
    out[i] = Pattern<P>::At(v, c, integers);
  }
}

template <class P>
bool MatchShape(const ExpressionTree& tree, std::uint16_t id, Binding& b) {
  b.Inputs.fill(Binding::kUnbound);
  if (!Pattern<P>::Match(tree, id, b)) return false;
  b.InputCount = Pattern<P>::kInputs;
  b.ConstantCount = Pattern<P>::kConstants;
  b.IntegerCount = Pattern<P>::kIntegers;
  return true;
}

struct Entry {
  bool (*Match)(const ExpressionTree&, std::uint16_t, Binding&);
  Kernel Run;
};

template <class P>
constexpr Entry Shape() {
  return {&MatchShape<P>, &Run<P>};
}

using X0 = In<0>;
using X1 = In<1>;
using X2 = In<2>;
using C0 = Const<0>;
using C1 = Const<1>;
using C2 = Const<2>;
template <class A, class B>
using Add = Bin<OpAdd, A, B>;
template <class A, class B>
using Mul = Bin<OpMul, A, B>;

// Fused shapes, largest first; after the tree's rewrites X - a reads as
// X + (-a), and the constants of + and * stand on the right. Then one shape
// for every single operation and function, so that every node has one.
constexpr Entry kCatalogue[] = {
    // Polynomials in one variable: products of linear factors, quadratics.
    Shape<Mul<Mul<Add<X0, C0>, Add<X0, C1>>, Add<X0, C2>>>(),
    Shape<Add<Add<Mul<Square<X0>, C0>, Mul<X0, C1>>, C2>>(),
    Shape<Add<Add<Square<X0>, Mul<X0, C0>>, C1>>(),
    Shape<Add<Add<Mul<Mul<X0, X0>, C0>, Mul<X0, C1>>, C2>>(),
    Shape<Add<Add<Mul<X0, X0>, Mul<X0, C0>>, C1>>(),
    Shape<Mul<Add<X0, C0>, Add<X0, C1>>>(),
    // Circles, ellipses and their relatives in two variables.
    Shape<Add<Add<Square<Add<X0, C0>>, Square<Add<X1, C1>>>, C2>>(),
    Shape<Add<Add<Mul<Square<X0>, C0>, Mul<Square<X1>, C1>>, C2>>(),
    Shape<Add<Add<Square<X0>, Square<X1>>, C0>>(),
    Shape<Add<Add<Mul<X0, X0>, Mul<X1, X1>>, C0>>(),
    Shape<Add<Square<Add<X0, C0>>, Square<Add<X1, C1>>>>(),
    Shape<Add<Square<X0>, Square<X1>>>(),
    Shape<Add<Mul<X0, X0>, Mul<X1, X1>>>(),
    // Linear combinations and scaled values.
    Shape<Add<Mul<X0, C0>, Mul<X1, C1>>>(),
    Shape<Add<Add<Mul<X0, C0>, Mul<X1, C1>>, C2>>(),
    Shape<Add<Mul<X0, C0>, C1>>(),
    Shape<Mul<Add<X0, C0>, C1>>(),
    Shape<Add<Mul<X0, X1>, C0>>(),
    Shape<Add<Mul<X0, C0>, X1>>(),
    Shape<Add<Mul<X0, X1>, X2>>(),
    Shape<Mul<X0, Square<X1>>>(),
    Shape<Add<Square<X0>, C0>>(),
    Shape<Add<Mul<X0, X0>, C0>>(),
    Shape<Bin<OpDiv, X0, Add<X1, C0>>>(),
    Shape<Bin<OpDiv, C0, Add<X0, C1>>>(),
    // Functions of a simple argument, and of each other.
    Shape<Fn<Fn<X0, 0>, 1>>(),
    Shape<Fn<Add<X0, C0>, 0>>(),
    Shape<Fn<Mul<X0, C0>, 0>>(),
    Shape<Fn<Bin<OpSub, C0, X0>, 0>>(),
    Shape<Fn<Square<X0>, 0>>(),
    Shape<Mul<Fn<X0, 0>, X1>>(),
    Shape<Add<Fn<X0, 0>, C0>>(),
    // Single operations.
    Shape<Mul<X0, X0>>(),
    Shape<Square<X0>>(),
    Shape<Whole<X0, 0>>(),
    Shape<Fn<X0, 0>>(),
    Shape<Add<X0, C0>>(),
    Shape<Mul<X0, C0>>(),
    Shape<Bin<OpDiv, X0, C0>>(),
    Shape<Bin<OpDiv, C0, X0>>(),
    Shape<Bin<OpSub, C0, X0>>(),
    Shape<Bin<OpPow, X0, C0>>(),
    Shape<Bin<OpPow, C0, X0>>(),
    Shape<Add<X0, X1>>(),
    Shape<Bin<OpSub, X0, X1>>(),
    Shape<Mul<X0, X1>>(),
    Shape<Bin<OpDiv, X0, X1>>(),
    Shape<Bin<OpPow, X0, X1>>(),
};

struct RealBits {
  std::uint64_t Significand;
  std::uint16_t SignExponent;
};

RealBits ReadBits(const Real* p) {
  RealBits b;
  std::memcpy(&b.Significand, p, sizeof b.Significand);
  std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(p) + 8, sizeof b.SignExponent);
  return b;
}

constexpr std::uint16_t kExponentMask = 0x7fff;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// ResultLimit's exponent field and significand.
struct LimitBits {
  std::uint16_t Exponent;
  std::uint64_t Significand;
};

LimitBits Limit() {
  static const LimitBits bits = [] {
    const Real limit = ResultLimit;
    const RealBits b = ReadBits(&limit);
    return LimitBits{static_cast<std::uint16_t>(b.SignExponent & kExponentMask), b.Significand};
  }();
  return bits;
}

// |v| < ResultLimit exactly as the x87 comparison decides it, for every
// encoding: those without the integer bit but a nonzero exponent (and the
// pseudo-infinities and pseudo-NaNs) are invalid operands and compare false;
// zeros, denormals and pseudo-denormals are tiny.
[[gnu::always_inline]] inline bool IsBelowLimit(const RealBits& b, const LimitBits& limit) {
  const std::uint16_t e = b.SignExponent & kExponentMask;
  if (e == 0) return true;
  if ((b.Significand & kIntegerBit) == 0) return false;
  return e < limit.Exponent || (e == limit.Exponent && b.Significand < limit.Significand);
}

}  // namespace

Kernel FindKernel(const ExpressionTree& tree, std::uint16_t id, Binding& binding) {
  for (const Entry& e : kCatalogue)
    if (e.Match(tree, id, binding)) return e.Run;
  return nullptr;
}

void FinishResults(Real* out, std::size_t count, bool plusZero) {
  const LimitBits limit = Limit();
  for (std::size_t i = 0; i < count; ++i) {
    const RealBits b = ReadBits(out + i);
    if (!IsBelowLimit(b, limit)) {
      out[i] = UndefinedValue;
    } else if (plusZero && b.SignExponent == kSignBit && b.Significand == 0) {
      out[i] = 0;
    }
  }
}

void FinishResults(Real* out, std::size_t count, bool plusZero, std::int8_t* classes) {
  const LimitBits limit = Limit();
  for (std::size_t i = 0; i < count; ++i) {
    const RealBits b = ReadBits(out + i);
    if (!IsBelowLimit(b, limit)) [[unlikely]] {
      out[i] = UndefinedValue;
      classes[i] = 2;
      continue;
    }
    // Below the limit every encoding compares as the number it stands
    // for: zeros are 0, denormals and pseudo-denormals are signed like
    // normal numbers. By arithmetic (-1 | 1 is -1): the signs change along
    // a row where the curve is, and a branch on them is mispredicted there.
    const bool zero = (b.SignExponent & kExponentMask) == 0 && b.Significand == 0;
    const bool negative = (b.SignExponent & kSignBit) != 0;
    classes[i] = static_cast<std::int8_t>(zero ? 0 : 1 | -static_cast<int>(negative));
    if (plusZero && zero && negative) out[i] = 0;
  }
}

void CopyArgument(const Real* x, Real* out, std::size_t count, bool plusZero) {
  const LimitBits limit = Limit();
  for (std::size_t i = 0; i < count; ++i) {
    const RealBits b = ReadBits(x + i);
    const unsigned e = b.SignExponent & kExponentMask;
    // A normal number below the limit: 0 + x is x, and it is defined. The
    // whole 16-byte object is copied (the padding with it), which is one
    // move instead of the x87 load and store of the value.
    if (e - 1 < limit.Exponent - 1u && (b.Significand & kIntegerBit) != 0) [[likely]] {
      std::memcpy(out + i, x + i, sizeof(Real));
      continue;
    }
    const Real v = x[i];
    out[i] = evaluation::Result(plusZero ? 0.0L + v : v);
  }
}

}  // namespace velk::batch

namespace velk {

void SignClasses(std::span<const Real> values, std::span<std::int8_t> classes) {
  using batch::kExponentMask;
  using batch::kIntegerBit;
  const batch::LimitBits limit = batch::Limit();
  // The magnitude of a normal number as one integer (exponent above the
  // significand), so that the limit is one comparison.
  using Magnitude = unsigned __int128;
  const Magnitude limitMagnitude = (static_cast<Magnitude>(limit.Exponent) << 64) | limit.Significand;
  const std::size_t n = std::min(values.size(), classes.size());
  for (std::size_t i = 0; i < n; ++i) {
    const batch::RealBits b = batch::ReadBits(values.data() + i);
    const unsigned e = b.SignExponent & kExponentMask;
    const bool negative = (b.SignExponent & batch::kSignBit) != 0;
    const bool integerBit = (b.Significand & kIntegerBit) != 0;
    // Nearly every value is a normal number: one predictable branch, and
    // its class by arithmetic (-1 | anything is -1), since the signs along
    // a row change where the curve is and a branch on them is mispredicted
    // there.
    if ((e - 1u < kExponentMask - 1u) & integerBit) [[likely]] {
      const bool atLimit = ((static_cast<Magnitude>(e) << 64) | b.Significand) >= limitMagnitude;
      classes[i] = static_cast<std::int8_t>((1 + static_cast<int>(atLimit)) | -static_cast<int>(negative));
      continue;
    }
    // Unordered (compares false both ways): NaNs, and the encodings without
    // the integer bit that are no zero or denormal.
    const bool unordered = (e != 0 && !integerBit) || (e == kExponentMask && b.Significand != kIntegerBit);
    const bool zero = e == 0 && b.Significand == 0;
    const bool atLimit = e > limit.Exponent || (e == limit.Exponent && b.Significand >= limit.Significand);
    const int sign = negative ? -1 : atLimit ? 2 : 1;
    classes[i] = static_cast<std::int8_t>(unordered || zero ? 0 : sign);
  }
}

}  // namespace velk
