#pragma once
// The elementary functions on arguments split into two doubles, for any lane
// type (double_double.h): argument reduction by split constants and a table,
// short polynomials on the reduced argument, and the sum kept as two
// doubles, about 2^-68 relative or better, which the caller rounds once to
// the 80-bit result. The last sum of a core is left unnormalized (its low
// part may hold more than an ulp of the high one): the one rounding of
// hi + lo, and the double-double operations that take a pair on, do not need
// it, and the single call waits for every step. The callers
// (elementary_lanes.h) decide which arguments these cores take and handle
// the others.

#include "formula/double_double.h"
#include "formula/elementary_tables.h"

namespace velk::elementary {

// x = xh + xl reduced for the sine and the cosine: x = quadrant pi/2 + j/256
// + d, and the parts of sin d and cos d that do not depend on the table.
template <class L>
struct SinCosReduction {
  typename L::V Dh;
  typename L::V Dl;
  typename L::V SinTail;      // sin d - dh to first order in dl
  typename L::V CosMinusOne;  // cos d - 1
  typename L::U Entry;        // the index of the table entry of j/256, in doubles
  typename L::U Quadrant;     // two's complement; its last two bits count
};

// The reduction for 2^-33 <= |x| < 2^30.
template <class L>
[[gnu::always_inline]] inline SinCosReduction<L> ReduceSinCos(typename L::V xh, typename L::V xl) {
  using V = typename L::V;
  using U = typename L::U;
  // r = x - k pi/2. k P1 has no bits below 2^-52, nor has xh where k != 0,
  // and their difference is below 1: the first step is exact. The other
  // parts of pi/2 follow, every rounding error kept.
  const V scaled = xh * L::Broadcast(kTwoOverPi);
  const V k = RoundToInteger<L>(scaled);
  const U quadrant = IntegerBits<L>(scaled);
  const V t1 = L::Fma(-k, L::Broadcast(kHalfPiParts[0]), xh);
  const Pair<L> q = TwoProduct<L>(k, L::Broadcast(kHalfPiParts[1]));
  const Pair<L> a = TwoSum<L>(t1, -q.Hi);
  const Pair<L> b = TwoSum<L>(a.Hi, xl);
  const V tail = ((a.Lo + b.Lo) - q.Lo) - (k * L::Broadcast(kHalfPiParts[2]) + k * L::Broadcast(kHalfPiParts[3]));
  const Pair<L> r = FastTwoSum<L>(b.Hi, tail);

  // r = j/256 + d with |d| <= 1/512; r.Hi - j/256 is exact.
  const V scaledR = r.Hi * L::Broadcast(256.0);
  const V j = RoundToInteger<L>(scaledR);
  const U entry = (IntegerBits<L>(scaledR) + L::BroadcastU(kSinCosTableHalf)) << 2;
  const V dh = L::Fma(-j, L::Broadcast(1.0 / 256), r.Hi);  // exact, in one step
  const V dl = r.Lo;

  // sin d = d + d^3 (-1/6 + ...) and cos d - 1 = -d^2/2 + ..., with the
  // first-order effects of dl and of the rounding of d^2.
  const V z = dh * dh;
  const V zl = L::Fma(dh, dh, -z);
  // The polynomials with explicit fused multiply-adds: the compiler fuses
  // none by itself (the plain and the vector compilations must agree), and
  // a multiply and an add in a row would double the latency.
  const V sinPoly =
      z * L::Fma(z, L::Fma(z, L::Broadcast(-1.0 / 5040), L::Broadcast(1.0 / 120)), L::Broadcast(-1.0 / 6));
  const V sinTail = L::Fma(dh, sinPoly, dl * (L::Broadcast(1.0) - L::Broadcast(0.5) * z));
  const V cosMinusOne =
      L::Fma(z, z * L::Fma(z, L::Broadcast(-1.0 / 720), L::Broadcast(1.0 / 24)), L::Broadcast(-0.5) * z) -
      (L::Broadcast(0.5) * zl + dh * dl);
  return {dh, dl, sinTail, cosMinusOne, entry, quadrant};
}

// sin(x + turns pi/2) from the reduction of x: sin r = Sa cos d + Ca sin d
// with (Sa, Ca) the table's (sin, cos) of j/256 turned by the quadrant plus
// `turns`: an odd count turns them into (cos, -sin), and the count's second
// bit negates the result. The table entry and the signs are chosen by
// index and by sign bit, not by branches, which the processor would guess
// wrong for arguments in no order; the value is the same. Normalized as
// for Multiply (double_double.h).
template <class L, bool Normalized>
[[gnu::always_inline]] inline Pair<L> TurnedSine(const SinCosReduction<L>& p, std::uint64_t turns) {
  using V = typename L::V;
  using U = typename L::U;
  const U quadrant = p.Quadrant + L::BroadcastU(turns);
  const U odd = quadrant & L::BroadcastU(1);
  const U oddSign = odd << 63;
  const U negative = (quadrant & L::BroadcastU(2)) << 62;
  const U sinEntry = p.Entry + (odd << 1);
  const U cosEntry = p.Entry + (L::BroadcastU(2) - (odd << 1));
  const double* const table = &kSinCosTable[0].SinHi;
  const V sah = L::Gather(table, sinEntry);
  const V sal = L::Gather(table + 1, sinEntry);
  const V cah = L::Xor(L::Gather(table, cosEntry), oddSign);
  const V cal = L::Xor(L::Gather(table + 1, cosEntry), oddSign);

  const V dh = p.Dh;
  const Pair<L> ps = TwoProduct<L>(cah, dh);
  const Pair<L> hs = FastTwoSum<L>(sah, ps.Hi);
  const V sinLo = hs.Lo + ps.Lo + sal + sah * p.CosMinusOne + cah * p.SinTail + cal * dh;
  Pair<L> s{hs.Hi, sinLo};
  if constexpr (Normalized) s = FastTwoSum<L>(hs.Hi, sinLo);
  return {L::Xor(s.Hi, negative), L::Xor(s.Lo, negative)};
}

template <class L>
struct ExpParts {
  Pair<L> Value;        // e^x / 2^k, in [0.7, 1.5)
  typename L::U Scale;  // k, two's complement
};

// e^x for x = xh + xl, |x| <= 11500: 2^k 2^(i/256) e^r with
// r = x - (256 k + i) ln 2 / 256, |r| <= ln 2 / 512.
template <class L>
[[gnu::always_inline]] inline ExpParts<L> ExpCore(typename L::V xh, typename L::V xl) {
  using V = typename L::V;
  using U = typename L::U;
  const V scaled = xh * L::Broadcast(k256OverLn2);
  const V n = RoundToInteger<L>(scaled);
  const U nBits = IntegerBits<L>(scaled);
  // n P1 has no bits below 2^-61, nor has xh where n != 0, and their
  // difference is below 2^-9: exact.
  const V t1 = L::Fma(-n, L::Broadcast(kLn2By256Parts[0]), xh);
  const Pair<L> q = TwoProduct<L>(n, L::Broadcast(kLn2By256Parts[1]));
  const Pair<L> a = TwoSum<L>(t1, xl);
  const Pair<L> b = TwoSum<L>(a.Hi, -q.Hi);
  const Pair<L> r = FastTwoSum<L>(b.Hi, (a.Lo + b.Lo) - q.Lo);

  const U index = (nBits & L::BroadcastU(255)) << 1;
  // The floor of n / 256 for n >= -2^40.
  constexpr std::uint64_t kBias = std::uint64_t{1} << 40;
  const U k = ((nBits + L::BroadcastU(kBias)) >> 8) - L::BroadcastU(kBias >> 8);
  const double* const table = &kExp2Table[0].Hi;
  const V th = L::Gather(table, index);
  const V tl = L::Gather(table + 1, index);

  // e^r - 1 - r to 2^-72.
  const V rh = r.Hi;
  const V z = rh * rh;
  // 1/2 + r/6 + r^2/24 + r^3/120 + r^4/720 in two halves (Estrin).
  const V low = L::Fma(rh, L::Broadcast(1.0 / 6), L::Broadcast(0.5));
  const V high = L::Fma(z, L::Broadcast(1.0 / 720), L::Fma(rh, L::Broadcast(1.0 / 120), L::Broadcast(1.0 / 24)));
  const V poly = L::Fma(z, L::Fma(z, high, low), rh * r.Lo);
  const V ml = r.Lo + poly;
  // T (1 + rh + ml) with T = th + tl.
  const Pair<L> p = TwoProduct<L>(th, rh);
  const Pair<L> h = FastTwoSum<L>(th, p.Hi);
  const V lo = h.Lo + p.Lo + L::Fma(th, ml, tl + tl * rh);
  return {{h.Hi, lo}, k};
}

// ln x for x = m 2^e, m = significand / 2^63 in [1, 2) (the 64-bit
// significand with its integer bit set), e unbiased, in two's complement.
template <class L>
[[gnu::always_inline]] inline Pair<L> LnCore(typename L::U significand, typename L::U exponent) {
  using V = typename L::V;
  using U = typename L::U;
  const U j = (significand >> 55) & L::BroadcastU(255);
  const U upper = j >> 7;  // m >= 1.5: reduce m / 2 instead, with e + 1
  // m as mh + ml: its first 53 bits and its last 11 (exact), halved where
  // upper is set; mh's exponent is written directly, not multiplied in.
  const U scaleBits = L::BroadcastU(0x3ff0000000000000) - (upper << 52);
  const V scale = L::FromBits(scaleBits);  // 1 or 1/2
  const V mh = L::FromBits(((significand >> 11) & L::BroadcastU(0x000fffffffffffff)) | scaleBits);
  const V ml =
      (L::FromBits((significand & L::BroadcastU(0x7ff)) | L::BroadcastU(0x4330000000000000)) - L::Broadcast(0x1p52)) *
      (scale * L::Broadcast(0x1p-63));
  const U e = exponent + upper;
  const V ef = L::FromBits(e + L::BroadcastU(kRoundShiftBits)) - L::Broadcast(kRoundShift);

  const U index = j + (j << 1);
  const double* const table = &kLogTable[0].Reciprocal;
  const V c = L::Gather(table, index);
  const V nh = L::Gather(table + 1, index);
  const V nl = L::Gather(table + 2, index);
  // r = m c - 1: mh c exact in two doubles, ml c exact, p - 1 exact.
  const Pair<L> p = TwoProduct<L>(mh, c);
  const Pair<L> r = FastTwoSum<L>(p.Hi - L::Broadcast(1.0), L::Fma(ml, c, p.Lo));

  // log1p r = r - r^2/2 + r^3 (1/3 - r/4 + ...), r^2 exact in two doubles.
  const V rh = r.Hi;
  const Pair<L> sq = TwoProduct<L>(rh, rh);
  // 1/3 - r/4 + r^2/5 - ... + r^6/9 in pairs of terms (Estrin).
  const V r2 = sq.Hi;
  const V q0 = L::Fma(rh, L::Broadcast(-1.0 / 4), L::Broadcast(1.0 / 3));
  const V q1 = L::Fma(rh, L::Broadcast(-1.0 / 6), L::Broadcast(1.0 / 5));
  const V q2 = L::Fma(r2, L::Broadcast(1.0 / 9), L::Fma(rh, L::Broadcast(-1.0 / 8), L::Broadcast(1.0 / 7)));
  const V poly = L::Fma(r2 * r2, q2, L::Fma(r2, q1, q0));
  const Pair<L> h = FastTwoSum<L>(rh, L::Broadcast(-0.5) * sq.Hi);
  const V small = h.Lo + r.Lo - (L::Broadcast(0.5) * sq.Lo + rh * r.Lo) + rh * sq.Hi * poly;

  // e ln 2 - ln c + log1p r; e times the 38-bit first part of ln 2 is exact.
  const Pair<L> t1 = TwoSum<L>(ef * L::Broadcast(kLn2.Hi), nh);
  const Pair<L> t2 = TwoSum<L>(t1.Hi, h.Hi);
  const V lo = t1.Lo + t2.Lo + L::Fma(ef, L::Broadcast(kLn2.Lo), nl) + small;
  return {t2.Hi, lo};
}

// arctan y for y = yh + yl, 2^-900 <= |y| <= 2^900, or with `complement`
// pi/2 - arctan y, each computed so that it keeps its relative accuracy
// (pi/2 - arctan y = arctan(1/y) for y > 1).
template <class L, bool Complement>
[[gnu::always_inline]] inline Pair<L> AtanCore(typename L::V yh, typename L::V yl) {
  using V = typename L::V;
  const auto negative = yh < L::Broadcast(0.0);
  const V ah = L::Select(negative, -yh, yh);
  const V al = L::Select(negative, -yl, yl);
  const auto large = ah > L::Broadcast(1.0);
  // u = a or 1/a, in [0, 1].
  const V ih = L::Broadcast(1.0) / ah;
  const V il = (L::Fma(-ih, ah, L::Broadcast(1.0)) - ih * al) * ih;
  const V uh = L::Select(large, ih, ah);
  const V ul = L::Select(large, il, al);

  // arctan u = arctan c + arctan t, c = j/64, t = (u - c) / (1 + u c).
  const V scaled = uh * L::Broadcast(64.0);
  const V jf = RoundToInteger<L>(scaled);
  const typename L::U index = IntegerBits<L>(scaled) << 1;
  const V c = jf * L::Broadcast(1.0 / 64);
  const Pair<L> numerator{uh - c, ul};
  const Pair<L> uc = TwoProduct<L>(uh, c);
  const Pair<L> d = FastTwoSum<L>(L::Broadcast(1.0), uc.Hi);
  const Pair<L> t = Divide<L>(numerator, {d.Hi, d.Lo + L::Fma(ul, c, uc.Lo)});
  const V z = t.Hi * t.Hi;
  const V zl = L::Fma(t.Hi, t.Hi, -z);
  const V poly =
      z * L::Fma(z, L::Fma(z, L::Fma(z, L::Broadcast(1.0 / 9), L::Broadcast(-1.0 / 7)), L::Broadcast(1.0 / 5)),
                 L::Broadcast(-1.0 / 3));
  const V atanTLo = t.Lo + t.Hi * (poly - zl * L::Broadcast(1.0 / 3)) - t.Lo * z;
  const double* const table = &kAtanTable[0].Hi;
  const V ch = L::Gather(table, index);
  const V cl = L::Gather(table + 1, index);
  const Pair<L> h = FastTwoSum<L>(ch, t.Hi);
  const V thetaLo = h.Lo + cl + atanTLo;

  // The result is m pi/2 + s theta, theta = arctan u.
  const V one = L::Broadcast(1.0);
  const V zero = L::Broadcast(0.0);
  const V sign = L::Select(negative, -one, one);
  V multiple;
  V s;
  if constexpr (Complement) {
    multiple = L::Select(large, one - sign, one);
    s = L::Select(large, sign, -sign);
  } else {
    multiple = L::Select(large, sign, zero);
    s = L::Select(large, -sign, sign);
  }
  // Where multiple is not 0, |m pi/2| > pi/4 >= |theta|; where it is, the
  // sum is exact: the shorter sum gives TwoSum's pair.
  const Pair<L> sum = FastTwoSum<L>(multiple * L::Broadcast(kHalfPi.Hi), s * h.Hi);
  return {sum.Hi, sum.Lo + L::Fma(multiple, L::Broadcast(kHalfPi.Lo), s * thetaLo)};
}

// v / sqrt(1 - v^2) for v = vh + vl, |v| < 1, the quotient whose arctan is
// arcsin v: 1 - v^2 as (1 - v)(1 + v), both exact in two doubles.
template <class L>
[[gnu::always_inline]] inline Pair<L> ArcSineQuotient(typename L::V vh, typename L::V vl) {
  using V = typename L::V;
  // |vh| < 1: the shorter sums give TwoSum's pairs (the rounding error of
  // a sum is one number, however found).
  const Pair<L> a = FastTwoSum<L>(L::Broadcast(1.0), -vh);
  const Pair<L> b = FastTwoSum<L>(L::Broadcast(1.0), vh);
  // Renormalized: near |v| = 1 the low part of 1 - v can be as large as
  // the high one, and the product would round it to 53 bits.
  const Pair<L> w = Multiply<L>(TwoSum<L>(a.Hi, a.Lo - vl), FastTwoSum<L>(b.Hi, b.Lo + vl));
  const V root = L::Sqrt(w.Hi);
  const V rootLo = (L::Fma(-root, root, w.Hi) + w.Lo) / (L::Broadcast(2.0) * root);
  return Divide<L>({vh, vl}, {root, rootLo});
}

}  // namespace velk::elementary
