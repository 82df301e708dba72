#pragma once
// The elementary functions on 80-bit values, over the cores of
// elementary_core.h: which arguments a core takes, how they are split into
// doubles, the special arguments, the single call and the block of calls.
// Everything here is a template on the lane types, because this header is
// compiled twice, for processors with and without AVX2 and FMA
// (elementary.cpp, elementary_avx2.cpp): S is a one-double lane, W the
// lane of the block loop (S itself, or four doubles). The special
// arguments are the single call's in both, so the block gives the single
// call's bits.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "formula/elementary.h"
#include "formula/elementary_core.h"
#include "formula/elementary_dispatch.h"

namespace velk::elementary {

inline constexpr Real kRealHalfPi = std::numbers::pi_v<Real> / 2;
inline constexpr Real kRealPi = std::numbers::pi_v<Real>;
inline constexpr Real kRealNaN = std::numeric_limits<Real>::quiet_NaN();
inline constexpr double kNaNDouble = std::numeric_limits<double>::quiet_NaN();
// Below these the functions are their first term to far below an ulp
// (sin x = x - x^3/6 with x^2/6 < 2^-67).
inline constexpr Real kTinyArgument = 0x1p-33L;
inline constexpr Real kTinyComplementArgument = 0x1p-900L;
inline constexpr Real kSinCosLimit = 0x1p30L;
inline constexpr Real kAtanLimit = 0x1p900L;
// e^x with |x| below this is 2^k times a pair of doubles with |k| <= 996,
// scaled in double; beyond, the scaling is done on the 80-bit value.
inline constexpr Real kExpDoubleLimit = 690;
inline constexpr Real kExpClamp = 11500;  // e^x is infinite or 0 beyond
inline constexpr double kPowerExponentLimit = 0x1p1000;

// The sum of the pair rounded once to 80 bits.
template <class S>
[[gnu::always_inline]] inline Real Rounded(double hi, double lo) {
  return static_cast<Real>(hi) + static_cast<Real>(lo);
}

// x as hi + lo exactly (x has 64 significant bits, hi the first 53).
template <class S>
[[gnu::always_inline]] inline void SplitReal(Real x, double& hi, double& lo) {
  hi = static_cast<double>(x);
  lo = static_cast<double>(x - static_cast<Real>(hi));
}

// x itself through one x87 operation: a pseudo-denormal (a stored encoding
// that no operation produces) comes out in its canonical form, as it would
// from any computation, and -0 stays -0.
template <class S>
[[gnu::always_inline]] inline Real Canonical(Real x) {
  Real one = 1;
  asm("" : "+m"(one));  // not folded away
  return x * one;
}

// The 80-bit encoding of a value as integers: the 64-bit significand (its
// integer bit on top) and the sign with the 15-bit biased exponent. Reading
// them costs far less than the x87 operations that compare and split a
// value, which must first load it and then pass every double through memory.
struct RealEncoding {
  std::uint64_t Significand;
  std::uint32_t SignExponent;
};

using AliasingHalfword [[gnu::may_alias]] = std::uint16_t;

template <class S>
[[gnu::always_inline]] inline RealEncoding EncodingOf(const Real& x) {
  RealEncoding e;
  std::memcpy(&e.Significand, &x, sizeof e.Significand);
  // Exactly the two bytes, by an instruction of its own: the caller has
  // usually just written x with one 10-byte store, and the compiler would
  // load four bytes, reaching past that store, which then cannot hand its
  // bytes to the load and makes it wait until the store reaches the cache.
  asm("movzwl %1, %0"
      : "=r"(e.SignExponent)
      : "m"(*reinterpret_cast<const AliasingHalfword*>(reinterpret_cast<const unsigned char*>(&x) + 8)));
  return e;
}

inline constexpr std::uint32_t kExponentBias = 16383;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// The magnitude of a valid encoding as one integer that orders magnitudes:
// the biased exponent above the significand.
using MagnitudeKey = unsigned __int128;

[[gnu::always_inline]] inline MagnitudeKey KeyOf(RealEncoding e) {
  return (static_cast<MagnitudeKey>(e.SignExponent & 0x7fff) << 64) | e.Significand;
}

// The key of a positive normal constant, at compile time.
constexpr MagnitudeKey KeyOf(Real v) {
  std::int32_t exponent = 0;
  while (v >= 2) {
    v /= 2;
    ++exponent;
  }
  while (v < 1) {
    v *= 2;
    --exponent;
  }
  const auto significand = static_cast<std::uint64_t>(v * 0x1p63L);
  return (static_cast<MagnitudeKey>(static_cast<std::uint32_t>(exponent + kExponentBias)) << 64) | significand;
}

// The magnitudes [Low, High) of positive normal constants, as keys.
struct MagnitudeRange {
  MagnitudeKey Low;
  MagnitudeKey Width;
};

constexpr MagnitudeRange RangeOf(Real low, Real high) { return {KeyOf(low), KeyOf(high) - KeyOf(low)}; }

// |x| in the range, x a normal number: with its integer bit set, unlike the
// unnormals, which the x87 unit refuses as operands. The test raises no
// flag, and NaNs and infinities lie above every range.
[[gnu::always_inline]] inline bool MagnitudeIn(RealEncoding e, MagnitudeRange range) {
  return (e.Significand & kIntegerBit) != 0 && KeyOf(e) - range.Low < range.Width;
}

// x as hi + lo exactly, for a normal x with 2^-959 <= |x| < 2^1023: hi is x
// rounded to the nearest double (ties to even), lo = x - hi, which has at
// most 11 significant bits; the same doubles as the x87 conversions
// hi = (double)x, lo = (double)(x - hi), lo = +0 when x is a double.
template <class S>
[[gnu::always_inline]] inline void SplitEncoding(RealEncoding e, double& hi, double& lo) {
  const std::uint64_t sign = e.SignExponent >> 15;
  const std::uint64_t exponentField = e.SignExponent & 0x7fff;
  const std::uint64_t top = e.Significand >> 11;
  const std::uint64_t rest = e.Significand & 0x7ff;
  // Up when the rest exceeds half of hi's last place, or equals it with an
  // odd last bit.
  const std::uint64_t up = (rest + (top & 1) + 0x3ff) >> 11;
  // The rounded significand is in [2^52, 2^53]; adding it to the exponent
  // one below carries the integer bit, or 2^53, into the exponent.
  const std::uint64_t hiBits = (sign << 63) | (((exponentField - (kExponentBias - 1023) - 1) << 52) + top + up);
  const std::int64_t rem = static_cast<std::int64_t>(rest) - static_cast<std::int64_t>(up << 11);
  // The sign applied to the integer, so that a zero remainder is +0.
  const std::int64_t signedRem = (rem ^ -static_cast<std::int64_t>(sign)) + static_cast<std::int64_t>(sign);
  // lo's unit: 2^(E - 63), E the unbiased exponent.
  const std::uint64_t unitBits = (exponentField - kExponentBias - 63 + 1023) << 52;
  hi = S::FromBits(hiBits);
  lo = static_cast<double>(signedRem) * S::FromBits(unitBits);
}

// The significand and the unbiased exponent of a positive normal x, as the
// bits of two doubles; false for every other value.
template <class S>
[[gnu::always_inline]] inline bool LogArgument(const Real& x, double& significand, double& exponent) {
  const RealEncoding enc = EncodingOf<S>(x);
  const std::uint64_t m = enc.Significand;
  const std::uint32_t signExponent = enc.SignExponent;
  if (signExponent == 0 || signExponent >= 0x7fff || (m >> 63) == 0) return false;
  const std::uint64_t e = static_cast<std::uint64_t>(static_cast<std::int64_t>(signExponent) - kExponentBias);
  std::memcpy(&significand, &m, sizeof m);
  std::memcpy(&exponent, &e, sizeof e);
  return true;
}

// ln of a positive x that is normal or denormal, as a pair; a NaN pair for
// any other value (none that the callers pass on purpose, but an encoding
// the x87 unit refuses may come from a damaged file).
template <class S>
Pair<S> LnPair(const Real& x) {
  double m;
  double e;
  if (LogArgument<S>(x, m, e)) return LnCore<S>(S::Bits(m), S::Bits(e));
  // A denormal: scaled by 2^64 (exact) it is normal.
  const Real scaled = x * 0x1p64L;
  if (!LogArgument<S>(scaled, m, e)) return {kNaNDouble, kNaNDouble};
  return LnCore<S>(S::Bits(m), S::Bits(e) - 64);
}

// e^(xh + xl) for |xh| <= kExpClamp, scaled on the 80-bit value.
template <class S>
Real ExpScaledOnReal(double xh, double xl) {
  const ExpParts<S> p = ExpCore<S>(xh, xl);
  return std::ldexp(Rounded<S>(p.Value.Hi, p.Value.Lo), static_cast<int>(static_cast<std::int64_t>(p.Scale)));
}

// e^(xh + xl) for |xh| < kExpDoubleLimit, scaled on the pair.
template <class L>
[[gnu::always_inline]] inline Pair<L> ExpScaledPair(typename L::V xh, typename L::V xl) {
  const ExpParts<L> p = ExpCore<L>(xh, xl);
  const typename L::V scale = PowerOfTwo<L>(p.Scale);
  return {p.Value.Hi * scale, p.Value.Lo * scale};
}

// e^(xh + xl) for any finite pair.
template <class S>
Real ExpOfPair(double xh, double xl) {
  if (std::fabs(xh) < static_cast<double>(kExpDoubleLimit)) {
    const Pair<S> p = ExpScaledPair<S>(xh, xl);
    return Rounded<S>(p.Hi, p.Lo);
  }
  if (xh > static_cast<double>(kExpClamp)) return ExpScaledOnReal<S>(static_cast<double>(kExpClamp), 0);
  if (xh < -static_cast<double>(kExpClamp)) return ExpScaledOnReal<S>(-static_cast<double>(kExpClamp), 0);
  return ExpScaledOnReal<S>(xh, xl);
}

// The functions. Prepare splits an argument the core takes into the two
// doubles it reads and returns false for the others, which Special handles.

inline constexpr MagnitudeRange kSinCosRange = RangeOf(kTinyArgument, kSinCosLimit);
inline constexpr MagnitudeRange kAtanRange = RangeOf(kTinyArgument, kAtanLimit);
inline constexpr MagnitudeRange kAcotRange = RangeOf(kTinyComplementArgument, kAtanLimit);
inline constexpr MagnitudeRange kAsinRange = RangeOf(kTinyArgument, 1);
inline constexpr MagnitudeRange kAcosRange = RangeOf(kTinyComplementArgument, 1);
// Within the integer split's range; the smaller arguments go the x87 way.
inline constexpr MagnitudeRange kExpRange = RangeOf(0x1p-900L, kExpDoubleLimit);

// x split as by SplitEncoding where |x| is in the range; false elsewhere.
template <class S>
[[gnu::always_inline]] inline bool SplitIn(const Real& x, MagnitudeRange range, double& hi, double& lo) {
  const RealEncoding e = EncodingOf<S>(x);
  if (!MagnitudeIn(e, range)) return false;
  SplitEncoding<S>(e, hi, lo);
  return true;
}

template <class S>
struct SinFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return SplitIn<S>(x, kSinCosRange, a, b); }
  // Beyond 2^30 glibc's reduction, which handles arguments of any size.
  static Real Special(Real x) { return std::isless(std::fabs(x), kTinyArgument) ? Canonical<S>(x) : std::sin(x); }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    return TurnedSine<L, false>(ReduceSinCos<L>(a, b), 0);
  }
};

