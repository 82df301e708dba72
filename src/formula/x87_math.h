#pragma once
// The evaluator's elementary functions in 80-bit precision: sine and cosine,
// e^x, ln x and arctan x. glibc's long double functions are exact to half an
// ulp but cost several times a whole evaluation (sinl over 150 ns for
// arguments beyond pi/4); on x86-64 these use the x87 unit's own instructions
// instead, inline, so that no 80-bit value goes through memory on the way,
// and stay within 2 ulp of glibc (see tests/formula/x87_math_test.cpp;
// against exact values about 1 ulp).
//
// The x87 instructions are accurate only on their primary ranges, so each
// function reduces its argument itself:
// - sine and cosine: x - k pi/2 with pi/2 in four parts, so that the reduced
//   argument keeps its accuracy near multiples of pi/2 (fsin's own reduction
//   uses a 66-bit pi and loses every digit there), then one fsincos on
//   [-pi/4, pi/4] and a first-order correction for the low part;
// - e^x: 2^n e^r with r = x - n ln 2 (ln 2 in two parts), then f2xm1 and
//   fscale;
// - ln x: fyl2x, and near 1 fyl2xp1 on the exact x - 1, which the x87
//   documentation gives as the accurate form there.
//
// Special values are those of the std:: functions, with the same
// floating-point exception flags for invalid operations, divisions by zero
// and overflows, so that the evaluator's NaNs and infinities stand for the
// faults a flag-testing trap would catch: NaN in gives
// NaN, sin and cos of an infinity are an invalid NaN, ln 0 is minus infinity
// by a division by zero, ln of a negative number an invalid NaN, e^x
// overflows to infinity and underflows to 0.
//
// Other targets get the std:: functions.

#include <cmath>

#include "formula/real.h"

