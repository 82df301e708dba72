#pragma once
// The evaluator's elementary functions in 80-bit precision. Each result is
// the exact value rounded once from about 2^-68 relative or better: within
// one ulp of the correctly rounded value, most of the time that value
// itself (tests/formula/elementary_test.cpp checks them against 113-bit
// references, and tools/elementary_accuracy.cpp counts over millions of
// arguments). They avoid the x87 unit's transcendental instructions, which
// cost 20 to 40 ns a value: the argument is split into two doubles, reduced
// with split constants and a table, and the reduced function is a short
// polynomial in double-double arithmetic with fused multiply-adds. The
// block form runs four arguments at a time with AVX2 where the processor
// has it, and the single call gives the same bits on every processor.
//
// Special values and fault flags are those of the literal definitions: NaN
// in gives NaN, sin and cos of an infinity are an invalid NaN, ln 0 is minus
// infinity by a division by zero, ln of a negative number an invalid NaN,
// e^x overflows to infinity with the overflow flag and underflows to 0;
// arguments where a function has no value are noted below. No other fault
// flag is raised, so that the evaluator's trap, however realised, sees the
// faults of the definitions and no others.

#include <cstddef>
#include <cstdint>

#include "formula/real.h"

namespace velk {

Real RealSin(Real x);
Real RealCos(Real x);
// sin x / cos x and cos x / sin x with the quotient rounded once; CTG of 0
// is an infinity by a division by zero.
Real RealTan(Real x);
Real RealCot(Real x);
// arctan x, and pi/2 - arctan x (which keeps its digits for large x).
Real RealAtan(Real x);
Real RealAcot(Real x);
// arctan(v / sqrt(1 - v^2)) and pi/2 minus it: arcsin and arccos. Where the
// quotient is not finite (|v| >= 1, a NaN) the result is a NaN, with the
// flags that computing the quotient raises (1/0 at v = +-1, the invalid
// square root beyond).
Real RealAsin(Real v);
Real RealAcos(Real v);
Real RealExp(Real x);
Real RealLn(Real x);
// ln x / ln 10.
Real RealLg(Real x);
// e^(b ln a) for a > 0 finite and b finite: a power by the logarithm, the
// product kept to 106 bits so that the power is as accurate as e^x.
Real RealPowerByLogarithm(Real a, Real b);

enum class ElementaryFunction : std::uint8_t { Sin, Cos, Tan, Cot, Atan, Acot, Asin, Acos, Exp, Ln, Lg };

// out[i] = the function of in[i] for i < count, exactly the single call's
// value; out may be in.
void EvaluateElementary(ElementaryFunction function, const Real* in, Real* out, std::size_t count);

}  // namespace velk