template <class S>
struct CosFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return SinFunction<S>::Prepare(x, a, b); }
  static Real Special(Real x) { return std::isless(std::fabs(x), kTinyArgument) ? 1 : std::cos(x); }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    return TurnedSine<L, false>(ReduceSinCos<L>(a, b), 1);
  }
};

template <class S>
struct TanFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return SinFunction<S>::Prepare(x, a, b); }
  static Real Special(Real x) {
    return std::isless(std::fabs(x), kTinyArgument) ? Canonical<S>(x) : std::sin(x) / std::cos(x);
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    const SinCosReduction<L> p = ReduceSinCos<L>(a, b);
    return Divide<L, false>(TurnedSine<L, true>(p, 0), TurnedSine<L, true>(p, 1));
  }
};

template <class S>
struct CotFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return SinFunction<S>::Prepare(x, a, b); }
  // 1/x for a tiny x: an infinity by a division by zero at 0, an overflow
  // for the smallest denormals.
  static Real Special(Real x) { return std::isless(std::fabs(x), kTinyArgument) ? 1 / x : std::cos(x) / std::sin(x); }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    const SinCosReduction<L> p = ReduceSinCos<L>(a, b);
    return Divide<L, false>(TurnedSine<L, true>(p, 1), TurnedSine<L, true>(p, 0));
  }
};