namespace velk {

struct RealSinCosPair {
  Real Sin;
  Real Cos;
};

#if defined(__x86_64__) && defined(__GNUC__)

namespace x87_detail {

// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + kHalfPi4 to 160 bits. The first
// three have 32 significant bits each, so that k times each is exact for
// every k below 2^32.
inline constexpr Real kHalfPi1 = 0x1.921fb54400000000p0L;
inline constexpr Real kHalfPi2 = 0x1.0b4611a600000000p-34L;
inline constexpr Real kHalfPi3 = 0x1.3198a2e000000000p-69L;
inline constexpr Real kHalfPi4 = 0x1.b839a252049c1114p-104L;
inline constexpr Real kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
// Beyond this, k of the reduction needs more than the parts above handle
// accurately; such arguments go to glibc.
inline constexpr Real kSinCosFastLimit = 0x1p30L;

// ln 2 = kLn2Hi + kLn2Lo; kLn2Hi has 48 significant bits, so that n times it
// is exact for every exponent n of a finite e^x.
inline constexpr Real kLn2Hi = 0x1.62e42fefa39e0000p-1L;
inline constexpr Real kLn2Lo = 0x1.e6af278ece600fccp-50L;
inline constexpr Real kLn2 = 0x1.62e42fefa39ef358p-1L;
// log2 e = kLog2E + kLog2ELo.
inline constexpr Real kLog2E = 0x1.71547652b82fe178p0L;
inline constexpr Real kLog2ELo = -0x1.05e004be5b8b05dcp-65L;
// e^x is infinite above about 11356.52 and 0 below about -11399.5; clamping
// beyond keeps n small enough for kLn2Hi and still overflows or underflows
// in fscale, with the flags raised there.
inline constexpr Real kExpClamp = 11500;

// Adding and subtracting 1.5 * 2^63 rounds any |v| < 2^62 to an integer: the
// sum has no bits below the units.
inline constexpr Real kRoundShift = 0x1.8p63L;
inline Real RoundToInteger(Real v) { return (v + kRoundShift) - kRoundShift; }

// k, an integer in long long range, as an integer (a plain conversion would
// switch the rounding mode twice).
inline long long ToInteger(Real k) {
  long long n;
  asm("fistpll %0" : "=m"(n) : "t"(k) : "st");
  return n;
}

inline RealSinCosPair FsinCos(Real r) {
  Real s;
  Real c;
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(r));
  return {s, c};
}

inline Real F2xm1(Real y) {
  asm("f2xm1" : "+t"(y));
  return y;
}

// v * 2^n for an integer-valued n.
inline Real Fscale(Real v, Real n) {
  asm("fscale" : "+t"(v) : "u"(n));
  return v;
}

// y * log2(x).
inline Real Fyl2x(Real y, Real x) {
  Real r;
  asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

// y * log2(1 + x), for |x| < 1 - sqrt(2)/2.
inline Real Fyl2xp1(Real y, Real x) {
  Real r;
  asm("fyl2xp1" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

// atan(y / x) in the quadrant of (x, y).
inline Real Fpatan(Real y, Real x) {
  Real r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

}  // namespace x87_detail

// Huge arguments, NaNs and infinities.
RealSinCosPair RealSinCosSlow(Real x);

inline RealSinCosPair RealSinCos(Real x) {
  using namespace x87_detail;
  // A quiet comparison: a NaN raises no invalid-operation flag here.
  if (!std::isless(std::fabs(x), kSinCosFastLimit)) return RealSinCosSlow(x);
  const Real k = RoundToInteger(x * kTwoOverPi);
  // Also keeps the sign of -0 and costs no reduction on [-pi/4, pi/4].
  if (k == 0) return FsinCos(x);
  // r = hi + lo = x - k pi/2. x - k kHalfPi1 is exact (the two are within a
  // factor of 2); each later subtraction either cancels exactly or is
  // rounded, and its rounding error is carried into lo.
  const Real a = x - k * kHalfPi1;
  const Real p2 = k * kHalfPi2;
  const Real b = a - p2;
  const Real bError = (a - b) - p2;
  const Real p3 = k * kHalfPi3;
  const Real c = b - p3;
  const Real cError = (b - c) - p3;
  const Real tail = (bError + cError) - k * kHalfPi4;
  const Real hi = c + tail;
  const Real lo = (c - hi) + tail;
  // sin(hi + lo) = sin hi + lo cos hi and cos(hi + lo) = cos hi - lo sin hi
  // to far below an ulp, since |lo| is below an ulp of hi.
  const RealSinCosPair h = FsinCos(hi);
  const Real s = h.Sin + lo * h.Cos;
  const Real co = h.Cos - lo * h.Sin;
  switch (ToInteger(k) & 3) {
    case 0: return {s, co};
    case 1: return {co, -s};
    case 2: return {-s, -co};
    default: return {-co, s};
  }
}

inline Real RealExp(Real x) {
  using namespace x87_detail;
  if (std::isnan(x)) return x + x;
  if (std::isinf(x)) return x > 0 ? x : 0;
  if (x > kExpClamp) x = kExpClamp;
  if (x < -kExpClamp) x = -kExpClamp;
  const Real n = RoundToInteger(x * kLog2E);
  // r + rLo = x - n ln 2: x - n kLn2Hi is exact (the two are within a factor
  // of 2 for n != 0), and rLo is the rounding error of the second step.
  const Real r1 = x - n * kLn2Hi;
  const Real nLn2Lo = n * kLn2Lo;
  const Real r = r1 - nLn2Lo;
  const Real rLo = (r1 - r) - nLn2Lo;
  // y = (r + rLo) log2 e with the low parts that the product of the high
  // parts cannot hold; without them e^x is often an ulp off.
  const Real y = r * kLog2E + (r * kLog2ELo + rLo * kLog2E);
  // |y| <= 1/2, inside f2xm1's range.
  return Fscale(F2xm1(y) + 1, n);
}

inline Real RealLn(Real x) {
  using namespace x87_detail;
  // x - 1 is exact here, and fyl2xp1 keeps the digits that ln x, close to
  // x - 1, has below those of x (fyl2x on x is documented to lose them,
  // although some processors keep them).
  constexpr Real kNearOne = 0.29L;
  const Real m = x - 1;
  if (std::isless(std::fabs(m), kNearOne)) return Fyl2xp1(kLn2, m);
  return Fyl2x(kLn2, x);
}

inline Real RealAtan(Real x) { return x87_detail::Fpatan(x, 1); }

#else

inline RealSinCosPair RealSinCos(Real x) { return {std::sin(x), std::cos(x)}; }
inline Real RealExp(Real x) { return std::exp(x); }
inline Real RealLn(Real x) { return std::log(x); }
inline Real RealAtan(Real x) { return std::atan(x); }

#endif

inline Real RealSin(Real x) { return RealSinCos(x).Sin; }
inline Real RealCos(Real x) { return RealSinCos(x).Cos; }

}  // namespace velk
