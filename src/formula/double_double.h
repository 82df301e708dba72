#pragma once
// Arithmetic on unevaluated sums of two doubles, written once for any lane
// type: a plain double, or a vector of doubles whose operations act on each
// element alike. Every operation is a fixed sequence of IEEE double
// operations and fused multiply-adds, so a vector lane gives the same bits as
// the plain double path.
//
// A lane type L provides:
//   V, U         the double and the 64-bit unsigned integer of a lane
//   Fma(a, b, c) a * b + c rounded once
//   Select(m, a, b)                      a where the comparison m holds
//   Bits(v), FromBits(u)                 reinterpretation
//   Xor(v, u)                            FromBits(Bits(v) ^ u)
//   Gather(table, index)                 table[index] per lane
//   Broadcast(d), BroadcastU(u)          the same value in every lane

#include <cstdint>

namespace velk::elementary {

template <class L>
struct Pair {
  typename L::V Hi;
  typename L::V Lo;
};

// a + b exactly as s + e.
template <class L>
[[gnu::always_inline]] inline Pair<L> TwoSum(typename L::V a, typename L::V b) {
  using V = typename L::V;
  const V s = a + b;
  const V bb = s - a;
  const V e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// a + b exactly, when |a| >= |b| or a = 0.
template <class L>
[[gnu::always_inline]] inline Pair<L> FastTwoSum(typename L::V a, typename L::V b) {
  using V = typename L::V;
  const V s = a + b;
  const V e = b - (s - a);
  return {s, e};
}

// a * b exactly as p + e.
template <class L>
[[gnu::always_inline]] inline Pair<L> TwoProduct(typename L::V a, typename L::V b) {
  const typename L::V p = a * b;
  return {p, L::Fma(a, b, -p)};
}

// (a.Hi + a.Lo) * (b.Hi + b.Lo) to about 2^-104 relative, renormalized.
// Unnormalized, the pair has the same sum but its low part may hold more
// than an ulp of the high one: enough for a result that is only rounded
// (the rounding of hi + lo sees the same exact sum), and shorter.
template <class L, bool Normalized = true>
[[gnu::always_inline]] inline Pair<L> Multiply(Pair<L> a, Pair<L> b) {
  Pair<L> p = TwoProduct<L>(a.Hi, b.Hi);
  p.Lo = p.Lo + (a.Hi * b.Lo + a.Lo * b.Hi);
  if constexpr (!Normalized) return p;
  return FastTwoSum<L>(p.Hi, p.Lo);
}

// (a.Hi + a.Lo) / (b.Hi + b.Lo) to about 2^-104 relative; the remainder of
// the first quotient is exact by the fused multiply-add. Normalized as for
// Multiply.
template <class L, bool Normalized = true>
[[gnu::always_inline]] inline Pair<L> Divide(Pair<L> a, Pair<L> b) {
  using V = typename L::V;
  const V q = a.Hi / b.Hi;
  const V remainder = (L::Fma(-q, b.Hi, a.Hi) + a.Lo) - q * b.Lo;
  if constexpr (!Normalized) return {q, remainder / b.Hi};
  return FastTwoSum<L>(q, remainder / b.Hi);
}

// The nearest integer to v (|v| < 2^51) as a double, and its low bits as an
// integer in two's complement: adding 1.5 * 2^52 leaves no bits below the
// units.
inline constexpr double kRoundShift = 0x1.8p52;
inline constexpr std::uint64_t kRoundShiftBits = 0x4338000000000000;

template <class L>
[[gnu::always_inline]] inline typename L::V RoundToInteger(typename L::V v) {
  return (v + L::Broadcast(kRoundShift)) - L::Broadcast(kRoundShift);
}

template <class L>
[[gnu::always_inline]] inline typename L::U IntegerBits(typename L::V v) {
  return L::Bits(v + L::Broadcast(kRoundShift)) - L::BroadcastU(kRoundShiftBits);
}

// 2^k as a double for an integer -1022 <= k <= 1023 in two's complement.
template <class L>
[[gnu::always_inline]] inline typename L::V PowerOfTwo(typename L::U k) {
  return L::FromBits((k + L::BroadcastU(1023)) << 52);
}

}  // namespace velk::elementary