template <class S>
struct AtanFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return SplitIn<S>(x, kAtanRange, a, b); }
  // pi/2 - 1/x rounds to pi/2 for |x| >= 2^80.
  static Real Special(Real x) {
    if (std::isnan(x)) return x;
    return std::isless(std::fabs(x), kTinyArgument) ? Canonical<S>(x) : std::copysign(kRealHalfPi, x);
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    return AtanCore<L, false>(a, b);
  }
};

template <class S>
struct AcotFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return SplitIn<S>(x, kAcotRange, a, b); }
  static Real Special(Real x) {
    if (std::isnan(x)) return x;
    if (std::isless(std::fabs(x), kTinyComplementArgument)) return kRealHalfPi;
    return x > 0 ? 1 / x : kRealPi;
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    return AtanCore<L, true>(a, b);
  }
};

// The quotient v / sqrt(1 - v^2) of the definition where it is not finite:
// computed as written, for its flags, then a NaN.
template <class S>
Real UndefinedArcSine(Real v) {
  const Real q = v / std::sqrt(1 - v * v);
  return std::isnan(q) ? q : kRealNaN;
}

template <class S>
struct AsinFunction {
  static bool Prepare(const Real& v, double& a, double& b) { return SplitIn<S>(v, kAsinRange, a, b); }
  static Real Special(Real v) {
    return std::isless(std::fabs(v), kTinyArgument) ? Canonical<S>(v) : UndefinedArcSine<S>(v);
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    const Pair<L> q = ArcSineQuotient<L>(a, b);
    return AtanCore<L, false>(q.Hi, q.Lo);
  }
};

template <class S>
struct AcosFunction {
  static bool Prepare(const Real& v, double& a, double& b) { return SplitIn<S>(v, kAcosRange, a, b); }
  static Real Special(Real v) {
    return std::isless(std::fabs(v), kTinyComplementArgument) ? kRealHalfPi : UndefinedArcSine<S>(v);
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    const Pair<L> q = ArcSineQuotient<L>(a, b);
    return AtanCore<L, true>(q.Hi, q.Lo);
  }
};

template <class S>
struct ExpFunction {
  static bool Prepare(const Real& x, double& a, double& b) {
    const RealEncoding e = EncodingOf<S>(x);
    if (MagnitudeIn(e, kExpRange)) {
      SplitEncoding<S>(e, a, b);
      return true;
    }
    // The tiny arguments, zero and the denormals (those stored with the
    // integer bit too) by the x87 conversions, whose rounding to double
    // denormals the integer split does not follow.
    const bool valid = (e.SignExponent & 0x7fff) == 0 || (e.Significand & kIntegerBit) != 0;
    if (!valid || KeyOf(e) >= kExpRange.Low) return false;
    SplitReal<S>(x, a, b);
    return true;
  }
  static Real Special(Real x) {
    if (std::isnan(x)) return x + x;
    if (std::isinf(x)) return x > 0 ? x : 0;
    double a;
    double b;
    SplitReal<S>(std::clamp(x, -kExpClamp, kExpClamp), a, b);
    return ExpScaledOnReal<S>(a, b);
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    return ExpScaledPair<L>(a, b);
  }
};

template <class S>
struct LnFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return LogArgument<S>(x, a, b); }
  static Real Special(Real x) {
    if (std::fpclassify(x) == FP_SUBNORMAL && !std::signbit(x)) {
      const Pair<S> p = LnPair<S>(x);
      return Rounded<S>(p.Hi, p.Lo);
    }
    return std::log(x);
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    return LnCore<L>(L::Bits(a), L::Bits(b));
  }
};

template <class S>
struct LgFunction {
  static bool Prepare(const Real& x, double& a, double& b) { return LogArgument<S>(x, a, b); }
  static Real Special(Real x) {
    if (std::fpclassify(x) == FP_SUBNORMAL && !std::signbit(x)) {
      const Pair<S> p = Multiply<S, false>(LnPair<S>(x), {kInverseLn10.Hi, kInverseLn10.Lo});
      return Rounded<S>(p.Hi, p.Lo);
    }
    return std::log(x) / std::log(10.0L);
  }
  template <class L>
  static Pair<L> Core(typename L::V a, typename L::V b) {
    return Multiply<L, false>(LnCore<L>(L::Bits(a), L::Bits(b)),
                              {L::Broadcast(kInverseLn10.Hi), L::Broadcast(kInverseLn10.Lo)});
  }
};

template <class F, class S>
Real SingleCall(Real x) {
  double a;
  double b;
  if (!F::Prepare(x, a, b)) return F::Special(x);
  const Pair<S> r = F::template Core<S>(a, b);
  return Rounded<S>(r.Hi, r.Lo);
}

template <class S>
Real PowerByLogarithm(Real a, Real b) {
  if (!std::isless(std::fabs(b), static_cast<Real>(kPowerExponentLimit))) {
    // b beyond the doubles: b ln a is far beyond the range of e^x unless
    // a = 1, and computed on the 80-bit values as the definition reads.
    const Real exponent = b * SingleCall<LnFunction<S>, S>(a);
    return std::isfinite(exponent) ? SingleCall<ExpFunction<S>, S>(exponent) : kRealNaN;
  }
  double bh;
  double bl;
  SplitReal<S>(b, bh, bl);
  const Pair<S> p = Multiply<S>({bh, bl}, LnPair<S>(a));
  return ExpOfPair<S>(p.Hi, p.Lo);
}

inline constexpr std::size_t kChunk = 64;

// One chunk of at most kChunk arguments: split, the core over lanes of W,
// rounded, then the special arguments by the single call's own path.
template <class F, class S, class W>
void Chunk(const Real* in, Real* out, std::size_t n) {
  alignas(32) double a[kChunk + 4];
  alignas(32) double b[kChunk + 4];
  std::uint8_t specialIndex[kChunk];
  Real specialArgument[kChunk];
  std::size_t specials = 0;
  // A harmless argument for the lanes that the core computes in vain.
  double safeA = 0;
  double safeB = 0;
  F::Prepare(0.5L, safeA, safeB);
  for (std::size_t i = 0; i < n; ++i) {
    if (!F::Prepare(in[i], a[i], b[i])) {
      a[i] = safeA;
      b[i] = safeB;
      specialIndex[specials] = static_cast<std::uint8_t>(i);
      specialArgument[specials++] = in[i];
    }
  }
  const std::size_t padded = (n + W::kLanes - 1) / W::kLanes * W::kLanes;
  for (std::size_t i = n; i < padded; ++i) {
    a[i] = safeA;
    b[i] = safeB;
  }
  for (std::size_t i = 0; i < padded; i += W::kLanes) {
    const Pair<W> r = F::template Core<W>(W::Load(a + i), W::Load(b + i));
    W::Store(a + i, r.Hi);
    W::Store(b + i, r.Lo);
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = Rounded<S>(a[i], b[i]);
  for (std::size_t k = 0; k < specials; ++k) out[specialIndex[k]] = F::Special(specialArgument[k]);
}

template <class F, class S, class W>
void Blocks(const Real* in, Real* out, std::size_t count) {
  for (std::size_t start = 0; start < count; start += kChunk)
    Chunk<F, S, W>(in + start, out + start, std::min(kChunk, count - start));
}

template <class S, class W>
void BlockOf(ElementaryFunction function, const Real* in, Real* out, std::size_t count) {
  switch (function) {
    case ElementaryFunction::Sin: Blocks<SinFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Cos: Blocks<CosFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Tan: Blocks<TanFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Cot: Blocks<CotFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Atan: Blocks<AtanFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Acot: Blocks<AcotFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Asin: Blocks<AsinFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Acos: Blocks<AcosFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Exp: Blocks<ExpFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Ln: Blocks<LnFunction<S>, S, W>(in, out, count); return;
    case ElementaryFunction::Lg: Blocks<LgFunction<S>, S, W>(in, out, count); return;
  }
}

// The functions of one compilation, for elementary.cpp to choose from.
template <class S, class W>
constexpr Dispatch MakeDispatch() {
  return {
      &SingleCall<SinFunction<S>, S>,
      &SingleCall<CosFunction<S>, S>,
      &SingleCall<TanFunction<S>, S>,
      &SingleCall<CotFunction<S>, S>,
      &SingleCall<AtanFunction<S>, S>,
      &SingleCall<AcotFunction<S>, S>,
      &SingleCall<AsinFunction<S>, S>,
      &SingleCall<AcosFunction<S>, S>,
      &SingleCall<ExpFunction<S>, S>,
      &SingleCall<LnFunction<S>, S>,
      &SingleCall<LgFunction<S>, S>,
      &PowerByLogarithm<S>,
      &BlockOf<S, W>,
  };
}

}  // namespace velk::elementary
